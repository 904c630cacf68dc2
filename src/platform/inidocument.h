#pragma once
#include <QString>
#include <QStringList>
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

} // namespace platform
