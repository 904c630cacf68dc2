#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class TaskPages;

// "Task Settings": the selected task's record on four tabs. OK stores the tabs into the main
// window's working record; a task keeps its folders unless its name or the download folder
// changed.
class TaskSettingsDialog : public QDialog {
    Q_OBJECT
public:
    TaskSettingsDialog(grabber::GrabberTask& task, const grabber::DownloadSettings& settings,
                       QWidget* parent = nullptr);

    TaskPages* pages;
    QTabWidget* pageTabs; // "Type", "General", "Following Links", "Size Filter"
    QPushButton* okButton;
    QPushButton* cancelButton;

    // Puts the working record on the tabs and opens the first one.
    void showTask();
    // Whether the current tab may be left: not while "Quick Task" is chosen.
    bool mayLeaveCurrentTab() const;
    // On the General tab, enables the advanced group for an Advanced task only.
    void updateAdvancedGroup();
    void fillTaskAndClose();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onPageTabsCurrentChanged(int index);
    void lockTabsForQuickTask();

    grabber::GrabberTask& task_;
    const grabber::DownloadSettings& settings_;
    int shownTab_ = 0;
};
