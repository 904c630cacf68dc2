// The New Task Wizard, Task Settings and Confirm Delete dialogs on their own.
#include "grabber_ui/DeleteTaskUnit.h"
#include "grabber_ui/OptionUnit.h"
#include "grabber_ui/StartUnit.h"
#include "grabber_ui/TaskPages.h"
#include "grabber_ui/TaskSettingUnit.h"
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

struct Dialogs {
    TestSandbox box;
    ModalWatcher messages;
    GrabberTask current;
    DownloadSettings settings;
    Dialogs() { settings.DownFolder = box.Path("down"); }
};

} // namespace

TEST(TaskWizard, PagesCheckTheirInputAndStartFillsTheTask) {
    Dialogs d;
    TTaskWizardForm wizard(d.current, d.settings);
    TTaskPages& p = *wizard.Pages;
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "New Task Wizard");
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel00);
    EXPECT_EQ(wizard.HeaderLine->text(),
              "Input the parameters then press \"Next\" button to continue");
    EXPECT_TRUE(p.RadioButton1->isChecked());
    EXPECT_TRUE(p.RadioButton02->isChecked());
    EXPECT_EQ(p.SpinEdit01->value(), 9);
    EXPECT_EQ(p.SpinEdit02->value(), 10);
    EXPECT_FALSE(p.CheckBox1->isVisibleTo(&wizard)); // the kilobyte bounds stay hidden

    p.RadioButton2->setChecked(true);
    wizard.Button4->click();
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel16);
    EXPECT_EQ(wizard.HeaderLine->text(),
              "Input the parameter then press \"Next\" button to continue");
    EXPECT_TRUE(p.Panel1->isEnabled());

    wizard.Button16->click();
    EXPECT_EQ(d.messages.Texts(), QStringList({"Task name can't be blank!"}));
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel16);
    EXPECT_EQ(wizard.focusWidget(), p.Adv1);
    p.Adv1->setText("Dogs");
    wizard.Button16->click();
    EXPECT_EQ(d.messages.Texts().last(), "Starting address can't be blank!");
    EXPECT_EQ(wizard.focusWidget(), p.Adv2);
    p.Adv2->setText("http://dogs.example/");
    p.Adv3->setText("dog");
    wizard.Button16->click();
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel02);
    p.SpinEdit01->setValue(2);
    p.RadioButton01->setChecked(true);
    wizard.Button1->click();
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel03);
    EXPECT_EQ(wizard.HeaderLine->text(),
              "Input the parameter then press \"Start\" button to begin");
    wizard.Button9->click();
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel02);
    wizard.Button1->click();
    p.CheckBox4->setChecked(true);
    p.HeightLarge->setValue(240);
    wizard.StartButton->click();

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
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel00);
    EXPECT_TRUE(p.RadioButton2->isChecked());
    EXPECT_EQ(p.Adv1->text(), "Dogs");
    p.RadioButton1->setChecked(true);
    wizard.Button4->click();
    EXPECT_FALSE(p.Panel1->isEnabled());
    wizard.Button18->click();
    EXPECT_EQ(wizard.Notebook->currentWidget(), wizard.Panel00);
}

TEST(TaskWizard, QuickTaskNeedsAnAddressAndSetsOnlyTheType) {
    Dialogs d;
    d.current.TaskName = "kept";
    TTaskWizardForm wizard(d.current, d.settings);
    wizard.show();
    wizard.Pages->RadioButton3->setChecked(true);
    wizard.Button4->click();
    EXPECT_EQ(d.messages.Texts(), QStringList({"Starting address can't be blank!"}));
    EXPECT_TRUE(wizard.isVisible());
    wizard.Pages->IEAddress1->setEditText("http://quick.example/");
    wizard.Button4->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(d.current.TaskType, "2");
    EXPECT_EQ(d.current.TaskName, "kept");
}

TEST(TaskSettings, ShowsTheTaskLocksQuickTasksAndKeepsFoldersAtOK) {
    Dialogs d;
    QDir().mkpath(d.settings.DownFolder + "/Dogs");
    d.current.TaskName = "Dogs";
    d.current.StartAddress = "http://dogs.example/";
    d.current.TaskType = "0";
    d.current.WidthLarger = 300;
    d.current.PicturesFolder = d.settings.DownFolder + "/Dogs";
    d.current.StorageFolder = "Dogs";
    TTaskSettingForm form(d.current, d.settings);
    TTaskPages& p = *form.Pages;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Task Settings");
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(p.RadioButton1->isChecked());
    EXPECT_TRUE(p.CheckBox3->isChecked());
    EXPECT_EQ(p.WidthLarge->value(), 300);
    EXPECT_FALSE(p.CheckBox4->isChecked());
    form.PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(p.Panel1->isEnabled()); // a Normal task's advanced group
    p.SpinEdit02->setValue(30);
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(d.current.IdleSeconds, 30);
    EXPECT_EQ(d.current.WidthLarger, 300);
    EXPECT_EQ(d.current.HeightLarger, 0);
    EXPECT_EQ(d.current.PicturesFolder, d.settings.DownFolder + "/Dogs");
    EXPECT_EQ(d.current.StorageFolder, "Dogs");

    // A Quick task cannot leave the Type tab; OK keeps its name, address and filters.
    d.current.TaskType = "2";
    d.current.Levels = 4;
    const GrabberTask before = d.current;
    form.show();
    EXPECT_TRUE(p.RadioButton3->isChecked());
    EXPECT_EQ(p.IEAddress1->currentText(), "http://dogs.example/");
    form.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_FALSE(form.PageControl1->isTabEnabled(2));
    p.IEAddress1->setEditText("http://elsewhere.example/"); // not read by OK
    form.BitBtn1->click();
    EXPECT_EQ(d.current, before);

    // Cancel changes nothing.
    form.show();
    p.RadioButton2->setChecked(true);
    EXPECT_TRUE(form.PageControl1->isTabEnabled(2));
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(d.current, before);
}

TEST(DeleteTaskForm, AsksWithBothChoicesCheckedAtFirst) {
    TDeleteTaskForm form;
    EXPECT_EQ(form.windowTitle(), "Confirm Delete ");
    EXPECT_EQ(form.CheckBox2->text(), "Delete pictures downloaded ");
    EXPECT_EQ(form.CheckBox1->text(), "Delete task settings and searching results");
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.CheckBox2->isChecked());
    EXPECT_TRUE(form.OKButton->isDefault());
    bool sawQuestion = false;
    for (QLabel* label : form.findChildren<QLabel*>())
        sawQuestion |= label->text() == "Are you sure you want to:";
    EXPECT_TRUE(sawQuestion);
}
