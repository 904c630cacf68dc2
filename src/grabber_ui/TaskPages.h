#pragma once
#include "grabber/TaskForm.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class ClampingSpinBox;

// The controls the New Task Wizard and Task Settings share, laid out on four pages ("Type",
// "General", "Following links", "Size filter") that each dialog places in its own frame.
class TaskPages : public QObject {
    Q_OBJECT
public:
    // The texts by which the two dialogs differ.
    struct Texts {
        QString advancedDescription; // under "Advanced Task"
        QString sizeNote;            // above the size group
    };
    TaskPages(const Texts& texts, QObject* parent);

    QWidget* typePage;
    QWidget* generalPage;
    QWidget* linksPage;
    QWidget* sizePage;

    QRadioButton* normalTaskRadio;
    QRadioButton* advancedTaskRadio;
    QRadioButton* quickTaskRadio;
    QComboBox* quickAddressBox;
    QLineEdit* taskNameBox;
    QLineEdit* startAddressBox;
    QWidget* advancedGroup; // enabled for an Advanced task only
    QLabel* searchMustIncludeLabel;
    QLineEdit* searchMustIncludeBox;
    QLabel* downloadMustIncludeLabel;
    QLineEdit* downloadMustIncludeBox;
    QCheckBox* grabFromLinksCheck;
    QLabel* linkFromLabel;
    QLineEdit* linkFromBox;
    QLabel* linkToLabel;
    QLineEdit* linkToBox;
    QCheckBox* manualLoginCheck;
    ClampingSpinBox* levelsSpin;
    QRadioButton* anywhereRadio;
    QRadioButton* withinSiteRadio;
    QRadioButton* directoryTreeRadio; // the starting directory and its sub-directories
    QRadioButton* withinDirectoryRadio;
    ClampingSpinBox* idleSecondsSpin;
    QCheckBox* minSizeCheck; // hidden
    ClampingSpinBox* minSizeSpin;
    QCheckBox* maxSizeCheck; // hidden
    ClampingSpinBox* maxSizeSpin;
    QCheckBox* minWidthCheck;
    ClampingSpinBox* minWidthSpin;
    QCheckBox* minHeightCheck;
    ClampingSpinBox* minHeightSpin;

    grabber::TaskFormValues values() const;
    void setValues(const grabber::TaskFormValues& values);
    // Enables the advanced group for an Advanced task and disables it otherwise.
    void setAdvancedEnabled(bool enabled);
    grabber::TaskChoice choice() const;
    // Takes what is typed in the number boxes, clamped to their ranges.
    void commitNumbers();
    // Fills task from the pages (what OK and Start do); on a failure the task is unchanged, the
    // reason is shown over owner and the result is false.
    bool fillTask(grabber::GrabberTask& task, const QString& downFolder, grabber::FolderRule rule,
                  QWidget* owner);

private:
    void createTypePage(const Texts& texts);
    void createGeneralPage();
    void createLinksPage();
    void createSizePage(const Texts& texts);
};

// Places a dialog in the middle of the screen rather than over its owner, as both task dialogs
// open.
void CentreOnScreen(QWidget* dialog);

// The wizard's and the settings' advanced and size texts.
TaskPages::Texts WizardTexts();
TaskPages::Texts SettingsTexts();
