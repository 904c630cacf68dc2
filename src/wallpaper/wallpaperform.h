#pragma once
#include "PictureList.h"
#include "Settings.h"
#include "calendar/NoticeList.h"
#include "shared/Bitmap24.h"

#include <QDialog>
#include <functional>

class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QGroupBox;
class TCalendarPage;
class TNoticePage;

// The wallpaper settings window. Its first page holds the picture list, which lives here for
// the program's whole life and is rewritten to piclist.dat after every change; the "Calendar"
// and "Daily Notice" pages edit the calendar's style and the notices, which also live here and
// are stored by OK.
class TWallpaperForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TWallpaperForm1(Settings& settings, QWidget* parent = nullptr);

    const PictureEntries& Entries() const { return entries_; }
    // The notices of the running program, read by the notice overlay.
    const calendar::NoticeList& Notices() const { return notices_; }
    calendar::NoticeList& Notices() { return notices_; }
    // Called by a double click with the row to make the current wallpaper.
    void SetShowCurrentPicture(std::function<void()> show) {
        showCurrentPicture_ = std::move(show);
    }

    void LoadPictureList();
    void SavePictureList();
    // The validity test and append; an undecodable picture shows its message.
    void AddPictureFile(const QString& path);
    // Every file of the folder, not its subfolders, checked on worker threads with progress.
    void AddPictureFolder(const QString& folder);
    void AddPictureFiles(const QStringList& paths);

    void BitBtn1Click();
    void BitBtn7Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ListView1SelectItem();
    void ListView1ColumnClick(int column);
    void ListView1DblClick();
    void LoadNotices();
    void SaveNotices();
    void LoadStylePage();
    void SaveStylePage();
    void CheckBox1xClick();
    void CheckBox2xClick();
    void BitBtn9Click(); // OK
    void BitBtn4Click(); // Cancel

    QTreeWidget* ListView1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLabel* pic_name = nullptr;
    QLabel* pic_type = nullptr;
    QLabel* pic_size = nullptr;
    QLabel* pic_loca = nullptr;
    QLabel* PreImage = nullptr;
    QGroupBox* PreGroupBox = nullptr;
    QTabWidget* Pages = nullptr;
    TCalendarPage* CalendarPage = nullptr;
    TNoticePage* NoticePage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildWallpaperPage();
    void RefreshRows();
    void ReportError(const QString& text);

    Settings& settings_;
    PictureEntries entries_;
    PictureListSorter sorter_;
    std::function<void()> showCurrentPicture_;
    Bitmap24 previewBitmap_;
    calendar::NoticeList notices_;
    // What loading the notices could not read, told the user when the window is first shown.
    QString noticeProblem_;
};
