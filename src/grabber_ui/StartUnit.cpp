/*
 * Runs the four-page "New Task Wizard" over a QStackedWidget whose panels wrap the pages built by
 * TTaskPages. Each panel is a page above a separator and a Back/Next/Cancel row; the Next and Back
 * handlers move between panels through ShowPage, which also sets the header line, the default
 * button and the focus. The wizard ends in one of two places. A Quick task checks the first page
 * and accepts at once. Otherwise Start fills the referenced task record and accepts only when that
 * fill succeeds. Every Cancel rejects, and each show starts again at Panel00 while the typed
 * values stay.
 */
#include "grabber_ui/StartUnit.h"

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

// Header text shared by the two middle panels, Panel16 and Panel02.
const QString kNextLine =
    QStringLiteral("Input the parameter then press \"Next\" button to continue");

} // namespace

TTaskWizardForm::TTaskWizardForm(grabber::GrabberTask& task,
                                 const grabber::DownloadSettings& settings, QWidget* parent)
    : QDialog(parent), task_(task), settings_(settings) {
    setWindowTitle(QStringLiteral("New Task Wizard"));
    setModal(true);
    // The pages are built before the panels below, because Panel takes their page widgets and the
    // Button16 handler reads Adv1 and Adv2 from them.
    Pages = new TTaskPages(WizardTexts(), this);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("WizardHeader"));
    header->setStyleSheet(QStringLiteral(
        "#WizardHeader { background: palette(base); border-bottom: 1px solid palette(mid); }"));
    auto* title = new QLabel(QStringLiteral("New Task Wizard"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    HeaderLine = new QLabel;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 10, 16, 10);
    headerLayout->addWidget(title);
    headerLayout->addWidget(HeaderLine);

    // Makes a push button wired to one member handler, so each Next and Back button below has
    // exactly one click handler.
    auto button = [this](const QString& text, void (TTaskWizardForm::*handler)()) {
        auto* b = new QPushButton(text);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    const QString back = QStringLiteral("< &Back");
    const QString next = QStringLiteral("&Next >");
    Button4 = button(next, &TTaskWizardForm::Button4Click);
    Button18 = button(back, &TTaskWizardForm::Button18Click);
    Button16 = button(next, &TTaskWizardForm::Button16Click);
    Button3 = button(back, &TTaskWizardForm::Button3Click);
    Button1 = button(next, &TTaskWizardForm::Button1Click);
    Button9 = button(back, &TTaskWizardForm::Button9Click);
    StartButton = button(QStringLiteral("&Start"), &TTaskWizardForm::StartButtonClick);
    // The first panel has no page to go back to, so it gets a disabled Back button that keeps its
    // button row laid out like the others.
    auto* firstBack = new QPushButton(back);
    firstBack->setEnabled(false);

    Panel00 = Panel(Pages->TypePage, firstBack, Button4);
    Panel16 = Panel(Pages->GeneralPage, Button18, Button16);
    Panel02 = Panel(Pages->LinksPage, Button3, Button1);
    Panel03 = Panel(Pages->SizePage, Button9, StartButton);
    Notebook = new QStackedWidget;
    // The stack order is also the order of the pages; the handlers move between them by pointer,
    // so the order only sets which panel the stack holds first.
    for (QWidget* panel : {Panel00, Panel16, Panel02, Panel03})
        Notebook->addWidget(panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(Notebook, 1);
    resize(560, 440);
    // The first panel is shown here as well as in showEvent, so the header and the default button
    // are set even before the dialog is first shown.
    ShowPage(Panel00);
}

QWidget* TTaskWizardForm::Panel(QWidget* page, QPushButton* back, QPushButton* next) {
    // Every panel gets its own Cancel button, and all of them go to Button2Click.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &TTaskWizardForm::Button2Click);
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
    layout->addWidget(page, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    return panel;
}

void TTaskWizardForm::showEvent(QShowEvent* event) {
    FormShow();
    // The dialog is centred before the base class shows it, so it appears in place; FormShow first
    // sends it back to Panel00 each time it opens.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TTaskWizardForm::FormShow() {
    ShowPage(Panel00);
}

void TTaskWizardForm::ShowPage(QWidget* panel) {
    Notebook->setCurrentWidget(panel);
    HeaderLine->setText(
        panel == Panel00
            ? QStringLiteral("Input the parameters then press \"Next\" button to continue")
        : panel == Panel03
            ? QStringLiteral("Input the parameter then press \"Start\" button to begin")
            : kNextLine);
    // Exactly one forward button belongs to each panel; any panel other than the first three falls
    // through to StartButton.
    QPushButton* next = panel == Panel00   ? Button4
                        : panel == Panel16 ? Button16
                        : panel == Panel02 ? Button1
                                           : StartButton;
    // Making the forward button the default means Enter moves forward on every page.
    next->setDefault(true);
    // On Panel16 focus goes to Adv1 rather than to the button, so typing can start at once; every
    // other page focuses its forward button.
    if (panel == Panel16)
        Pages->Adv1->setFocus();
    else
        next->setFocus();
}

void TTaskWizardForm::Complain(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}

void TTaskWizardForm::Button4Click() {
    const TaskChoice choice = Pages->Choice();
    // A Quick task skips the later pages: only the first page's values are checked, and the dialog
    // accepts with just TaskType set.
    if (choice == TaskChoice::Quick) {
        const QString error = grabber::TypePageError(Pages->Values());
        if (!error.isEmpty()) {
            Complain(error);
            return;
        }
        task_.TaskType = grabber::kQuickTask;
        accept();
        return;
    }
    // Only Advanced enables the advanced controls; a Normal task reaches the same page with them
    // disabled.
    Pages->SetAdvancedEnabled(choice == TaskChoice::Advanced);
    ShowPage(Panel16);
}

void TTaskWizardForm::Button16Click() {
    bool focusAddress = false;
    const QString error = grabber::GeneralPageError(Pages->Values(), &focusAddress);
    if (!error.isEmpty()) {
        Complain(error);
        (focusAddress ? Pages->Adv2 : Pages->Adv1)->setFocus();
        return;
    }
    ShowPage(Panel02);
}

void TTaskWizardForm::Button18Click() {
    ShowPage(Panel00);
}

void TTaskWizardForm::Button1Click() {
    ShowPage(Panel03);
}

void TTaskWizardForm::Button3Click() {
    ShowPage(Panel16);
}

void TTaskWizardForm::Button9Click() {
    ShowPage(Panel02);
}

void TTaskWizardForm::StartButtonClick() {
    // When FillTask fails the dialog stays open on the last page and task_ is left as it was.
    if (Pages->FillTask(task_, settings_.DownFolder, grabber::FolderRule::Assign, this)) accept();
}

void TTaskWizardForm::Button2Click() {
    reject();
}
