#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class TTaskPages;

// "Task Settings": the selected task's record on four tabs. OK stores the tabs into the main
// window's working record; a task keeps its folders unless its name or the download folder
// changed.
class TTaskSettingForm : public QDialog {
    Q_OBJECT
public:
    TTaskSettingForm(grabber::GrabberTask& task, const grabber::DownloadSettings& settings,
                     QWidget* parent = nullptr);

    TTaskPages* Pages;
    QTabWidget* PageControl1; // "Type", "General", "Following Links", "Size Filter"
    QPushButton* BitBtn1;     // OK
    QPushButton* BitBtn2;     // Cancel

    void FormShow();
    // Whether the current tab may be left: not while "Quick Task" is chosen.
    bool PageControl1Changing() const;
    void PageControl1Change();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TabChosen(int index);
    void LockTabsForQuick();

    grabber::GrabberTask& task_;
    const grabber::DownloadSettings& settings_;
    int shownTab_ = 0;
};
