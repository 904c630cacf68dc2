/*
 * Edits the main window's working task record in a modal dialog, with the shared TaskPages on four
 * tabs above OK and Cancel. showTask, run on every show, copies the record into the pages through
 * grabber::ShowTask and opens Type. Choosing Quick Task pins the current tab and disables the
 * rest. OK writes the pages back through fillTask and accepts only when that succeeds.
 */
#include "grabber_ui/TaskSettingsDialog.h"

#include "grabber_ui/TaskPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using grabber::TaskChoice;

TaskSettingsDialog::TaskSettingsDialog(grabber::GrabberTask& task,
                                       const grabber::DownloadSettings& settings, QWidget* parent)
    : QDialog(parent), task_(task), settings_(settings) {
    setWindowTitle(tr("Task Settings"));
    setModal(true);
    pages = new TaskPages(SettingsTexts(), this);

    pageTabs = new QTabWidget;
    pageTabs->addTab(pages->typePage, tr("Type"));
    pageTabs->addTab(pages->generalPage, tr("General"));
    pageTabs->addTab(pages->linksPage, tr("Following Links"));
    pageTabs->addTab(pages->sizePage, tr("Size Filter"));
    // Connected after every addTab, so building the tabs never reaches the handler.
    connect(pageTabs, &QTabWidget::currentChanged, this,
            &TaskSettingsDialog::onPageTabsCurrentChanged);
    // Each type radio re-runs lockTabsForQuickTask when toggled, keeping the disabled tabs in step
    // with the choice.
    for (QRadioButton* b :
         {pages->normalTaskRadio, pages->advancedTaskRadio, pages->quickTaskRadio})
        connect(b, &QRadioButton::toggled, this, &TaskSettingsDialog::lockTabsForQuickTask);

    okButton = new QPushButton(tr("OK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    connect(okButton, &QPushButton::clicked, this, &TaskSettingsDialog::fillTaskAndClose);
    connect(cancelButton, &QPushButton::clicked, this, &TaskSettingsDialog::cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageTabs, 1);
    layout->addWidget(buttons);
    resize(560, 440);
}

void TaskSettingsDialog::showEvent(QShowEvent* event) {
    showTask();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TaskSettingsDialog::showTask() {
    grabber::TaskFormValues values = pages->values();
    grabber::ShowTask(task_, values);
    pages->setValues(values);
    // Set before the index, so the resulting currentChanged(0) equals shownTab_ and returns at
    // once.
    shownTab_ = 0;
    pageTabs->setCurrentIndex(0);
    lockTabsForQuickTask();
}

bool TaskSettingsDialog::mayLeaveCurrentTab() const {
    return pages->choice() != TaskChoice::Quick;
}

void TaskSettingsDialog::updateAdvancedGroup() {
    if (pageTabs->currentWidget() == pages->generalPage)
        pages->setAdvancedEnabled(pages->choice() == TaskChoice::Advanced);
}

void TaskSettingsDialog::onPageTabsCurrentChanged(int index) {
    if (index == shownTab_) return;
    // Qt has already switched tabs here, so a refusal switches back under a signal blocker to
    // avoid re-entering this handler.
    if (!mayLeaveCurrentTab()) {
        const QSignalBlocker block(pageTabs);
        pageTabs->setCurrentIndex(shownTab_);
        return;
    }
    shownTab_ = index;
    // Reaching General refreshes the advanced group, picking up a type changed on the Type tab.
    updateAdvancedGroup();
}

void TaskSettingsDialog::lockTabsForQuickTask() {
    // The tabs a Quick task cannot reach look unavailable too.
    const bool quick = pages->choice() == TaskChoice::Quick;
    for (int i = 0; i < pageTabs->count(); ++i)
        if (i != shownTab_) pageTabs->setTabEnabled(i, !quick);
}

void TaskSettingsDialog::fillTaskAndClose() {
    // fillTask reports a failure over this dialog and leaves task_ untouched, so Cancel still
    // backs out.
    if (pages->fillTask(task_, settings_.DownFolder, grabber::FolderRule::KeepWhenSameName, this))
        accept();
}

void TaskSettingsDialog::cancel() {
    reject();
}
