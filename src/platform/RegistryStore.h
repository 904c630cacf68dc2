#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Key paths name a root and a key, "HKEY_LOCAL_MACHINE\SOFTWARE\Tessaly"; values are strings
// (REG_SZ). Names compare case-insensitively. Writes throw RegistryError when refused.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    virtual std::optional<QString> ReadString(const QString& keyPath,
                                              const QString& name) const = 0;
    virtual void WriteString(const QString& keyPath, const QString& name, const QString& value) = 0;
    virtual void DeleteValue(const QString& keyPath, const QString& name) = 0;
    virtual bool KeyExists(const QString& keyPath) const = 0;
    virtual QStringList ValueNames(const QString& keyPath) const = 0;
};

// The store kept in one file: MORVANE_REGISTRY when set, else
// $XDG_CONFIG_HOME/morvane/registry.ini. One section per key path; every write is a locked,
// atomic read-modify-write, so concurrent writers lose nothing.
class FileRegistryStore : public RegistryStore {
public:
    explicit FileRegistryStore(QString path = DefaultPath());
    static QString DefaultPath();

    std::optional<QString> ReadString(const QString& keyPath, const QString& name) const override;
    void WriteString(const QString& keyPath, const QString& name, const QString& value) override;
    void DeleteValue(const QString& keyPath, const QString& name) override;
    bool KeyExists(const QString& keyPath) const override;
    QStringList ValueNames(const QString& keyPath) const override;

private:
    QString path_;
};

// The machine root used by the programs' settings keys.
inline const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");

} // namespace platform
