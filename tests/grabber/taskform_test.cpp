/*
 * Tests the two-way mapping between the task form's values and a GrabberTask record. FillTask
 * copies form values into a record and picks its pictures and storage folders by a FolderRule;
 * ShowTask sets form values from a record. TypePageError and GeneralPageError check the wizard's
 * pages before moving on. Advanced() builds one fully filled set of values that the tests reuse,
 * changing single fields.
 */
#include "grabber/TaskForm.h"

#include "sandbox.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

// sizeLargerOn and heightOn are off here, so the expected record below leaves size and height at
// their defaults: a number in an unticked box does not reach the record.
TaskFormValues Advanced() {
    TaskFormValues v;
    v.type = TaskChoice::Advanced;
    v.name = "Dogs";
    v.address = "http://dogs.example/";
    v.searchMustInclude = "search";
    v.downloadMustInclude = "big";
    v.grabFromLinks = true;
    v.linkFrom = "imgurl=";
    v.linkTo = "&";
    v.manualLogin = true;
    v.levels = 3;
    v.pageLocation = kWithinCurrentDirectory;
    v.idleSeconds = 20;
    v.sizeLargerOn = false;
    v.sizeLarger = 50;
    v.widthOn = true;
    v.width = 300;
    v.heightOn = false;
    v.height = 200;
    return v;
}

} // namespace

TEST(TaskForm, FillTaskWritesEveryFieldAndAssignsFolders) {
    TestSandbox box;
    const QString down = box.Path("down");
    QDir().mkpath(down + "/Dogs"); // taken: the new task gets the numbered folders

    GrabberTask task;
    // The expected record leaves these fields at their defaults, and EXPECT_EQ compares the whole
    // record, so FillTask must clear stale values rather than keep them.
    task.Reserved2 = task.Reserved18 = task.Reserved20 = "stale";
    FillTask(Advanced(), task, down, FolderRule::Assign);

    GrabberTask expected;
    expected.TaskName = "Dogs";
    expected.StartAddress = "http://dogs.example/";
    // "Dogs" is taken under the download folder, so the new task gets "(1)Dogs". StorageFolder
    // holds the same name without the download path.
    expected.PicturesFolder = down + "/(1)Dogs";
    expected.Levels = 3;
    expected.PageLocation = kWithinCurrentDirectory;
    expected.IdleSeconds = 20;
    expected.WidthLarger = 300;
    expected.ManualLogin = 1;
    // The task type is stored as text: Normal is "0", Advanced "1", Quick "2", as the checks
    // further down confirm.
    expected.TaskType = "1";
    expected.GrabFromLinks = "1";
    expected.DownloadMustInclude = "big";
    expected.SearchMustInclude = "search";
    expected.LinkSubstringFrom = "imgurl=";
    expected.LinkSubstringTo = "&";
    expected.StorageFolder = "(1)Dogs";
    EXPECT_EQ(task, expected);

    // Normal keeps the advanced texts its disabled boxes still hold; no location chosen is 0.
    TaskFormValues normal = Advanced();
    normal.type = TaskChoice::Normal;
    // A page location of -1 means no radio button was chosen, and it is stored as kAnyWhere.
    normal.pageLocation = -1;
    FillTask(normal, task, down, FolderRule::Assign);
    EXPECT_EQ(task.TaskType, "0");
    EXPECT_EQ(task.SearchMustInclude, "search");
    EXPECT_EQ(task.PageLocation, kAnyWhere);
    normal.type = TaskChoice::Quick;
    FillTask(normal, task, down, FolderRule::Assign);
    EXPECT_EQ(task.TaskType, "2");
}

