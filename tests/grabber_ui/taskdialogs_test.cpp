// The New Task Wizard, Task Settings and Confirm Delete dialogs on their own.
#include "grabber_ui/ClampingSpinBox.h"
#include "grabber_ui/DeleteTaskDialog.h"
#include "grabber_ui/NewTaskWizard.h"
#include "grabber_ui/TaskPages.h"
#include "grabber_ui/TaskSettingsDialog.h"
#include "modal_watcher.h"
#include "sandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// Shared fixture: a sandbox folder, a ModalWatcher whose Texts() lists the messages shown, the
// task the dialogs edit, and settings whose DownFolder lies in the sandbox.
struct Dialogs {
    TestSandbox box;
    ModalWatcher messages;
    GrabberTask current;
    DownloadSettings settings;
    // Because the download folder is in the sandbox, a task's PicturesFolder becomes that folder
    // plus "/" and the task name, e.g. .../down/Dogs.
    Dialogs() { settings.DownFolder = box.Path("down"); }
};

} // namespace

TEST(NewTaskWizard, PagesCheckTheirInputAndStartFillsTheTask) {
    Dialogs d;
    NewTaskWizard wizard(d.current, d.settings);
    // The pages' fields live in one TaskPages object reached through wizard.pages, and the test
    // sets them directly.
    TaskPages& p = *wizard.pages;
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "New Task Wizard");
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.typePanel);
    EXPECT_EQ(wizard.instructionLabel->text(),
              "Input the parameters then press \"Next\" button to continue");
    EXPECT_TRUE(p.normalTaskRadio->isChecked());
    EXPECT_TRUE(p.withinSiteRadio->isChecked());
    EXPECT_EQ(p.levelsSpin->value(), 9);
    EXPECT_EQ(p.idleSecondsSpin->value(), 10);
    EXPECT_FALSE(p.minSizeCheck->isVisibleTo(&wizard)); // the kilobyte bounds stay hidden

    // Advanced is chosen so that the general page shows its advanced group enabled.
    p.advancedTaskRadio->setChecked(true);
    wizard.typeNextButton->click();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.generalPanel);
    EXPECT_EQ(wizard.instructionLabel->text(),
              "Input the parameter then press \"Next\" button to continue");
    EXPECT_TRUE(p.advancedGroup->isEnabled());

    // Next checks the name first and then the address. Each failure shows a message, stays on the
    // page and focuses the empty box.
    wizard.generalNextButton->click();
    EXPECT_EQ(d.messages.Texts(), QStringList({"Task name can't be blank!"}));
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.generalPanel);
    EXPECT_EQ(wizard.focusWidget(), p.taskNameBox);
    p.taskNameBox->setText("Dogs");
    wizard.generalNextButton->click();
    EXPECT_EQ(d.messages.Texts().last(), "Starting address can't be blank!");
    EXPECT_EQ(wizard.focusWidget(), p.startAddressBox);
    p.startAddressBox->setText("http://dogs.example/");
    p.searchMustIncludeBox->setText("dog");
    wizard.generalNextButton->click();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.linksPanel);
    p.levelsSpin->setValue(2);
    p.anywhereRadio->setChecked(true);
    wizard.linksNextButton->click();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.sizePanel);
    EXPECT_EQ(wizard.instructionLabel->text(),
              "Input the parameter then press \"Start\" button to begin");
    // Back from the size page returns to the links page, and Next goes forward again before Start.
    wizard.sizeBackButton->click();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.linksPanel);
    wizard.linksNextButton->click();
    p.minHeightCheck->setChecked(true);
    p.minHeightSpin->setValue(240);
    wizard.startButton->click();

    // Start accepts the wizard and writes the pages into the task: type "1" for Advanced, the
    // levels, the page location and the height bound. The unticked width bound stays 0, and both
    // folders are built from the name.
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(d.current.TaskName, "Dogs");
    EXPECT_EQ(d.current.TaskType, "1");
    EXPECT_EQ(d.current.SearchMustInclude, "dog");
    EXPECT_EQ(d.current.Levels, 2);
    EXPECT_EQ(d.current.PageLocation, kAnyWhere);
    EXPECT_EQ(d.current.HeightLarger, 240);
    EXPECT_EQ(d.current.WidthLarger, 0);
    EXPECT_EQ(d.current.PicturesFolder, d.settings.DownFolder + "/Dogs");
    EXPECT_EQ(d.current.StorageFolder, "Dogs");

    // The next use opens on the first page with everything as it was left; Normal disables the
    // advanced group but keeps its texts.
    wizard.show();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.typePanel);
    EXPECT_TRUE(p.advancedTaskRadio->isChecked());
    EXPECT_EQ(p.taskNameBox->text(), "Dogs");
    p.normalTaskRadio->setChecked(true);
    wizard.typeNextButton->click();
    EXPECT_FALSE(p.advancedGroup->isEnabled());
    wizard.generalBackButton->click();
    EXPECT_EQ(wizard.pageStack->currentWidget(), wizard.typePanel);
}

