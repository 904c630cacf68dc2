#pragma once
#include "PictureList.h"
#include "Settings.h"
#include "calendar/NoticeList.h"
#include "shared/Bitmap24.h"

#include <QDialog>
#include <functional>
#include <utility>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeView;
class PictureListModel;
class QGroupBox;
class CalendarPage;
class NoticePage;

// The wallpaper settings window. Its first page holds the picture list, which lives here for
// the program's whole life and is rewritten to piclist.dat after every change; the "Calendar"
// and "Daily Notice" pages edit the calendar's style and the notices, which also live here and
// are stored by OK.
class WallpaperSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Reads piclist.dat, unless the list the start read is handed over (with what of it could
    // not be read).
    explicit WallpaperSettingsDialog(Settings& settings, QWidget* parent = nullptr,
                                     const StoredPictureList* list = nullptr,
                                     const QString& listProblem = QString());

    const PictureEntries& entries() const { return entries_; }
    // The notices of the running program, read by the notice overlay.
    const calendar::NoticeList& notices() const { return notices_; }
    calendar::NoticeList& notices() { return notices_; }
    // Called by a double click with the row to make the current wallpaper.
    void setShowCurrentPicture(std::function<void()> show) {
        showCurrentPicture_ = std::move(show);
    }

    // Reads piclist.dat; what it could not read is kept for takePictureListProblem, since no
    // message box may open while the program's windows are still being made.
    void loadPictureList();
    // What the last load of the picture list could not read, handed over once ("" when none).
    QString takePictureListProblem() { return std::exchange(pictureListProblem_, QString()); }
    void savePictureList();
    // The validity test and append; an undecodable picture shows its message.
    void addPictureFile(const QString& path);
    // Every file of the folder, not its subfolders, checked on worker threads with progress;
    // files the list holds already are skipped, and how many is said.
    void addPictureFolder(const QString& folder);
    void addPictureFiles(const QStringList& paths);
    // The files the list does not hold yet (compared by resolved path); how many were skipped is
    // said.
    void addNewPictureFiles(const QStringList& paths);
    // Dropped files and folders (here or on the main window), added as addPictureFolder adds a
    // folder's files; then piclist.dat is rewritten.
    void addDroppedPaths(const QStringList& paths);

    // The picture page's commands; each rewrites piclist.dat.
    void addPictures(); // asks for picture files
    void addFolder();   // asks for a folder
    void deleteSelectedPicture();
    void deleteAllPictures(); // after a yes to the question
    // The selected row's name, type, size, location and preview.
    void showSelectedPicture();
    // Sorts by a column, ascending and descending in turn for each column.
    void sortByColumn(int column);
    // The selected row becomes the current picture and the wallpaper.
    void makeSelectedPictureWallpaper();

    // Puts the settings in effect into the calendar and notice pages' switches and places.
    void showSettingsInEffect();
    void loadNotices();
    void saveNotices();
    void loadStylePage();
    void saveStylePage();
    // The two display checks take effect in the settings at once, before OK.
    void onCalendarCheckClicked();
    void onNoticeCheckClicked();
    // Checks the calendar page's numbers (the first bad one is shown and focused, and the window
    // stays), then stores the style, the settings and the notices and closes.
    void saveAndClose();
    void cancel();

    QTreeView* pictureListView = nullptr;
    QMenu* pictureListMenu = nullptr;
    QPushButton* addFolderButton = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* typeLabel = nullptr;
    QLabel* sizeLabel = nullptr;
    QLabel* locationLabel = nullptr;
    QLabel* previewLabel = nullptr;
    QGroupBox* previewGroup = nullptr;
    QTabWidget* pageTabs = nullptr;
    CalendarPage* calendarPage = nullptr;
    NoticePage* noticePage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPicturePage();
    void refreshRows();
    // The row selected in the list, or -1.
    int selectedRow() const;

    Settings& settings_;
    PictureEntries entries_;
    PictureListModel* pictureListModel_ = nullptr;
    PictureListSorter sorter_;
    std::function<void()> showCurrentPicture_;
    calendar::NoticeList notices_;
    // What loading the notices could not read, told the user when the window is first shown.
    QString noticeProblem_;
    QString pictureListProblem_;
};
