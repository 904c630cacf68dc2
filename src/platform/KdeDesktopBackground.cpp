/*
 * Builds Plasma shell scripts that switch desktops to the image wallpaper plug-in in centred fill
 * mode, and sends them through the injected sender, which by default is the session bus call
 * below. Both setters first make a copy of each bitmap with MakeFreshWallpaperCopy and point the
 * script at the copies' file URIs. When a copy or the send fails, the setters remove every copy
 * they made in that call. When the send succeeds, each source path is passed with its new copy to
 * RemoveWallpaperCopies. The sender is the only step that reaches the shell, so it can be replaced
 * by another callable.
 */
#include "KdeDesktopBackground.h"

#include "CommandRunner.h"
#include "WallpaperCopies.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <utility>

namespace platform {
namespace {

// The image plug-in's fill mode that draws the picture at its own size in the middle.
constexpr int kFillModeCentred = 6;
// The bus call blocks up to 15 seconds. A shell that does not answer in time yields an error reply
// rather than a ReplyMessage, so the send reports false.
constexpr int kCallTimeoutMs = 15000;

} // namespace

// The URI enters the script as %1 through JavaScriptStringLiteral, not pasted as raw text.
// Throwing when desktops() is empty makes the script end in an error, so a shell with nothing to
// change counts as a failed send.
QString PlasmaWallpaperScript(const QString& fileUri) {
    return QStringLiteral(
               "var uri = %1;\n"
               "var all = desktops();\n"
               "if (all.length == 0) throw new Error(\"no desktop\");\n"
               "for (var i = 0; i < all.length; ++i) {\n"
               "    var d = all[i];\n"
               "    d.wallpaperPlugin = \"org.kde.image\";\n"
               "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
               "    d.writeConfig(\"Image\", uri);\n"
               "    d.writeConfig(\"FillMode\", %2);\n"
               "}\n")
        .arg(JavaScriptStringLiteral(fileUri), QString::number(kFillModeCentred));
}

// Only desktops with a screen number of 0 or more are changed. Their distinct screens are sorted
// by geometry, x first and then y. Each desktop takes uris[position of its screen % uris.length].
// Example: screens at x 0, 1920 and 3840 with two URIs take URIs 0, 1 and 0.
QString PlasmaMonitorWallpapersScript(const QStringList& fileUris) {
    QStringList literals;
    for (const QString& uri : fileUris)
        literals << JavaScriptStringLiteral(uri);
    return QStringLiteral(
               "var uris = [%1];\n"
               "var shown = desktops().filter(function (d) { return d.screen >= 0; });\n"
               "if (shown.length == 0 || uris.length == 0) throw new Error(\"no desktop\");\n"
               "var screens = [];\n"
               "for (var i = 0; i < shown.length; ++i)\n"
               "    if (screens.indexOf(shown[i].screen) < 0) screens.push(shown[i].screen);\n"
               "screens.sort(function (a, b) {\n"
               "    var ga = screenGeometry(a), gb = screenGeometry(b);\n"
               "    return ga.x != gb.x ? ga.x - gb.x : ga.y - gb.y;\n"
               "});\n"
               "for (var i = 0; i < shown.length; ++i) {\n"
               "    var d = shown[i];\n"
               "    d.wallpaperPlugin = \"org.kde.image\";\n"
               "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
               "    d.writeConfig(\"Image\", uris[screens.indexOf(d.screen) % uris.length]);\n"
               "    d.writeConfig(\"FillMode\", %2);\n"
               "}\n")
        .arg(literals.join(QStringLiteral(", ")), QString::number(kFillModeCentred));
}

// Returns false at once without a session bus connection. Otherwise it returns true only for a
// ReplyMessage, so an error reply (including a script that threw) or a timeout gives false.
bool SendPlasmaScriptOverSessionBus(const QString& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

KdeDesktopBackground::KdeDesktopBackground(PlasmaScriptSender sender)
    : sender_(std::move(sender)) {}

// The file must exist before a copy is made. If the send fails, the fresh copy is removed so no
// stray file stays behind.
bool KdeDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    if (!QFile::exists(bmpPath)) return false;
    const std::optional<QString> copy = MakeFreshWallpaperCopy(bmpPath);
    if (!copy) return false;
    if (!sender_(PlasmaWallpaperScript(FileUri(*copy)))) {
        QFile::remove(*copy);
        return false;
    }
    RemoveWallpaperCopies(bmpPath, *copy);
    return true;
}

bool KdeDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                                              const QString&, const QImage&,
                                              const std::function<bool()>& filesWritten) {
    // filesWritten runs only for a non-empty list, and before any copy is made, so the copies are
    // taken from the files it reports as written.
    if (monitors.empty() || !filesWritten()) return false;
    QStringList copies, uris;
    // Removes every copy this call has made so far and yields false, so a failure partway through
    // leaves none of them behind.
    auto discard = [&] {
        for (const QString& copy : copies)
            QFile::remove(copy);
        return false;
    };
    for (const MonitorPicture& m : monitors) {
        const std::optional<QString> copy = MakeFreshWallpaperCopy(m.bmpPath);
        if (!copy) return discard();
        copies << *copy;
        uris << FileUri(*copy);
    }
    // The URIs follow the order of monitors, and the script hands them out to screens sorted left
    // to right, so monitors given in that order each get their own picture.
    if (!sender_(PlasmaMonitorWallpapersScript(uris))) return discard();
    // copies[i] belongs to monitors[i], because exactly one copy was appended per monitor in
    // order.
    for (size_t i = 0; i < monitors.size(); ++i)
        RemoveWallpaperCopies(monitors[i].bmpPath, copies[qsizetype(i)]);
    return true;
}

} // namespace platform
