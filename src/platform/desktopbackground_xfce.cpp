/*
 * Sets one picture as the XFCE backdrop of every monitor and workspace through xfconf-query on the
 * xfce4-desktop channel. SetCentredPicture lists the channel, picks the picture properties, makes
 * one fresh copy of the BMP and records each target's previous value. It then writes the copy's
 * path and the centred style to each; a failed write undoes the earlier ones and deletes the copy.
 */
#include "desktopbackground_xfce.h"

#include "desktopbackground_freshcopy.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <utility>
#include <vector>

namespace platform {
namespace {

const QString kXfconfQuery = QStringLiteral("xfconf-query");
const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kCentredStyle = QStringLiteral("1");

struct PropertyWrite {
    QString property;
    QString type; // xfconf-query type name
    QString value;
    bool existed = false;
    QString previous;
};

QStringList ChannelArgs(const QString& property) {
    return {QStringLiteral("-c"), kChannel, QStringLiteral("-p"), property};
}

// Drops the last segment and appends name, so .../workspace0/last-image yields
// .../workspace0/image-style.
QString Sibling(const QString& property, const QString& name) {
    return property.section('/', 0, -2) + '/' + name;
}

} // namespace

QStringList XfceBackdropPictureProperties(const QString& listing) {
    static const QRegularExpression picture(QStringLiteral(
        "^/backdrop/screen[0-9]+/monitor[^/]+/(workspace[0-9]+/last-image|image-path)$"));
    QStringList found;
    const QStringList lines = listing.split('\n');
    for (const QString& line : lines) {
        // Spaces and carriage returns around listing lines are trimmed before the anchored match.
        const QString property = line.trimmed();
        if (picture.match(property).hasMatch() && !found.contains(property)) found << property;
    }
    return found;
}

QStringList ScreenConnectorNames() {
    QStringList names;
    // Without a QGuiApplication there are no screens to ask, so the list stays empty.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return names;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        if (!screen->name().isEmpty() && !screen->name().contains('/')) names << screen->name();
    return names;
}

XfceDesktopBackground::XfceDesktopBackground(std::shared_ptr<CommandRunner> runner,
                                             std::function<QStringList()> screenNames)
    : runner_(std::move(runner)), screenNames_(std::move(screenNames)) {}

bool XfceDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    if (!QFile::exists(bmpPath)) return false;
    const CommandOutcome listed =
        runner_->Run(kXfconfQuery, {QStringLiteral("-c"), kChannel, QStringLiteral("-l")});
    if (!listed.Succeeded()) return false;
    QStringList pictures = XfceBackdropPictureProperties(QString::fromUtf8(listed.standardOutput));
    // Fallback properties are built only when the channel lists none, each on screen 0, workspace
    // 0 of a reported screen name.
    if (pictures.isEmpty()) {
        for (const QString& name : screenNames_())
            pictures
                << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name);
    }
    if (pictures.isEmpty()) return false;

    // The copy is made only after the properties are known, so an early return before this leaves
    // none behind.
    const std::optional<QString> copy = MakeFreshWallpaperCopy(bmpPath);
    if (!copy) return false;
    std::vector<PropertyWrite> writes;
    for (const QString& property : pictures) {
        writes.push_back({property, QStringLiteral("string"), *copy, false, {}});
        writes.push_back({Sibling(property, QStringLiteral("image-style")),
                          QStringLiteral("int"),
                          kCentredStyle,
                          false,
                          {}});
    }
    // Every current value is read before the first write; a failed read marks the property as new,
    // so the rollback removes it.
    for (PropertyWrite& write : writes) {
        const CommandOutcome got = runner_->Run(kXfconfQuery, ChannelArgs(write.property));
        write.existed = got.Succeeded();
        if (write.existed) {
            write.previous = QString::fromUtf8(got.standardOutput);
            if (write.previous.endsWith('\n')) write.previous.chop(1);
        }
    }
    // -n and -t let the write create a property that the fallback names but the channel lacks.
    auto set = [&](const PropertyWrite& write, const QString& value) {
        return runner_
            ->Run(kXfconfQuery, ChannelArgs(write.property) +
                                    QStringList{QStringLiteral("-n"), QStringLiteral("-t"),
                                                write.type, QStringLiteral("-s"), value})
            .Succeeded();
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        if (set(writes[i], writes[i].value)) continue;
        // Undoes writes 0 to i-1 in order, before the copy is deleted.
        for (size_t j = 0; j < i; ++j) {
            if (writes[j].existed)
                set(writes[j], writes[j].previous);
            else
                runner_->Run(kXfconfQuery, ChannelArgs(writes[j].property) << QStringLiteral("-r"));
        }
        QFile::remove(*copy);
        return false;
    }
    // Reached only when every write succeeded.
    RemoveWallpaperCopies(bmpPath, *copy);
    return true;
}

} // namespace platform
