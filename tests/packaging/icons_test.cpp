#include "shared/icons/DesktopIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

// Each program's icon is built in at every size of the icon theme, drawn (not blank) and square;
// an unknown name gives no icon rather than another program's.
TEST(DesktopIdentity, EveryProgramHasItsIconAtEverySize) {
    for (const QString& id :
         {shared::kMorvaneDesktopId, shared::kDownloaderDesktopId, shared::kScreenSaverDesktopId}) {
        const QIcon icon = shared::AppIcon(id);
        QList<int> sizes;
        for (const QSize& s : icon.availableSizes())
            sizes.append(s.width());
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, QList<int>({16, 22, 24, 32, 48, 64, 128, 256})) << id.toStdString();
        const QImage image = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(48, 48)) << id.toStdString();
        EXPECT_GT(qAlpha(image.pixel(24, 24)), 200) << id.toStdString();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << id.toStdString(); // a margin, not a square
    }
    EXPECT_TRUE(shared::AppIcon(QStringLiteral("org.morvane.Nothing")).isNull());
}

TEST(DesktopIdentity, NamesTheDesktopEntryAndTheWindowIcon) {
    shared::ApplyDesktopIdentity(shared::kDownloaderDesktopId);
    EXPECT_EQ(QGuiApplication::desktopFileName(), shared::kDownloaderDesktopId);
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(),
              shared::AppIcon(shared::kDownloaderDesktopId).availableSizes());
}
