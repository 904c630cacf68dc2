#pragma once
#include <QString>

namespace platform {
class RegistryStore;
}

namespace grabber {

class PasswordVault;

// The downloader's settings: strings under "HKEY_LOCAL_MACHINE\SOFTWARE\Tessaly" of the
// registry store, except AuthPass, which the password vault keeps.
struct DownloadSettings {
    QString DownFolder;           // never ends with a separator after LoadSettings
    QString DownloadThread = "3"; // decimal text, 1..10
    QString ProxyServer;          // empty = no proxy
    QString ProxyPort;            // empty = no proxy
    QString AuthName;             // empty = none
    QString AuthPass;             // empty = none; never stored in clear
    QString PreviewVisible;       // kept unchanged from start to close
    QString GridVisible;          // as PreviewVisible
    QString PagesAtOnce = "4";    // pages of a crawl level loaded at once, decimal text, 1..10
    QString PagesInBrowser = "0"; // "1": every page goes through the embedded browser

    // DownloadThread as a number clamped to 1..10; 3 when it is not a number.
    int MaxDownloads() const;
    // PagesAtOnce as a number clamped to 1..10; 4 when it is not a number.
    int PagesAtOnceNumber() const;

    bool operator==(const DownloadSettings&) const = default;
};

inline const QString kSettingsKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tessaly");

// The registry value naming the web-mail host whose log-in page the address boxes offer as
// their one entry, and the host used when the value is missing or blank.
inline const QString kWebMailHostValue = QStringLiteral("WebMailHost");
inline const QString kDefaultWebMailHost = QStringLiteral("mail.example.com");

// "http://" + the web-mail host + "/src/login.php": the address boxes' entry.
QString WebMailLoginAddress(const platform::RegistryStore& store);

// The program folder + "pictures": DownFolder when the store holds none.
QString DefaultDownFolder();

// Reads the values, applying the defaults and removing one trailing separator from
// DownFolder. AuthPass comes from the vault; a plain value found in the store (left by an
// earlier installation) is used when the vault holds none.
DownloadSettings LoadSettings(const platform::RegistryStore& store, PasswordVault& vault);

// Writes the values in their order (the two page-loading values last). AuthPass goes to the vault
// and any plain value in the store is removed; when the vault cannot keep it, the store gets no
// password either, and the result is false (the password then lasts for this run only). Throws
// platform::RegistryError when the store refuses a write.
bool SaveSettings(platform::RegistryStore& store, PasswordVault& vault,
                  const DownloadSettings& settings);

} // namespace grabber
