#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber/GrabberTask.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class TTaskPages;

// "New Task Wizard": four pages that fill the main window's working task record. Created once;
// its controls keep what was typed between uses.
class TTaskWizardForm : public QDialog {
    Q_OBJECT
public:
    // task is the main window's CurrentTask; the download folder is read when Start assigns the
    // task's folders.
    TTaskWizardForm(grabber::GrabberTask& task, const grabber::DownloadSettings& settings,
                    QWidget* parent = nullptr);

    TTaskPages* Pages;
    QStackedWidget* Notebook; // Panel00, Panel16, Panel02, Panel03
    QWidget* Panel00;
    QWidget* Panel16;
    QWidget* Panel02;
    QWidget* Panel03;
    QLabel* HeaderLine;
    QPushButton* Button4;  // page 1 Next
    QPushButton* Button18; // page 2 Back
    QPushButton* Button16; // page 2 Next
    QPushButton* Button3;  // page 3 Back
    QPushButton* Button1;  // page 3 Next
    QPushButton* Button9;  // page 4 Back
    QPushButton* StartButton;

    void FormShow();
    void Button4Click();
    void Button16Click();
    void Button18Click();
    void Button1Click();
    void Button3Click();
    void Button9Click();
    void StartButtonClick();
    void Button2Click(); // every Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* Panel(QWidget* page, QPushButton* back, QPushButton* next);
    void ShowPage(QWidget* panel);
    void Complain(const QString& text);

    grabber::GrabberTask& task_;
    const grabber::DownloadSettings& settings_;
};