TEST(TaskForm, SettingsKeepTheTasksFoldersUnlessNameOrDownloadFolderChanged) {
    TestSandbox box;
    const QString down = box.Path("down");
    QDir().mkpath(down + "/Dogs"); // its own pictures folder exists: the case that moved it

    GrabberTask task;
    task.TaskName = "Dogs";
    task.PicturesFolder = down + "/Dogs";
    task.StorageFolder = "Dogs";
    TaskFormValues edit = Advanced();
    edit.levels = 7;
    // KeepWhenSameName keeps the record's folders although down/Dogs exists. Under Assign that
    // same folder made FillTask number the name.
    FillTask(edit, task, down, FolderRule::KeepWhenSameName);
    EXPECT_EQ(task.PicturesFolder, down + "/Dogs");
    EXPECT_EQ(task.StorageFolder, "Dogs");
    EXPECT_EQ(task.Levels, 7);

    // A new download folder gives new folders there.
    FillTask(edit, task, box.Path("other"), FolderRule::KeepWhenSameName);
    EXPECT_EQ(task.PicturesFolder, box.Path("other") + "/Dogs");

    // A new name gives the name's folders.
    task.PicturesFolder = down + "/Dogs";
    edit.name = "Cats";
    FillTask(edit, task, down, FolderRule::KeepWhenSameName);
    EXPECT_EQ(task.PicturesFolder, down + "/Cats");
    EXPECT_EQ(task.StorageFolder, "Cats");
    EXPECT_EQ(task.TaskName, "Cats");
}

TEST(TaskForm, ShowTaskSetsTheControlsFromTheRecord) {
    GrabberTask task;
    task.TaskName = "Q";
    task.StartAddress = "http://q.example/";
    task.TaskType = "2";
    task.WidthLarger = 300;
    task.HeightLarger = 0;
    task.PageLocation = 7; // no such choice: the buttons stay as they were
    TaskFormValues v;
    // These preset values show what ShowTask leaves alone. pageLocation stays because 7 matches no
    // choice, and heightOn is turned off because HeightLarger is 0.
    v.pageLocation = kDirectoryAndSubDirectories;
    v.heightOn = true;
    ShowTask(task, v);
    EXPECT_EQ(v.type, TaskChoice::Quick);
    EXPECT_EQ(v.quickAddress, "http://q.example/");
    EXPECT_EQ(v.name, "Q");
    EXPECT_EQ(v.pageLocation, kDirectoryAndSubDirectories);
    // widthOn follows a nonzero WidthLarger, and width takes its value.
    EXPECT_TRUE(v.widthOn);
    EXPECT_EQ(v.width, 300);
    EXPECT_FALSE(v.heightOn);

    // An empty type shows as Quick, like "2". quickAddress is filled only for Quick, so the other
    // types leave it empty.
    const std::pair<QString, TaskChoice> types[] = {
        {"0", TaskChoice::Normal}, {"1", TaskChoice::Advanced}, {"", TaskChoice::Quick}};
    for (const auto& [type, choice] : types) {
        task.TaskType = type;
        TaskFormValues w;
        ShowTask(task, w);
        EXPECT_EQ(w.type, choice) << type.toStdString();
        EXPECT_EQ(w.quickAddress.isEmpty(), choice != TaskChoice::Quick);
    }

    // What the record holds comes back unchanged through the form.
    task.TaskType = "1";
    task.PageLocation = kWithinCurrentSite;
    TaskFormValues round;
    ShowTask(task, round);
    GrabberTask again = task;
    // A record shown and then filled back keeps 300 and 0 for the width and height, and keeps its
    // address.
    FillTask(round, again, "/down", FolderRule::KeepWhenSameName);
    EXPECT_EQ(again.WidthLarger, 300);
    EXPECT_EQ(again.HeightLarger, 0);
    EXPECT_EQ(again.StartAddress, task.StartAddress);
}

TEST(TaskForm, NextChecksOnlyEmptiness) {
    TaskFormValues v;
    v.type = TaskChoice::Quick;
    EXPECT_EQ(TypePageError(v), "Starting address can't be blank!");
    v.quickAddress = "x";
    EXPECT_EQ(TypePageError(v), "");
    v = TaskFormValues();
    EXPECT_EQ(TypePageError(v), ""); // Normal goes on to the next page

    bool focusAddress = true;
    // focusAddress reports which control the message is about: false for the name and true for the
    // address.
    EXPECT_EQ(GeneralPageError(v, &focusAddress), "Task name can't be blank!");
    EXPECT_FALSE(focusAddress);
    // A name of one space passes, and so does "not an address" below: only emptiness is checked,
    // with no trimming and no URL parsing.
    v.name = " ";
    EXPECT_EQ(GeneralPageError(v, &focusAddress), "Starting address can't be blank!");
    EXPECT_TRUE(focusAddress);
    v.address = "not an address";
    EXPECT_EQ(GeneralPageError(v, &focusAddress), "");
}
