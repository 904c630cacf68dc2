/*
 * Sets the KDE Plasma wallpaper by sending a generated script to the Plasma shell. The script
 * points every desktop's org.kde.image plug-in at a file URI with the centred fill mode, and
 * SetCentredPicture sends it for a fresh copy of the BMP through the injected sender, by default a
 * session bus call.
 */
#include "desktopbackground_kde.h"

#include "desktopbackground_command.h"
#include "desktopbackground_freshcopy.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <utility>

namespace platform {
namespace {

// The image plug-in's fill mode that draws the picture at its own size in the middle.
constexpr int kFillModeCentred = 6;
constexpr int kCallTimeoutMs = 15000;

} // namespace

QString PlasmaWallpaperScript(const QString& fileUri) {
    // The URI goes in through JavaScriptStringLiteral so it is a script string. The throw on no
    // desktops turns an empty session into a failed call.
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
        .arg(JavaScriptStringLiteral(fileUri))
        .arg(kFillModeCentred);
}

bool SendPlasmaScriptOverSessionBus(const QString& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    // Blocks for at most kCallTimeoutMs; a timeout or an error reply is not a ReplyMessage and
    // gives false.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

KdeDesktopBackground::KdeDesktopBackground(PlasmaScriptSender sender)
    : sender_(std::move(sender)) {}

bool KdeDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    if (!QFile::exists(bmpPath)) return false;
    const std::optional<QString> copy = MakeFreshWallpaperCopy(bmpPath);
    if (!copy) return false;
    // The script names the copy. When sending fails, the copy is deleted and bmpPath is left as it
    // was.
    if (!sender_(PlasmaWallpaperScript(FileUri(*copy)))) {
        QFile::remove(*copy);
        return false;
    }
    RemoveWallpaperCopies(bmpPath, *copy);
    return true;
}

} // namespace platform
