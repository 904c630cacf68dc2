/*
 * Sets a GNOME-family wallpaper by running gsettings through the shared CommandRunner. It checks
 * that the schema lists the needed keys, points those keys at a fresh copy of the picture, and
 * undoes earlier writes if a later one fails. The three factory functions supply each desktop's
 * schema and keys. Apply reads every key's current value before it writes any, and a failed write
 * restores the keys already written.
 */
#include "GSettingsDesktopBackground.h"

#include "WallpaperCopies.h"

#include <QFile>
#include <QSet>
#include <utility>
#include <vector>

namespace platform {
namespace {

const QString kGsettings = QStringLiteral("gsettings");

struct KeyWrite {
    QString key;
    QString value;    // GVariant text
    QString previous; // GVariant text as read before the change
};

} // namespace

// GNOME also writes picture-uri-dark when the installed schema has it, so the dark style shows the
// same picture.
GSettingsWallpaperKeys GSettingsWallpaperKeys::Gnome() {
    return {QStringLiteral("org.gnome.desktop.background"),
            QStringLiteral("picture-uri"),
            true,
            {QStringLiteral("picture-uri-dark")}};
}

GSettingsWallpaperKeys GSettingsWallpaperKeys::Cinnamon() {
    return {
        QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"), true, {}};
}

GSettingsWallpaperKeys GSettingsWallpaperKeys::Mate() {
    // MATE takes a plain path instead of a URI (pictureIsUri false), and it has no extra keys.
    return {QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), false, {}};
}

GSettingsDesktopBackground::GSettingsDesktopBackground(GSettingsWallpaperKeys keys,
                                                       std::shared_ptr<CommandRunner> runner)
    : keys_(std::move(keys)), runner_(std::move(runner)) {}

bool GSettingsDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    return Apply(bmpPath, QStringLiteral("'centered'"));
}

bool GSettingsDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>&,
                                                    const QString& spanningBmpPath, const QImage&,
                                                    const std::function<bool()>& filesWritten) {
    // One picture across every monitor, each monitor's part centred on it already.
    return filesWritten() && Apply(spanningBmpPath, QStringLiteral("'spanned'"));
}

bool GSettingsDesktopBackground::Apply(const QString& bmpPath, const QString& options) {
    if (!QFile::exists(bmpPath)) return false;
    const CommandOutcome listed =
        runner_->Run(kGsettings, {QStringLiteral("list-keys"), keys_.schema});
    // Any failure here leaves every key untouched, since nothing has been set yet.
    if (!listed.Succeeded()) return false;
    QSet<QString> present;
    for (const QByteArray& line : listed.standardOutput.split('\n'))
        if (!line.trimmed().isEmpty()) present.insert(QString::fromUtf8(line.trimmed()));
    // The picture key and the options key are both required; the extra URI keys are added only
    // when the schema lists them.
    if (!present.contains(keys_.pictureKey) || !present.contains(keys_.optionsKey)) return false;

    const std::optional<QString> copy = MakeFreshWallpaperCopy(bmpPath);
    // The keys point at the copy, never at bmpPath; when no copy can be made, nothing is set.
    if (!copy) return false;
    const QString uriValue = GVariantStringLiteral(FileUri(*copy));
    // The options key comes first, so its value is already in place before the picture key
    // changes.
    std::vector<KeyWrite> writes{
        {keys_.optionsKey, options, {}},
        {keys_.pictureKey, keys_.pictureIsUri ? uriValue : GVariantStringLiteral(*copy), {}}};
    for (const QString& key : keys_.alsoUriKeys)
        if (present.contains(key)) writes.push_back({key, uriValue, {}});

    // fail(n) sets the first n keys back to their earlier values, in order, ignoring the results
    // of those restores, then deletes the copy. Example: with options, picture and
    // picture-uri-dark, a failed set at i=1 calls fail(1), which restores only the options key.
    auto fail = [&](size_t written) {
        for (size_t i = 0; i < written; ++i)
            runner_->Run(kGsettings,
                         {QStringLiteral("set"), keys_.schema, writes[i].key, writes[i].previous});
        QFile::remove(*copy);
        return false;
    };
    // Every value is read before any write, so a failed read has nothing to undo; fail(0) only
    // removes the copy.
    for (KeyWrite& write : writes) {
        const CommandOutcome got =
            runner_->Run(kGsettings, {QStringLiteral("get"), keys_.schema, write.key});
        if (!got.Succeeded()) return fail(0);
        write.previous = QString::fromUtf8(got.standardOutput.trimmed());
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        const CommandOutcome set = runner_->Run(
            kGsettings, {QStringLiteral("set"), keys_.schema, writes[i].key, writes[i].value});
        if (!set.Succeeded()) return fail(i);
    }
    // Reached only after every key points at *copy, which is passed along together with bmpPath.
    RemoveWallpaperCopies(bmpPath, *copy);
    return true;
}

} // namespace platform
