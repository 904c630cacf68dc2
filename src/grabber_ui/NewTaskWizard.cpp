/*
 * Runs a modal four-page wizard (type, general, links, size) as panels in a QStackedWidget under a
 * header whose instruction line changes with the page. Each panel has its own Back and Next
 * buttons wired to handlers that check the page's values and switch panels through showPanel. A
 * Quick choice on the first page is checked and accepted at once, setting only the task type.
 * Otherwise the user reaches the size page, where Start has TaskPages fill the caller's task
 * record and closes only if that succeeds. Every show returns to the first page, while the
 * controls keep what was typed.
 */
#include "grabber_ui/NewTaskWizard.h"

#include "grabber_ui/TaskPages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using grabber::TaskChoice;

namespace {

// Marked with QT_TRANSLATE_NOOP under the "NewTaskWizard" context so the string is collected for
// translation; showPanel passes it through tr() when it shows it.
const char kNextLine[] = QT_TRANSLATE_NOOP(
    "NewTaskWizard", "Input the parameter then press \"Next\" button to continue");

} // namespace

// task_ and settings_ are references, so the caller's task record and settings must outlive the
// dialog.
NewTaskWizard::NewTaskWizard(grabber::GrabberTask& task, const grabber::DownloadSettings& settings,
                             QWidget* parent)
    : QDialog(parent), task_(task), settings_(settings) {
    setWindowTitle(tr("New Task Wizard"));
    setModal(true);
    // TaskPages is parented to the dialog, and its four page widgets are placed into the panels
    // built below.
    pages = new TaskPages(WizardTexts(), this);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("WizardHeader"));
    // The selector names the frame's object name, so only the header frame gets the background and
    // bottom border, not the labels inside it.
    header->setStyleSheet(QStringLiteral(
        "#WizardHeader { background: palette(base); border-bottom: 1px solid palette(mid); }"));
    auto* title = new QLabel(tr("New Task Wizard"));
    QFont bold = title->font();
    bold.setBold(true);
    // The title is bold at 1.2 times the default size, so a 9 point font becomes 10.8 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    instructionLabel = new QLabel;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 10, 16, 10);
    headerLayout->addWidget(title);
    headerLayout->addWidget(instructionLabel);

    // Each button's clicked signal calls the given member handler on this dialog. The buttons have
    // no parent until pageWithButtons puts them into a layout.
    auto button = [this](const QString& text, void (NewTaskWizard::*handler)()) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    const QString back = tr("< &Back");
    const QString next = tr("&Next >");
    typeNextButton = button(next, &NewTaskWizard::nextFromTypePage);
    generalBackButton = button(back, &NewTaskWizard::backToTypePage);
    generalNextButton = button(next, &NewTaskWizard::nextFromGeneralPage);
    linksBackButton = button(back, &NewTaskWizard::backToGeneralPage);
    linksNextButton = button(next, &NewTaskWizard::nextFromLinksPage);
    sizeBackButton = button(back, &NewTaskWizard::backToLinksPage);
    startButton = button(tr("&Start"), &NewTaskWizard::fillTaskAndClose);
    // The type page gets a disabled Back button so its button row matches the later pages, with
    // nothing to go back to.
    auto* firstBack = new QPushButton(back);
    firstBack->setEnabled(false);

    typePanel = pageWithButtons(pages->typePage, firstBack, typeNextButton);
    generalPanel = pageWithButtons(pages->generalPage, generalBackButton, generalNextButton);
    linksPanel = pageWithButtons(pages->linksPage, linksBackButton, linksNextButton);
    sizePanel = pageWithButtons(pages->sizePage, sizeBackButton, startButton);
    pageStack = new QStackedWidget;
    // Panels are added in page order, but showPanel selects them by widget, not by index.
    for (QWidget* panel : {typePanel, generalPanel, linksPanel, sizePanel})
        pageStack->addWidget(panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(pageStack, 1);
    resize(560, 440);
    // Starting on the type panel sets the header text and default button before the first show;
    // showEvent does the same again on every show.
    showPanel(typePanel);
}

