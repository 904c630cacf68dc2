/*
 * Tests the slide show's helpers and a running SlideShow: which files a picture list or a folder
 * yields, which names count as pictures, how the next style index is chosen, and how far the
 * pointer must move to end a show. Running tests write piclist.dat and settings.ini into a sandbox
 * home, start a SlideShow on a TransitionPlayer, and record the picture and style at each
 * transition start.
 */
#include "sandbox.h"
#include "screensaver/SlideShow.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Saves an 8 x 6 picture of one colour and returns its path; a name ending in lowercase ".bmp" is
// saved as BMP, any other as JPG.
QString Picture(const TestSandbox& box, const QString& name, QRgb colour = qRgb(200, 0, 0)) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = box.Path(name);
    image.save(path, name.endsWith(".bmp") ? "BMP" : "JPG");
    return path;
}

// A random source that counts up, so that every draw is known.
std::function<int(int)> Counting() {
    // Shared so that every copy of the function uses one counter: draws are 0, 1, 2, ... modulo n.
    auto next = std::make_shared<int>(0);
    return [next](int n) { return (*next)++ % n; };
}

} // namespace

TEST(SlideShowPictures, FromThePictureListAndAFolder) {
    TestSandbox box;
    const QString a = Picture(box, "a.jpg"), b = Picture(box, "b.BMP");
    const QString gif = box.WriteFile("c.gif", "GIF89a");
    const QString odd = box.WriteFile("d;e.jpeg", "x"); // a location holding ";"
    const QString piclist = box.WriteFile(
        "home/piclist.dat", ("a.jpg;8*6;" + a + "\r\nb.BMP;8*6;" + b + "\nc.gif;8*6;" + gif +
                             "\rm.swf;N/A;" + box.Path("m.swf") + "\r\nd;e.jpeg;" + odd +
                             "\r\nx.jpg;1*1;" + box.Path("gone.jpg") + "\r\n\r\n")
                                .toUtf8());
    // Lines end in \r\n, \n or \r. The GIF, the SWF and the file never written drop out, while
    // "d;e.jpeg" keeps its whole location despite its ";" and its content that is no picture.
    EXPECT_EQ(PicturesFromPictureList(piclist), QStringList({a, b, odd}));
    EXPECT_EQ(PicturesFromPictureList(box.Path("none.dat")), QStringList());

    box.WriteFile("folder/sub/x.jpg", "x");
    const QString one = box.WriteFile("folder/one.jpg", "x");
    const QString two = box.WriteFile("folder/two.png", "x");
    box.WriteFile("folder/three.gif", "x");
    box.WriteFile("folder/notes.txt", "x");
    // Only .jpg and .png files directly in the folder count.
    EXPECT_EQ(PicturesInFolder(box.Path("folder")), QStringList({one, two}));
    EXPECT_EQ(PicturesInFolder(box.Path("nowhere")), QStringList());
}

TEST(SlideShowPictures, NamesAndStyleChangesAndEnding) {
    EXPECT_TRUE(NamesSlideShowPicture("photo.JPG"));
    EXPECT_TRUE(NamesSlideShowPicture("x.gif;1*1;/p/x.jpg.gif")); // contains ".jpg" somewhere
    EXPECT_FALSE(NamesSlideShowPicture("x.gif;1*1;/p/x.gif"));
    EXPECT_FALSE(NamesSlideShowPicture("movie.swf"));

    auto never = [](int) { return -1; };
    // Order 0 steps the index, wrapping 170 to 0. Order 2 keeps it. Order 1 takes the draw, so the
    // highest draw gives 170.
    EXPECT_EQ(NextStyleIndex(170, 0, never), 0);
    EXPECT_EQ(NextStyleIndex(0, 0, never), 1);
    EXPECT_EQ(NextStyleIndex(5, 2, never), 5);
    EXPECT_EQ(NextStyleIndex(5, 1, [](int n) { return n - 1; }), 170);

    const QPoint start(100, 100);
    // Only a move of more than 5 pixels along one axis ends the show, so (-5, 5) does not.
    EXPECT_FALSE(MovedFarEnoughToEnd(start, {105, 100}));
    EXPECT_FALSE(MovedFarEnoughToEnd(start, {95, 105}));
    EXPECT_TRUE(MovedFarEnoughToEnd(start, {106, 100}));
    EXPECT_TRUE(MovedFarEnoughToEnd(start, {100, 94}));
}

