#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class TaskPages;

// "New Task Wizard": four pages that fill the main window's working task record. Created once;
// its controls keep what was typed between uses.
class NewTaskWizard : public QDialog {
    Q_OBJECT
public:
    // task is the main window's CurrentTask; the download folder is read when Start assigns the
    // task's folders.
    NewTaskWizard(grabber::GrabberTask& task, const grabber::DownloadSettings& settings,
                  QWidget* parent = nullptr);

    TaskPages* pages;
    QStackedWidget* pageStack; // the four panels below, in order
    QWidget* typePanel;
    QWidget* generalPanel;
    QWidget* linksPanel;
    QWidget* sizePanel;
    QLabel* instructionLabel;
    QPushButton* typeNextButton;
    QPushButton* generalBackButton;
    QPushButton* generalNextButton;
    QPushButton* linksBackButton;
    QPushButton* linksNextButton;
    QPushButton* sizeBackButton;
    QPushButton* startButton;

    void showFirstPage();
    void nextFromTypePage();
    void nextFromGeneralPage();
    void backToTypePage();
    void nextFromLinksPage();
    void backToGeneralPage();
    void backToLinksPage();
    void fillTaskAndClose();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* pageWithButtons(QWidget* page, QPushButton* back, QPushButton* next);
    void showPanel(QWidget* panel);
    void warn(const QString& text);

    grabber::GrabberTask& task_;
    const grabber::DownloadSettings& settings_;
};
