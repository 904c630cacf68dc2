#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// A write the platform refused; what() is "Unable to write to <full path>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& path);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A private-profile INI file. Every read opens the file and every write reaches it at once,
// as a read-modify-write under an advisory lock with an atomic replace, so two processes writing
// keys of the same file never lose each other's keys. Missing files read as empty.
class IniFile {
public:
    static constexpr int kMaxValueLength = 2047;

    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& FileName() const { return path_; }

    // The value (surrounding quotes removed, cut at 2047 characters) or def when absent.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x"/"0X" when longer than two characters; def for a
    // missing key, an empty value or a non-number (including one out of 32-bit range).
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void DeleteKey(const QString& section, const QString& key);

private:
    QString path_;
};

// A raw value as IniFile reads it: surrounding quotes removed, cut at 2047 characters.
QString UnquoteIniValue(QString raw);
// Parses an integer value by the rule of IniFile::ReadInteger.
int ParseIniInteger(const QString& text, int def);

} // namespace platform