// Gives each panel a separate Cancel button, all wired to cancel(). The stretch pushes Back, Next
// and Cancel to the right, with a 12-pixel gap before Cancel.
QWidget* NewTaskWizard::pageWithButtons(QWidget* page, QPushButton* back, QPushButton* next) {
    auto* cancel = new QPushButton(tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &NewTaskWizard::cancel);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(next);
    buttons->addSpacing(12);
    buttons->addWidget(cancel);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 12, 16, 12);
    // Stretch factor 1 lets the page take all spare height, keeping the line and the buttons at
    // the bottom.
    layout->addWidget(page, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    return panel;
}

// Returning to the first page before the base handler means a reopened wizard never starts where
// the last session ended.
void NewTaskWizard::showEvent(QShowEvent* event) {
    showFirstPage();
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void NewTaskWizard::showFirstPage() {
    showPanel(typePanel);
}

// Picks the instruction by panel: the type page asks for parameters, the size page names Start,
// and the general and links pages share kNextLine. The panel's forward button is made the default
// so Enter presses it. On the general page the task name box gets focus instead, so typing can
// start there.
void NewTaskWizard::showPanel(QWidget* panel) {
    pageStack->setCurrentWidget(panel);
    instructionLabel->setText(
        panel == typePanel   ? tr("Input the parameters then press \"Next\" button to continue")
        : panel == sizePanel ? tr("Input the parameter then press \"Start\" button to begin")
                             : tr(kNextLine));
    QPushButton* next = panel == typePanel      ? typeNextButton
                        : panel == generalPanel ? generalNextButton
                        : panel == linksPanel   ? linksNextButton
                                                : startButton;
    next->setDefault(true);
    if (panel == generalPanel)
        pages->taskNameBox->setFocus();
    else
        next->setFocus();
}

void NewTaskWizard::warn(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

// An empty error string from TypePageError means the values pass.
void NewTaskWizard::nextFromTypePage() {
    const TaskChoice choice = pages->choice();
    if (choice == TaskChoice::Quick) {
        const QString error = grabber::TypePageError(pages->values());
        if (!error.isEmpty()) {
            warn(error);
            return;
        }
        // The Quick path sets only TaskType and accepts without calling fillTask, skipping the
        // remaining pages.
        task_.TaskType = grabber::kQuickTask;
        accept();
        return;
    }
    // The advanced controls are enabled only for the Advanced choice. Any other non-Quick choice
    // goes on with them disabled.
    pages->setAdvancedEnabled(choice == TaskChoice::Advanced);
    showPanel(generalPanel);
}

void NewTaskWizard::nextFromGeneralPage() {
    bool focusAddress = false;
    // GeneralPageError also reports through focusAddress which box holds the fault, so focus lands
    // on the start address or the task name.
    const QString error = grabber::GeneralPageError(pages->values(), &focusAddress);
    if (!error.isEmpty()) {
        warn(error);
        (focusAddress ? pages->startAddressBox : pages->taskNameBox)->setFocus();
        return;
    }
    showPanel(linksPanel);
}

void NewTaskWizard::backToTypePage() {
    showPanel(typePanel);
}

// The links page has no check before moving on.
void NewTaskWizard::nextFromLinksPage() {
    showPanel(sizePanel);
}

void NewTaskWizard::backToGeneralPage() {
    showPanel(generalPanel);
}

void NewTaskWizard::backToLinksPage() {
    showPanel(linksPanel);
}

// If fillTask returns false, the dialog stays open on the size page so the user can correct the
// values.
void NewTaskWizard::fillTaskAndClose() {
    if (pages->fillTask(task_, settings_.DownFolder, grabber::FolderRule::Assign, this)) accept();
}

// Every page's Cancel button lands here, and rejecting leaves the task record as the earlier steps
// left it.
void NewTaskWizard::cancel() {
    reject();
}
