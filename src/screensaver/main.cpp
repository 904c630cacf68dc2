#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog setup;
    setup.setWindowTitle(QStringLiteral("Morvane Screen Saver"));
    setup.show();
    return app.exec();
}
