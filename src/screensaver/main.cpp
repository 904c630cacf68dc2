#include "platform/programinfo.h"
#include "shared/icons/DesktopIdentity.h"

#include <QApplication>
#include <QDialog>

namespace {
const char kUsage[] =
    "Usage: Morvane.SCR [/S | /C | /P WINDOW]\n"
    "The screen saver: shows the wallpaper manager's pictures full screen with transitions.\n"
    "\n"
    "  /S                    the slideshow\n"
    "  /C, no argument       the settings dialog\n"
    "  /P WINDOW             a still picture in the X11 window WINDOW (a preview box)\n"
    "  -window-id WINDOW, -root   the same for xscreensaver (also XSCREENSAVER_WINDOW)\n"
    "  -h, --help            print this help and exit\n"
    "  -V, --version         print the version and exit\n";
} // namespace

int main(int argc, char** argv) {
    if (AnswerInfoArguments(argc, argv, "Morvane.SCR", kUsage)) return 0;
    QApplication app(argc, argv);
    shared::ApplyDesktopIdentity(shared::kScreenSaverDesktopId);
    QDialog setup;
    setup.setWindowTitle(QStringLiteral("Morvane Screen Saver"));
    setup.show();
    return app.exec();
}
