#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pictures Downloader"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pictures Downloader"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
