/*
 * Shows the selected task in a modal dialog of four tabs over OK and Cancel. Each show loads the
 * referenced task into the shared pages through grabber::ShowTask and opens the first tab. While
 * Quick Task is chosen, tab switches are undone and the other tabs disabled, and OK closes only
 * when FillTask succeeds.
 */
#include "grabber_ui/TaskSettingUnit.h"

#include "grabber_ui/TaskPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using grabber::TaskChoice;

TTaskSettingForm::TTaskSettingForm(grabber::GrabberTask& task,
                                   const grabber::DownloadSettings& settings, QWidget* parent)
    : QDialog(parent), task_(task), settings_(settings) {
    setWindowTitle(QStringLiteral("Task Settings"));
    setModal(true);
    Pages = new TTaskPages(SettingsTexts(), this);

    PageControl1 = new QTabWidget;
    PageControl1->addTab(Pages->TypePage, QStringLiteral("Type"));
    PageControl1->addTab(Pages->GeneralPage, QStringLiteral("General"));
    PageControl1->addTab(Pages->LinksPage, QStringLiteral("Following Links"));
    PageControl1->addTab(Pages->SizePage, QStringLiteral("Size Filter"));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TTaskSettingForm::TabChosen);
    // Toggling any of the type radios re-runs the lock, so choosing Quick greys the other tabs at
    // once.
    for (QRadioButton* b : {Pages->RadioButton1, Pages->RadioButton2, Pages->RadioButton3})
        connect(b, &QRadioButton::toggled, this, &TTaskSettingForm::LockTabsForQuick);

    BitBtn1 = new QPushButton(QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(BitBtn1, QDialogButtonBox::AcceptRole);
    buttons->addButton(BitBtn2, QDialogButtonBox::RejectRole);
    connect(BitBtn1, &QPushButton::clicked, this, &TTaskSettingForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TTaskSettingForm::BitBtn2Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(buttons);
    resize(560, 440);
}

void TTaskSettingForm::showEvent(QShowEvent* event) {
    // Runs on every show, so a reopened dialog drops edits left from a cancelled visit.
    FormShow();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TTaskSettingForm::FormShow() {
    grabber::TaskFormValues values = Pages->Values();
    grabber::ShowTask(task_, values);
    Pages->SetValues(values);
    // Reset first, so the change raised by setCurrentIndex(0) matches shownTab_ in TabChosen and
    // skips the Quick check.
    shownTab_ = 0;
    PageControl1->setCurrentIndex(0);
    LockTabsForQuick();
}

bool TTaskSettingForm::PageControl1Changing() const {
    return Pages->Choice() != TaskChoice::Quick;
}

void TTaskSettingForm::PageControl1Change() {
    if (PageControl1->currentWidget() == Pages->GeneralPage)
        Pages->SetAdvancedEnabled(Pages->Choice() == TaskChoice::Advanced);
}

// The tab has already switched when this runs, so refusing means switching back, with the blocker
// keeping that switch from re-entering this slot; on Type with Quick chosen, picking tab 2
// restores tab 0 and shownTab_ stays 0.
void TTaskSettingForm::TabChosen(int index) {
    if (index == shownTab_) return;
    if (!PageControl1Changing()) {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(shownTab_);
        return;
    }
    shownTab_ = index;
    PageControl1Change();
}

void TTaskSettingForm::LockTabsForQuick() {
    // The tabs a Quick task cannot reach look unavailable too.
    const bool quick = Pages->Choice() == TaskChoice::Quick;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (i != shownTab_) PageControl1->setTabEnabled(i, !quick);
}

void TTaskSettingForm::BitBtn1Click() {
    // On failure FillTask leaves task_ unchanged and shows the reason, so the dialog stays open.
    if (Pages->FillTask(task_, settings_.DownFolder, grabber::FolderRule::KeepWhenSameName, this))
        accept();
}

void TTaskSettingForm::BitBtn2Click() {
    reject();
}
