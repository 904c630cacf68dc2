#include "shared/icons/DesktopIdentity.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    shared::ApplyDesktopIdentity(shared::kScreenSaverDesktopId);
    QDialog setup;
    setup.setWindowTitle(QStringLiteral("Morvane Screen Saver"));
    setup.show();
    return app.exec();
}
