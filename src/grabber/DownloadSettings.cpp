/*
 * Reads and writes the downloader's settings as strings in the registry store, and turns the
 * stored text into usable values. LoadSettings fills defaults for an empty folder, thread count
 * and page count, and takes the password from the vault first. SaveSettings writes every value
 * back, giving the password to the vault and removing a plain copy from the store when it is no
 * longer needed. MaxDownloads and PagesAtOnceNumber turn the text into bounded numbers when they
 * are read, so text saved as typed never reaches the crawl out of range.
 */
#include "grabber/DownloadSettings.h"

#include "grabber/PasswordVault.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"

#include <QRegularExpression>

namespace grabber {

namespace {

// A missing value reads as an empty string, which the callers then replace with their default
// where they have one.
QString Read(const platform::RegistryStore& store, const QString& name) {
    return store.ReadString(kSettingsKey, name).value_or(QString());
}

} // namespace

int DownloadSettings::MaxDownloads() const {
    bool ok = false;
    const int n = DownloadThread.trimmed().toInt(&ok);
    // Surrounding spaces are ignored: " 12 " gives 10, "0" gives 1, and "abc" or empty text gives
    // 3.
    if (!ok) return 3;
    return std::clamp(n, 1, 10);
}

int DownloadSettings::PagesAtOnceNumber() const {
    bool ok = false;
    const int n = PagesAtOnce.trimmed().toInt(&ok);
    // The same rule with 4 as the fallback: "7" gives 7, "x" gives 4.
    return ok ? std::clamp(n, 1, 10) : 4;
}

QString WebMailLoginAddress(const platform::RegistryStore& store) {
    QString host = store.ReadString(kSettingsKey, kWebMailHostValue).value_or(QString()).trimmed();
    // A host, with a port at most: anything that would change the address's path is refused.
    static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$"));
    // For example "mail.host:8080" is kept, while "mail.host/x" or an empty value falls back to
    // the default host.
    if (!hostPattern.match(host).hasMatch()) host = kDefaultWebMailHost;
    return QStringLiteral("http://") + host + QStringLiteral("/src/login.php");
}

QString DefaultDownFolder() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("pictures"));
}

DownloadSettings LoadSettings(const platform::RegistryStore& store, PasswordVault& vault) {
    DownloadSettings s;
    s.DownFolder = Read(store, QStringLiteral("DownFolder"));
    if (s.DownFolder.trimmed().isEmpty()) s.DownFolder = DefaultDownFolder();
    s.DownloadThread = Read(store, QStringLiteral("DownloadThread"));
    if (s.DownloadThread.trimmed().isEmpty()) s.DownloadThread = QStringLiteral("3");
    s.ProxyServer = Read(store, QStringLiteral("ProxyServer"));
    s.ProxyPort = Read(store, QStringLiteral("ProxyPort"));
    s.AuthName = Read(store, QStringLiteral("AuthName"));
    // The store's plain value is only a fallback, used whenever the vault returns nothing.
    s.AuthPass = vault.Read().value_or(Read(store, QStringLiteral("AuthPass")));
    s.PreviewVisible = Read(store, QStringLiteral("PreviewVisible"));
    s.GridVisible = Read(store, QStringLiteral("GridVisible"));
    s.PagesAtOnce = Read(store, QStringLiteral("PagesAtOnce"));
    if (s.PagesAtOnce.trimmed().isEmpty()) s.PagesAtOnce = QStringLiteral("4");
    // Only text that trims to "1" turns the browser on: " 1 " gives "1", and any other text gives
    // "0".
    s.PagesInBrowser = Read(store, QStringLiteral("PagesInBrowser")).trimmed() == u'1'
                           ? QStringLiteral("1")
                           : QStringLiteral("0");
    // One trailing separator goes, whichever way it leans; the root folder itself stays.
    if (s.DownFolder.size() > 1 && (s.DownFolder.endsWith(u'\\') || s.DownFolder.endsWith(u'/')))
        s.DownFolder.chop(1);
    return s;
}

bool SaveSettings(platform::RegistryStore& store, PasswordVault& vault,
                  const DownloadSettings& settings) {
    store.WriteString(kSettingsKey, QStringLiteral("DownFolder"), settings.DownFolder);
    store.WriteString(kSettingsKey, QStringLiteral("DownloadThread"), settings.DownloadThread);
    store.WriteString(kSettingsKey, QStringLiteral("ProxyServer"), settings.ProxyServer);
    store.WriteString(kSettingsKey, QStringLiteral("ProxyPort"), settings.ProxyPort);
    store.WriteString(kSettingsKey, QStringLiteral("AuthName"), settings.AuthName);

    // The vault write comes first, so the check below knows whether the vault took the password
    // before it decides to delete the plain copy.
    const bool kept = vault.Write(settings.AuthPass);
    const auto plain = store.ReadString(kSettingsKey, QStringLiteral("AuthPass"));
    // A plain value left by an earlier installation stays only while the vault cannot take it
    // over and it is still the password in use; otherwise it is removed.
    if (plain && (kept || *plain != settings.AuthPass))
        store.DeleteValue(kSettingsKey, QStringLiteral("AuthPass"));

    store.WriteString(kSettingsKey, QStringLiteral("PreviewVisible"), settings.PreviewVisible);
    store.WriteString(kSettingsKey, QStringLiteral("GridVisible"), settings.GridVisible);
    store.WriteString(kSettingsKey, QStringLiteral("PagesAtOnce"), settings.PagesAtOnce);
    store.WriteString(kSettingsKey, QStringLiteral("PagesInBrowser"), settings.PagesInBrowser);
    return kept;
}

} // namespace grabber
