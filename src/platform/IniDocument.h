#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// The text of an INI file with the private-profile rules: section and key names compare
// case-insensitively, the first matching section and key win, and every line the caller does
// not touch (comments, unknown keys, junk) is kept as it was.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QString& text);

    // The raw value after "=", blanks around it removed; nullopt when the key is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the first matching key's line, or appends the key to the first matching section,
    // or appends the section at the end.
    void SetValue(const QString& section, const QString& key, const QString& value);
    bool RemoveValue(const QString& section, const QString& key);
    QStringList Keys(const QString& section) const;
    bool HasSection(const QString& section) const;

    const QStringList& Lines() const { return lines_; }

private:
    qsizetype FindSection(const QString& section) const; // index of the header line, or -1
    qsizetype SectionEnd(qsizetype header) const;        // first line after the section
    qsizetype FindKey(qsizetype header, const QString& key) const;

    QStringList lines_;
};

// The INI text of a file; a missing or unreadable file reads as empty.
IniDocument LoadIniDocument(const QString& path);

// One locked read-modify-write of an INI file: change edits the text, and the file is replaced
// atomically when it returns true. False, with a message naming the path, when the file or its
// folder is not writable, or the file cannot be read or written.
bool ModifyIniDocument(const QString& path, const std::function<bool(IniDocument&)>& change,
                       QString* error);

} // namespace platform