TEST(NewTaskWizard, QuickTaskNeedsAnAddressAndSetsOnlyTheType) {
    Dialogs d;
    // A name set beforehand shows that a Quick task leaves the other fields alone.
    d.current.TaskName = "kept";
    NewTaskWizard wizard(d.current, d.settings);
    wizard.show();
    wizard.pages->quickTaskRadio->setChecked(true);
    // On a Quick task, the type page's Next checks the quick address. Once an address is given, it
    // accepts the wizard at once and sets only TaskType, to "2".
    wizard.typeNextButton->click();
    EXPECT_EQ(d.messages.Texts(), QStringList({"Starting address can't be blank!"}));
    EXPECT_TRUE(wizard.isVisible());
    wizard.pages->quickAddressBox->setEditText("http://quick.example/");
    wizard.typeNextButton->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(d.current.TaskType, "2");
    EXPECT_EQ(d.current.TaskName, "kept");
}

TEST(TaskSettingsDialog, ShowsTheTaskLocksQuickTasksAndKeepsFoldersAtOK) {
    Dialogs d;
    // The pictures folder is created first; OK is expected to leave both folder fields as they
    // were.
    QDir().mkpath(d.settings.DownFolder + "/Dogs");
    d.current.TaskName = "Dogs";
    d.current.StartAddress = "http://dogs.example/";
    d.current.TaskType = "0";
    d.current.WidthLarger = 300;
    d.current.PicturesFolder = d.settings.DownFolder + "/Dogs";
    d.current.StorageFolder = "Dogs";
    TaskSettingsDialog form(d.current, d.settings);
    TaskPages& p = *form.pages;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Task Settings");
    EXPECT_EQ(form.pageTabs->currentIndex(), 0);
    EXPECT_TRUE(p.normalTaskRadio->isChecked());
    EXPECT_TRUE(p.minWidthCheck->isChecked());
    EXPECT_EQ(p.minWidthSpin->value(), 300);
    EXPECT_FALSE(p.minHeightCheck->isChecked());
    form.pageTabs->setCurrentIndex(1);
    EXPECT_FALSE(p.advancedGroup->isEnabled()); // a Normal task's advanced group
    // Only the idle seconds are changed; the width bound of 300 is expected to survive OK.
    p.idleSecondsSpin->setValue(30);
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(d.current.IdleSeconds, 30);
    EXPECT_EQ(d.current.WidthLarger, 300);
    EXPECT_EQ(d.current.HeightLarger, 0);
    EXPECT_EQ(d.current.PicturesFolder, d.settings.DownFolder + "/Dogs");
    EXPECT_EQ(d.current.StorageFolder, "Dogs");

    // A Quick task cannot leave the Type tab; OK keeps its name, address and filters.
    d.current.TaskType = "2";
    d.current.Levels = 4;
    // Copy of the whole task, compared after OK and Cancel to show nothing changed.
    const GrabberTask before = d.current;
    // Showing the dialog again loads the pages from the task, which is now Quick.
    form.show();
    EXPECT_TRUE(p.quickTaskRadio->isChecked());
    EXPECT_EQ(p.quickAddressBox->currentText(), "http://dogs.example/");
    // Choosing tab 2 is refused: the tabs stay on 0 and tab 2 is disabled.
    form.pageTabs->setCurrentIndex(2);
    EXPECT_EQ(form.pageTabs->currentIndex(), 0);
    EXPECT_FALSE(form.pageTabs->isTabEnabled(2));
    p.quickAddressBox->setEditText("http://elsewhere.example/"); // not read by OK
    form.okButton->click();
    EXPECT_EQ(d.current, before);

    // Cancel changes nothing.
    form.show();
    // Switching to Advanced enables tab 2, but Cancel discards this and leaves the task equal to
    // before.
    p.advancedTaskRadio->setChecked(true);
    EXPECT_TRUE(form.pageTabs->isTabEnabled(2));
    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(d.current, before);
}

TEST(DeleteTaskDialog, AsksWithBothChoicesCheckedAtFirst) {
    DeleteTaskDialog form;
    // The title and check box texts are compared exactly, trailing spaces included.
    EXPECT_EQ(form.windowTitle(), "Confirm Delete ");
    EXPECT_EQ(form.deletePicturesCheck->text(), "Delete pictures downloaded ");
    EXPECT_EQ(form.deleteSettingsAndResultsCheck->text(),
              "Delete task settings and searching results");
    EXPECT_TRUE(form.deleteSettingsAndResultsCheck->isChecked());
    EXPECT_TRUE(form.deletePicturesCheck->isChecked());
    EXPECT_TRUE(form.okButton->isDefault());
    // The question label has no member of its own, so it is looked for among all child labels.
    bool sawQuestion = false;
    for (QLabel* label : form.findChildren<QLabel*>())
        sawQuestion |= label->text() == "Are you sure you want to:";
    EXPECT_TRUE(sawQuestion);
}
