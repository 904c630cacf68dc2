#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class DownloaderWindow;

// "&Create Thumbnails": the pictures of the thumbnail view as a web gallery in a folder the user
// chooses, whose first page then opens in the web browser.
class GalleryExport : public QObject {
    Q_OBJECT
public:
    explicit GalleryExport(DownloaderWindow& window);

    // Asks for the gallery folder, starting at `start`; empty when the user cancels.
    // Replaceable for tests.
    std::function<QString(QWidget* owner, const QString& start)> ChooseFolder;

    void createGallery();

private:
    void showError(const QString& text);

    DownloaderWindow& window_;
};
