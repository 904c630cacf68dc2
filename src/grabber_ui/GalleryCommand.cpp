/*
 * Runs the gallery export from the command line, without windows. It checks the arguments and
 * picks an offscreen platform when no display is named. It then builds cells the same way the
 * thumbnail view does and keeps only the pictures whose cell is not null, so that names and cells
 * stay aligned by index, and hands both to ExportGallery. Any failure before the export, and any
 * exception the export throws, becomes exit code 1 with the reason printed; success prints the
 * first page's path and gives 0.
 */
#include "grabber_ui/GalleryCommand.h"

#include "grabber_ui/Gallery.h"
#include "grabber_ui/ImageFileList.h"
#include "grabber_ui/ThumbnailBuilder.h"
#include "platform/EarlyTranslation.h"
#include "platform/Paths.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QTextStream>

namespace {

// Prefixes the reason with "downloader: " and gives 1, so callers can return its result directly
// as the exit code.
int Fail(const QString& reason) {
    QTextStream(stderr) << "downloader: " << reason << Qt::endl;
    return 1;
}

// Drops trailing "/" but keeps a lone "/" so the root stays the root, e.g. "pics//" becomes
// "pics"; ScanFolder joins folder + "/" + name and expects no trailing separator.
QString WithoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

std::optional<int> RunGalleryFromCommandLine(int argc, char** argv) {
    // Only "--gallery" as the first argument claims the command line; anything else gives nullopt
    // so the normal start goes on.
    if (argc < 2 || QString::fromLocal8Bit(argv[1]) != QStringLiteral("--gallery"))
        return std::nullopt;
    if (argc != 4) {
        // No application object exists yet, so the usage text is translated without one.
        QTextStream(stderr) << platform::TranslateWithoutApplication(
                                   QStringLiteral("downloader"), "GalleryCommand",
                                   QT_TRANSLATE_NOOP("GalleryCommand",
                                                     "usage: downloader --gallery PICTURES OUT"))
                            << Qt::endl;
        return 2;
    }
    // With none of the three variables set there is no display to connect to, so the offscreen
    // platform lets QGuiApplication start; a platform the user names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::InstallTranslations(QStringLiteral("downloader"));
    const QString pictures = WithoutTrailingSeparator(QString::fromLocal8Bit(argv[2]));
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!QFileInfo(pictures).isDir())
        return Fail(
            QCoreApplication::translate("GalleryCommand", "%1 is not a folder.").arg(pictures));
    const QString templ = platform::ShippedFile(gallery::kTemplateName);
    if (!QFileInfo(templ).isFile())
        return Fail(QCoreApplication::translate(
            "GalleryCommand", "The templet file is not exists, please re-install!"));
    // QDir::mkpath also succeeds when the folder already exists, so only a folder that cannot be
    // made fails here.
    if (!QDir().mkpath(out))
        return Fail(QCoreApplication::translate("GalleryCommand", "Unable to create the folder %1")
                        .arg(out));

    // The thumbnail view's listing: the folder's pictures, those that cannot be read left out.
    ImageFileList list;
    list.ScanFolder(pictures);
    ThumbnailBuilder builder;
    builder.Start(list.Items(), QGuiApplication::palette().color(QPalette::Button));
    QStringList kept;
    QList<QImage> cells;
    // A null cell marks a picture that could not be read; it is dropped from kept and cells
    // together, so kept[i] and cells[i] always describe the same picture, which the lambda below
    // relies on.
    for (int i = 0; i < list.Count(); ++i) {
        QImage cell = builder.Take(i);
        if (cell.isNull()) continue;
        kept << list.Items()[i];
        cells << cell;
    }
    try {
        // The lambda holds cells by reference, which is valid only for the length of this call.
        const QString first = gallery::ExportGallery(templ, QDir(out).absolutePath(), kept,
                                                     [&](int i) { return cells[i]; });
        QTextStream(stdout) << first << Qt::endl;
        return 0;
    } catch (const std::exception& e) {
        return Fail(QString::fromUtf8(e.what()));
    }
}