namespace {

// player comes first because show is built on it. Each start records the previous picture and the
// style.
struct Show {
    transitions::TransitionPlayer player;
    SlideShow show{player};
    QStringList shown;
    QList<int> styles;
    Show() {
        player.SetScreenSize({16, 12});
        QObject::connect(&player, &transitions::TransitionPlayer::started, [this] {
            shown << show.PreviousPicture;
            styles << player.Style();
        });
        show.SetRandom(Counting());
    }
    // Runs until n transitions have started (at most 10 s).
    void RunUntil(int n) {
        // Polls every 5 ms. Otherwise the 10 s shot quits the loop, so callers check the count
        // afterwards.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (shown.size() >= n) loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

void WriteSettings(const TestSandbox& box, const QByteArray& keys) {
    // Each transition is one 100 per cent step of 5 ms on the timer rather than a thread, which
    // keeps it short.
    box.WriteFile("home/settings.ini",
                  "[ScreenSaver]\r\nedtProgressStep=100\r\nedtProgressDelay=5\r\n"
                  "tbDisplayInterval=1\r\nckThreaded=0\r\n" +
                      keys);
}

} // namespace

// Two pictures alternate strictly; in sequential order after the last style comes the first.
TEST(SlideShow, AlternatesTwoPicturesAndWrapsStyles) {
    TestSandbox box;
    const QString a = Picture(box, "a.jpg"), b = Picture(box, "b.bmp");
    box.WriteFile("home/piclist.dat", ("a.jpg;8*6;" + a + "\r\nb.bmp;8*6;" + b + "\r\n").toUtf8());
    WriteSettings(box, "rgStyleControl=0\r\ncbStyle=170\r\n");
    Show s;
    s.show.Start(box.Home());
    s.RunUntil(5);
    ASSERT_GE(s.shown.size(), 5);
    for (int i = 1; i < s.shown.size(); ++i)
        EXPECT_NE(s.shown[i], s.shown[i - 1]);
    // From index 170, sequential order gives styles 1, 2, 3, one above each index.
    EXPECT_EQ(s.styles.mid(0, 3), QList<int>({1, 2, 3}));
}

// Numbers edited by hand far out of range run as the nearest ones that mean something.
TEST(SlideShow, RunsWithHandEditedNumbersAtTheirLimits) {
    TestSandbox box;
    const QString a = Picture(box, "a.jpg"), b = Picture(box, "b.bmp");
    box.WriteFile("home/piclist.dat", ("a.jpg;8*6;" + a + "\r\nb.bmp;8*6;" + b + "\r\n").toUtf8());
    WriteSettings(box, "rgStyleControl=0\r\ncbStyle=2147483647\r\nedtFrameWidth=2147483647\r\n"
                       "cbBackgroundMode=-2147483648\r\n");
    Show s;
    s.show.Start(box.Home());
    s.RunUntil(2);
    // Style 2147483647 acts as the last index, so styles 1 and 2 follow. The frame width is held
    // at 100.
    EXPECT_EQ(s.styles.mid(0, 2), QList<int>({1, 2}));
    EXPECT_EQ(s.player.Layout().frameWidth, 100);
}

TEST(SlideShow, OnePictureRepeatsWithTheChosenStyle) {
    TestSandbox box;
    const QString a = Picture(box, "a.jpg");
    box.WriteFile("home/piclist.dat", ("a.jpg;8*6;" + a + "\r\na.jpg;8*6;" + a + "\r\n").toUtf8());
    WriteSettings(box, "rgStyleControl=2\r\ncbStyle=41\r\n");
    Show s;
    s.show.Start(box.Home());
    s.RunUntil(3);
    // Order 2 keeps index 41, which is reported as style 42. The picture listed twice repeats.
    EXPECT_EQ(s.shown.mid(0, 3), QStringList({a, a, a}));
    EXPECT_EQ(s.styles.mid(0, 3), QList<int>({42, 42, 42}));
}

// A picture that cannot be read leaves the list; the others go on.
TEST(SlideShow, SkipsPicturesThatCannotBeRead) {
    TestSandbox box;
    const QString bad = box.WriteFile("bad.jpg", "no picture");
    const QString a = Picture(box, "a.jpg"), b = Picture(box, "b.jpg", qRgb(0, 0, 200));
    box.WriteFile(
        "home/piclist.dat",
        ("bad.jpg;1*1;" + bad + "\r\na.jpg;8*6;" + a + "\r\nb.jpg;8*6;" + b + "\r\n").toUtf8());
    WriteSettings(box, "");
    Show s;
    s.show.Start(box.Home());
    s.RunUntil(4);
    EXPECT_FALSE(s.shown.contains(bad));
    // The unreadable file is also dropped from Pictures(), leaving two.
    EXPECT_FALSE(s.show.Pictures().contains(bad));
    EXPECT_EQ(s.show.Pictures().size(), 2);
}

TEST(SlideShow, StaysBlackWithoutPicturesOrFolder) {
    TestSandbox box;
    WriteSettings(box, "usemorvane=0\r\nchooseadirctory=" + box.Path("empty").toUtf8() + "\r\n");
    // The settings point at a folder named empty that holds nothing. Neither the sandbox home nor
    // no home yields a picture, so nothing runs and the screen stays black.
    for (std::optional<QString> dir :
         {std::optional<QString>(box.Home()), std::optional<QString>()}) {
        Show s;
        s.show.Start(dir);
        EXPECT_FALSE(s.player.Busy());
        EXPECT_FALSE(s.show.DisplayTimer->isActive());
        EXPECT_EQ(s.player.Frame().pixel(3, 3), qRgb(0, 0, 0));
    }
}
