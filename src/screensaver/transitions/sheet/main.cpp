// Renders every transition style at 25, 50 and 75 per cent into contact sheets, so that each
// effect can be judged by eye.
//   transition-sheet OUTDIR [--render WxH] [--styles FIRST-LAST]
// Frames are rendered at the --render size (default 160x100) and shown 160x100; each sheet
// holds 30 styles and is written as OUTDIR/transitions-N.png.
#include "screensaver/transitions/SamplePictures.h"
#include "screensaver/transitions/Transition.h"
#include "screensaver/transitions/TransitionStyles.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace transitions;

namespace {

// Each thumbnail is 160 by 100, cells are 8 pixels apart, and the caption band above the
// thumbnails is 18 pixels high.
constexpr int kThumbW = 160, kThumbH = 100, kGap = 8, kCaption = 18;
// 3 columns by 10 rows make 30 styles a sheet.
constexpr int kColumns = 3, kRows = 10;

// "640x400" gives 640 by 400. Text without exactly one 'x' gives an empty size, and a non-numeric
// side gives 0; main rejects both as empty.
QSize ParseSize(const QString& text) {
    const QStringList parts = text.split('x');
    if (parts.size() != 2) return {};
    return QSize(parts[0].toInt(), parts[1].toInt());
}

} // namespace

int main(int argc, char** argv) {
    // Text needs a GUI application; no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith('-')) {
        std::fprintf(stderr, "usage: transition-sheet OUTDIR [--render WxH] [--styles A-B]\n");
        return 2;
    }
    const QString outDir = args[0];
    QSize render(kThumbW, kThumbH);
    int first = 1, last = kStyleCount;
    // Options are read in pairs, so an unknown option skips the word after it, and a last option
    // with no value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--render")) render = ParseSize(args[i + 1]);
        if (args[i] == QLatin1String("--styles")) {
            // "--styles 7" alone gives first = last = 7, since a missing second part repeats the
            // first; "5-999" stops at kStyleCount.
            const QStringList r = args[i + 1].split('-');
            first = std::max(1, r.value(0).toInt());
            last = std::min(kStyleCount, r.value(1, r.value(0)).toInt());
        }
    }
    if (render.isEmpty() || first > last) {
        std::fprintf(stderr, "transition-sheet: bad size or style range\n");
        return 2;
    }
    QDir().mkpath(outDir);
    const QImage a = SamplePicture(render, false), b = SamplePicture(render, true);
    // Three thumbnails with 4 pixels between them, plus the gap: 3 * 160 + 8 + 8 = 496 wide; 100 +
    // 18 + 8 = 126 high.
    const int cellW = 3 * kThumbW + 2 * 4 + kGap, cellH = kThumbH + kCaption + kGap;
    const int perSheet = kColumns * kRows;
    for (int sheetStart = first, page = 1; sheetStart <= last; sheetStart += perSheet, ++page) {
        const int count = std::min(perSheet, last - sheetStart + 1);
        // Rounds up: 7 styles need 3 rows, and only the last sheet can be shorter.
        const int rows = (count + kColumns - 1) / kColumns;
        QImage sheet(kColumns * cellW + kGap, rows * cellH + kGap, QImage::Format_RGB32);
        sheet.fill(QColor(48, 48, 48));
        QPainter p(&sheet);
        QFont font;
        font.setPixelSize(12);
        p.setFont(font);
        for (int k = 0; k < count; ++k) {
            const int number = sheetStart + k;
            const int x = kGap + (k % kColumns) * cellW, y = kGap + (k / kColumns) * cellH;
            p.setPen(Qt::white);
            // The baseline at 12 pixels down fits the 12-pixel font inside the caption band.
            p.drawText(x, y + 12,
                       QStringLiteral("#%1 %2").arg(number).arg(
                           QString::fromLatin1(StyleNumber(number).name)));
            // A fresh transition for each style, stepped to 0.25, 0.5 and 0.75 in that order.
            Transition t(number, a, b);
            for (int f = 0; f < 3; ++f) {
                t.Step((f + 1) * 0.25);
                // Frames at a larger --render size are scaled down to the thumbnail, without
                // keeping the aspect ratio.
                const QImage shown = t.Frame().scaled(kThumbW, kThumbH, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
                p.drawImage(x + f * (kThumbW + 4), y + kCaption, shown);
            }
        }
        p.end();
        const QString file = QStringLiteral("%1/transitions-%2.png").arg(outDir).arg(page);
        // A failed write stops the run with status 1; sheets already written stay.
        if (!sheet.save(file)) {
            std::fprintf(stderr, "transition-sheet: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
