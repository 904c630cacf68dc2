// The screen saver in another program's window (a screen-saver daemon's, a preview box), through
// a window that keeps what is drawn into it.
#include "sandbox.h"
#include "screensaver/WindowModes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window whose content is what was drawn into it, white before anything is.
class CanvasWindow : public platform::ForeignWindow {
public:
    explicit CanvasWindow(QSize size) { Resize(size); }
    void Resize(QSize size) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter(&grown).drawImage(0, 0, canvas);
        canvas = grown;
    }
    QSize Size() override { return canvas.size(); }
    bool WaitUntilShown(int) override { return true; }
    bool Draw(const QImage& picture, QPoint at) override {
        QPainter(&canvas).drawImage(at, picture);
        return true;
    }
    bool TakeExposed() override { return false; }
    QImage canvas;
};

// A picture of w x h: red, with a blue band of a tenth of its width at the left.
QString BandedPicture(const TestSandbox& box, const QString& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QPainter(&image).fillRect(0, 0, w / 10, h, qRgb(0, 0, 255));
    const QString path = box.Path(name);
    image.save(path, "BMP");
    return path;
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40;
}

// Runs the event loop until done() or ms milliseconds have passed.
template <class F> void RunUntil(F done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

struct HostedShow {
    CanvasWindow* window;
    WindowSlideShow show;
    int finished = 0;
    HostedShow(QSize size, const QString& home)
        : window(new CanvasWindow(size)),
          show(std::unique_ptr<platform::ForeignWindow>(window), home) {
        QObject::connect(&show.Player(), &transitions::TransitionPlayer::stopped,
                         [this] { ++finished; });
    }
    // Until n transitions have ended and their last frame is drawn.
    void RunTransitions(int n) {
        RunUntil([&] { return finished >= n; });
        RunUntil([] { return false; }, 200); // a moment for the drawing
    }
};

} // namespace

// A picture larger than the window (centred, unstretched, as set by default) is shrunk to the
// window, not cut; after the window grows, the frames cover it whole, with no part of an
// earlier picture at its edges.
TEST(WindowSlideShow, FitsPicturesToTheWindowAndCoversItWhole) {
    TestSandbox box;
    const QString a = BandedPicture(box, "a.bmp", 600, 400);
    box.WriteFile("home/piclist.dat", ("a.bmp;600*400;" + a + "\r\n").toUtf8());
    box.WriteFile("home/settings.ini", "[ScreenSaver]\r\nedtProgressStep=100\r\n"
                                       "edtProgressDelay=5\r\ntbDisplayInterval=1\r\n"
                                       "ckThreaded=0\r\n");
    HostedShow s(QSize(300, 200), box.Home());
    s.show.Start();
    s.RunTransitions(1);
    ASSERT_GE(s.finished, 1);
    const QImage& c = s.window->canvas;
    EXPECT_TRUE(Near(c.pixel(5, 100), qRgb(0, 0, 255))) << std::hex << c.pixel(5, 100);
    EXPECT_TRUE(Near(c.pixel(150, 100), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(c.pixel(295, 5), qRgb(255, 0, 0)));

    s.window->Resize(QSize(360, 260));
    const int before = s.finished;
    s.RunTransitions(before + 2);
    for (QPoint p : {QPoint(359, 130), QPoint(180, 259), QPoint(359, 259), QPoint(2, 2)})
        EXPECT_TRUE(Near(c.pixel(p), qRgb(0, 0, 0)) || Near(c.pixel(p), qRgb(255, 0, 0)) ||
                    Near(c.pixel(p), qRgb(0, 0, 255)))
            << p.x() << "," << p.y() << ": " << std::hex << c.pixel(p);
    // 600 x 400 in 360 x 260: 360 x 240, black above and below.
    EXPECT_TRUE(Near(c.pixel(180, 5), qRgb(0, 0, 0))) << std::hex << c.pixel(180, 5);
    EXPECT_TRUE(Near(c.pixel(10, 130), qRgb(0, 0, 255)));
}

// The preview's picture fills the window as far as its proportions allow.
TEST(WindowSlideShow, PreviewFitsItsPictureToTheWindow) {
    Bitmap24 picture;
    picture.Allocate(152, 112);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 152; ++x) {
            std::uint8_t* p = picture.Row(y) + 3 * x;
            p[0] = 0, p[1] = x < 15 ? 0 : 200, p[2] = x < 15 ? 255 : 0; // red band, then green
        }
    struct Case {
        QSize window;
        QRect picture;
    } cases[] = {
        {{152, 112}, {0, 0, 152, 112}},
        {{304, 224}, {0, 0, 304, 224}},
        {{300, 112}, {74, 0, 152, 112}},
        {{76, 200}, {0, 72, 76, 56}},
    };
    for (const Case& c : cases) {
        const QImage frame = PreviewFrame(picture, c.window);
        ASSERT_EQ(frame.size(), c.window);
        const QRect r = c.picture;
        EXPECT_TRUE(Near(frame.pixel(r.left(), r.center().y()), qRgb(255, 0, 0)));
        EXPECT_TRUE(Near(frame.pixel(r.right(), r.center().y()), qRgb(0, 200, 0)));
        EXPECT_TRUE(Near(frame.pixel(r.center().x(), r.bottom()), qRgb(0, 200, 0)));
        if (r.left() > 0) {
            EXPECT_EQ(frame.pixel(r.left() - 1, r.center().y()), qRgb(0, 0, 0));
        }
        if (r.top() > 0) {
            EXPECT_EQ(frame.pixel(r.center().x(), r.top() - 1), qRgb(0, 0, 0));
        }
    }
}
