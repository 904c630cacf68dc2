#pragma once
#include "grabber/TaskForm.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TClampingSpinBox;

// The controls the New Task Wizard and Task Settings share, laid out on four pages ("Type",
// "General", "Following links", "Size filter") that each dialog places in its own frame. The
// controls carry the names both dialogs use.
class TTaskPages : public QObject {
    Q_OBJECT
public:
    // The texts by which the two dialogs differ.
    struct Texts {
        QString advancedDescription; // under "Advanced Task"
        QString sizeNote;            // above the size group
    };
    TTaskPages(const Texts& texts, QObject* parent);

    QWidget* TypePage;
    QWidget* GeneralPage;
    QWidget* LinksPage;
    QWidget* SizePage;

    QRadioButton* RadioButton1; // Normal Task
    QRadioButton* RadioButton2; // Advanced Task
    QRadioButton* RadioButton3; // Quick Task
    QComboBox* IEAddress1;
    QLineEdit* Adv1; // Task name
    QLineEdit* Adv2; // Starting address
    QWidget* Panel1; // the advanced group
    QLabel* Label01;
    QLineEdit* Adv3; // searching URL must include
    QLabel* Label02;
    QLineEdit* Adv4; // downloading URL must include
    QCheckBox* Adv5; // Grab Picture URL from links
    QLabel* Label03;
    QLineEdit* Adv6;
    QLabel* Label04;
    QLineEdit* Adv7;
    QCheckBox* adv8;              // Manual login required
    TClampingSpinBox* SpinEdit01; // levels
    QRadioButton* RadioButton01;  // AnyWhere
    QRadioButton* RadioButton02;  // Within current site
    QRadioButton* RadioButton03;  // Directory and sub-directories
    QRadioButton* RadioButton04;  // Within current directory
    TClampingSpinBox* SpinEdit02; // idle seconds
    QCheckBox* CheckBox1;         // Size larger than (hidden)
    TClampingSpinBox* SizeLarge;
    QCheckBox* CheckBox2; // Size smaller than (hidden)
    TClampingSpinBox* SizeSmall;
    QCheckBox* CheckBox3; // Width larger than
    TClampingSpinBox* WidthLarge;
    QCheckBox* CheckBox4; // Height larger than
    TClampingSpinBox* HeightLarge;

    grabber::TaskFormValues Values() const;
    void SetValues(const grabber::TaskFormValues& values);
    // Enables the advanced group for an Advanced task and disables it otherwise.
    void SetAdvancedEnabled(bool enabled);
    grabber::TaskChoice Choice() const;
    // Takes what is typed in the number boxes, clamped to their ranges.
    void CommitNumbers();
    // Fills task from the pages (what OK and Start do); on a failure the task is unchanged, the
    // reason is shown over owner and the result is false.
    bool FillTask(grabber::GrabberTask& task, const QString& downFolder, grabber::FolderRule rule,
                  QWidget* owner);

private:
    void CreateTypePage(const Texts& texts);
    void CreateGeneralPage();
    void CreateLinksPage();
    void CreateSizePage(const Texts& texts);
};

// Places a dialog in the middle of the screen rather than over its owner, as both task dialogs
// open.
void CentreOnScreen(QWidget* dialog);

// The wizard's and the settings' advanced and size texts.
TTaskPages::Texts WizardTexts();
TTaskPages::Texts SettingsTexts();
