// The manual pages against the programs they describe.
#include "shared/PictureKind.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A page's source with groff's escaped hyphens as plain ones.
QString PageText(const char* name) {
    QFile f(QStringLiteral(MORVANE_MAN_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

} // namespace

TEST(ManualPages, MorvaneNamesEveryKindOfPictureTheReaderTakes) {
    const QString page = PageText("morvane.1");
    ASSERT_FALSE(page.isEmpty());
    // Endings of picture files in common use; the page names each one the reader takes.
    const char* const endings[] = {".jpg",  ".jpeg", ".png", ".gif",  ".bmp", ".webp", ".avif",
                                   ".heic", ".heif", ".tif", ".tiff", ".jxl", ".svg",  ".ico",
                                   ".tga",  ".jp2",  ".qoi", ".psd",  ".pcx"};
    for (const char* e : endings) {
        if (!IsPictureFile(QStringLiteral("x") + QLatin1String(e))) continue;
        EXPECT_TRUE(page.contains(QRegularExpression(QRegularExpression::escape(e) + "\\b"))) << e;
    }
}

// Every option a program's --help lists has its place in the program's page.
TEST(ManualPages, EveryOptionOfTheHelpIsDescribed) {
    struct Program {
        const char* path;
        const char* page;
    } programs[] = {{MORVANE_SCR_PROGRAM, "Morvane.SCR.1"}, {MORVANE_CAL_PROGRAM, "morvane-cal.1"}};
    for (const Program& p : programs) {
        SCOPED_TRACE(p.page);
        const QString page = PageText(p.page);
        ASSERT_FALSE(page.isEmpty());
        QProcess run;
        run.start(QString::fromLocal8Bit(p.path), {QStringLiteral("--help")});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString help = QString::fromLocal8Bit(run.readAllStandardOutput());
        static const QRegularExpression option(
            QStringLiteral("(?:^ +|, )([-/][A-Za-z0-9][-A-Za-z]*)"),
            QRegularExpression::MultilineOption);
        int count = 0;
        for (auto m = option.globalMatch(help); m.hasNext(); ++count) {
            const QString name = m.next().captured(1);
            EXPECT_TRUE(page.contains(QRegularExpression(
                "(^|[ \"])" + QRegularExpression::escape(name) + "($|[ ,\"=:\\\\])",
                QRegularExpression::MultilineOption)))
                << name.toStdString();
        }
        EXPECT_GT(count, 4);
    }
}
