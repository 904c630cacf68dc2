/*
 * Sets the XFCE desktop picture by running xfconf-query on the xfce4-desktop channel through the
 * CommandRunner. Apply checks the files and lists the channel to find picture properties, or
 * builds workspace 0 ones from monitor names. It then makes fresh copies of the files, reads every
 * target property's current value, and writes picture and style in order; a failed write restores
 * the earlier writes and deletes the copies. SetCentredPicture gives every property the one file,
 * SetMonitorPictures the file of the property's monitor.
 */
#include "XfceDesktopBackground.h"

#include "WallpaperCopies.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {
namespace {

const QString kXfconfQuery = QStringLiteral("xfconf-query");
const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kCentredStyle = QStringLiteral("1");

// One planned xfconf write. existed and previous hold the property's state before it, so a later
// failure can put it back.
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

// Replaces the last path segment: /backdrop/screen0/monitorDP-1/workspace0/last-image gives
// /backdrop/screen0/monitorDP-1/workspace0/image-style.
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
        // Lines are trimmed before the anchored match, and a property listed twice is kept once.
        const QString property = line.trimmed();
        if (picture.match(property).hasMatch() && !found.contains(property)) found << property;
    }
    return found;
}

QStringList ScreenConnectorNames() {
    QStringList names;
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
    // screenNames_ is asked on every call, and every property maps to file 0.
    return Apply({bmpPath}, screenNames_(), [](const QString&) { return 0; });
}

int XfceMonitorOfProperty(const QString& property, const std::vector<Monitor>& monitors) {
    static const QRegularExpression segment(QStringLiteral("/monitor([^/]+)/"));
    const QString name = segment.match(property).captured(1);
    // Example: with monitors HDMI-1 and DP-2, monitorDP-2 gives 1, monitor1 gives 1 by number, and
    // monitor5 and monitorVGA give 0.
    for (size_t i = 0; i < monitors.size(); ++i)
        if (!name.isEmpty() && monitors[i].name == name) return int(i);
    // The older form numbers the monitors; anything else takes the first picture.
    bool numbered = false;
    const int n = name.toInt(&numbered);
    return numbered && n >= 0 && n < int(monitors.size()) ? n : 0;
}

bool XfceDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>& monitorPictures,
                                               const QString&, const QImage&,
                                               const std::function<bool()>& filesWritten) {
    // filesWritten runs before any xfconf-query call. Unnamed monitors add no fallback property,
    // though their file still takes an index.
    if (monitorPictures.empty() || !filesWritten()) return false;
    QStringList files, names;
    std::vector<Monitor> monitors;
    for (const MonitorPicture& m : monitorPictures) {
        files << m.bmpPath;
        monitors.push_back(m.monitor);
        if (!m.monitor.name.isEmpty()) names << m.monitor.name;
    }
    return Apply(files, names, [&monitors](const QString& property) {
        return XfceMonitorOfProperty(property, monitors);
    });
}

bool XfceDesktopBackground::Apply(const QStringList& files, const QStringList& fallbackNames,
                                  const std::function<int(const QString&)>& fileOf) {
    for (const QString& file : files)
        if (!QFile::exists(file)) return false;
    const CommandOutcome listed =
        runner_->Run(kXfconfQuery, {QStringLiteral("-c"), kChannel, QStringLiteral("-l")});
    if (!listed.Succeeded()) return false;
    QStringList pictures = XfceBackdropPictureProperties(QString::fromUtf8(listed.standardOutput));
    // This runs only when the listing has no picture property at all; it then uses screen 0,
    // workspace 0 of each named monitor.
    if (pictures.isEmpty()) {
        for (const QString& name : fallbackNames)
            pictures
                << QStringLiteral("/backdrop/screen0/monitor%1/workspace0/last-image").arg(name);
    }
    if (pictures.isEmpty()) return false;

    QStringList copies;
    // Deletes the copies made so far and yields false, so every failure after copying leaves no
    // copies behind.
    auto discard = [&] {
        for (const QString& copy : copies)
            QFile::remove(copy);
        return false;
    };
    for (const QString& file : files) {
        const std::optional<QString> copy = MakeFreshWallpaperCopy(file);
        if (!copy) return discard();
        copies << *copy;
    }
    std::vector<PropertyWrite> writes;
    for (const QString& property : pictures) {
        // The index is clamped to the copies; for example, a property whose fileOf gives 3 with
        // two files takes file 1.
        const int index = std::clamp(fileOf(property), 0, int(copies.size()) - 1);
        writes.push_back({property, QStringLiteral("string"), copies[index], false, {}});
        writes.push_back({Sibling(property, QStringLiteral("image-style")),
                          QStringLiteral("int"),
                          kCentredStyle,
                          false,
                          {}});
    }
    // Values are read before any write, so the rollback sees the state from before this call.
    for (PropertyWrite& write : writes) {
        const CommandOutcome got = runner_->Run(kXfconfQuery, ChannelArgs(write.property));
        write.existed = got.Succeeded();
        if (write.existed) {
            write.previous = QString::fromUtf8(got.standardOutput);
            if (write.previous.endsWith('\n')) write.previous.chop(1);
        }
    }
    auto set = [&](const PropertyWrite& write, const QString& value) {
        return runner_
            ->Run(kXfconfQuery, ChannelArgs(write.property) +
                                    QStringList{QStringLiteral("-n"), QStringLiteral("-t"),
                                                write.type, QStringLiteral("-s"), value})
            .Succeeded();
    };
    // Writes go in order, picture then style for each property. On the first failure, the writes
    // before it are undone, either restoring a previous value or removing (-r) a property that did
    // not exist.
    for (size_t i = 0; i < writes.size(); ++i) {
        if (set(writes[i], writes[i].value)) continue;
        for (size_t j = 0; j < i; ++j) {
            if (writes[j].existed)
                set(writes[j], writes[j].previous);
            else
                runner_->Run(kXfconfQuery, ChannelArgs(writes[j].property) << QStringLiteral("-r"));
        }
        return discard();
    }
    // copies[i] was made from files[i], so the pairs line up.
    for (qsizetype i = 0; i < files.size(); ++i)
        RemoveWallpaperCopies(files[i], copies[i]);
    return true;
}

} // namespace platform
