#pragma once
#include <QString>
#include <optional>

namespace grabber {

// Where the download password is kept: the desktop's key ring, never a plain file.
class PasswordVault {
public:
    virtual ~PasswordVault() = default;
    // The stored password; nullopt when none is stored or the vault cannot be reached.
    virtual std::optional<QString> Read() = 0;
    // Stores password (an empty one removes it). False when the vault cannot keep it.
    virtual bool Write(const QString& password) = 0;
    // A short, secret-free reason for the last failure, for the user.
    virtual QString LastError() const = 0;
};

// The key ring of the desktop session (Secret Service, KWallet) through Qt6Keychain, under the
// service "Morvane Downloader" and the key "AuthPass". Calls wait for the key ring's answer.
class KeychainVault : public PasswordVault {
public:
    explicit KeychainVault(QString service = QStringLiteral("Morvane Downloader"));
    std::optional<QString> Read() override;
    bool Write(const QString& password) override;
    QString LastError() const override { return error_; }

private:
    QString service_;
    QString error_;
};

// A vault that keeps the password in memory for this run only (tests, or no key ring).
class MemoryVault : public PasswordVault {
public:
    std::optional<QString> Read() override { return value_; }
    bool Write(const QString& password) override;
    QString LastError() const override { return {}; }

private:
    std::optional<QString> value_;
};

} // namespace grabber
