// Opens the wallpaper settings window over the piclist.dat of the program folder (MORVANE_HOME)
// as a start does, and prints the milliseconds each step took: reading the list, building the
// window, showing it up to its first full paint, and the slowest and median of 40 scroll steps
// (page down, each painted) through the middle and to the end of the list.
//   wallpaper_window_open [PICTURE.png]   also saves a picture of the window
#include "ChangeCycle.h"
#include "WallpaperSettingsDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QString problem;
    const StoredPictureList list = ReadStartPictureList(&problem);
    const double read = clock.nsecsElapsed() / 1e6;
    Settings settings;
    WallpaperSettingsDialog window(settings, nullptr, &list, problem);
    const double built = clock.nsecsElapsed() / 1e6;
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    window.repaint();
    QApplication::processEvents();
    const double shown = clock.nsecsElapsed() / 1e6;

    QScrollBar* bar = window.pictureListView->verticalScrollBar();
    std::vector<double> steps;
    for (int target : {bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(target - 20 * bar->pageStep());
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer step;
            step.start();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            window.pictureListView->viewport()->repaint();
            steps.push_back(step.nsecsElapsed() / 1e6);
        }
    }
    std::sort(steps.begin(), steps.end());
    std::printf("entries %lld  read %.1f ms  built %.1f ms  shown %.1f ms (total)  scroll step "
                "median %.2f ms, slowest %.2f ms\n",
                static_cast<long long>(list.size()), read, built - read, shown - built,
                steps[steps.size() / 2], steps.back());
    if (argc > 1) {
        bar->setValue(0);
        window.pictureListView->setCurrentIndex(window.pictureListView->model()->index(54321, 0));
        window.pictureListView->scrollTo(window.pictureListView->currentIndex());
        QApplication::processEvents();
        window.grab().save(QString::fromLocal8Bit(argv[1]));
    }
    return 0;
}
