/*
 * Drives the calendar and notice pages of the wallpaper settings dialog over a sandboxed home
 * folder and checks what they read and write. Window builds the dialog only when asked, after a
 * test has written its ini and data files. It diverts message boxes into lists and reads back
 * style.ini and settings.ini keys, using defaults that reveal a missing key. Each test writes its
 * inputs, calls Create, works the widgets, then ends with saveAndClose or cancel and inspects the
 * files and the shared Settings.
 */
#include "CalendarPage.h"
#include "ColorPanel.h"
#include "ErrorBox.h"
#include "NoticePage.h"
#include "PlannerMonthView.h"
#include "WallpaperSettingsDialog.h"
#include "platform/IniFile.h"
#include "sandbox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The settings window over a sandbox, message boxes recorded.
struct Window {
    // Members are destroyed in reverse order, so the dialog goes before the settings it was given,
    // and the sandbox goes last.
    TestSandbox box;
    Settings settings;
    // Error and information boxes land here instead of on screen, and tests compare their texts.
    QStringList errors, messages;
    std::unique_ptr<WallpaperSettingsDialog> form;

    Window() {
        // The hooks capture this, so the Window must outlive every dialog call that may raise a
        // box; the third hook returns true for any text.
        SetMessageBoxHooks({[this](const QString& t) { errors << t; },
                            [this](const QString& t) { messages << t; },
                            [](const QString&) { return true; }});
    }
    // Clearing the hooks keeps a later test from calling into the lists of this destroyed Window.
    ~Window() { SetMessageBoxHooks({}); }
    // Kept apart from the constructor so a test can write its files first; the dialog reads them
    // when it is built.
    void Create() { form = std::make_unique<WallpaperSettingsDialog>(settings); }
    CalendarPage& Calendar() { return *form->calendarPage; }
    NoticePage& Notices() { return *form->noticePage; }
    // "(none)" marks a key missing from style.ini, as opposed to a key stored empty.
    QString Style(const char* section, const char* key) {
        return platform::IniFile(box.Home() + "/style.ini").ReadString(section, key, "(none)");
    }
    // -99 marks a key missing from settings.ini.
    int Setting(const char* section, const char* key) {
        return platform::IniFile(box.Home() + "/settings.ini").ReadInteger(section, key, -99);
    }
};

} // namespace

TEST(CalendarPages, CreationReadsSettingsStyleAndNotices) {
    Window w;
    w.box.WriteFile("home/style.ini",
                    "[FONTS]\r\nYear.Style=BOLD\r\nWeek.Style=Bold\r\nGL_l.Size=18\r\n"
                    "Year.Color=#GGGGGG\r\n[COLORS]\r\nWDS=#102030\r\n");
    // Place 5 of the nine is expected to show as Right-Middle.
    w.box.WriteFile("home/settings.ini", "[Calender Settings]\r\nCalendarLocation=5\r\n");
    w.Create();
    CalendarPage& c = w.Calendar();
    // The defaults in effect: the calendar on, the notice off and in the middle.
    EXPECT_TRUE(c.showCalendarCheck->isChecked());
    EXPECT_TRUE(c.keepReadableCheck->isChecked());
    EXPECT_FALSE(w.Notices().showNoticeCheck->isChecked());
    EXPECT_EQ(c.positionCombo->currentText(), "Right-Middle");
    EXPECT_EQ(c.positionCombo->count(), 9);
    EXPECT_EQ(w.Notices().positionCombo->currentText(), "Center-Middle");
    EXPECT_EQ(w.Notices().positionCombo->count(), 9);
    EXPECT_FALSE(c.yearBoldCheck->isChecked()); // "BOLD" is not "Bold"
    EXPECT_TRUE(c.weekBoldCheck->isChecked());
    // GL_l.Size feeds the day size box.
    EXPECT_EQ(c.daySizeBox->text(), "18");
    // style.ini gives no width, so the default 350 shows.
    EXPECT_EQ(c.widthBox->text(), "350");
    // The year font is not named in style.ini, so Impact comes from the defaults.
    EXPECT_EQ(c.yearFontCombo->currentText(), "Impact");
    // WDS in the COLORS section sets the week bar panel.
    EXPECT_EQ(c.weekBarColorPanel->color(), QColor(0x10, 0x20, 0x30));
    // Year.Color holds the unreadable "#GGGGGG"; the year panel is expected to show its caption
    // and a pointing-hand cursor.
    EXPECT_EQ(c.yearColorPanel->text(), "Change Color ...");
    EXPECT_EQ(c.yearColorPanel->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.form->pageTabs->tabText(1), "Calendar");
    EXPECT_EQ(w.form->pageTabs->tabText(2), "Daily Notice");
    // The font lists are filled when the page is first shown, keeping the typed name.
    EXPECT_EQ(c.yearFontCombo->count(), 0);
    // Called directly, in place of showing the page.
    c.fillFontLists();
    EXPECT_GT(c.yearFontCombo->count(), 0);
    EXPECT_EQ(c.yearFontCombo->currentText(), "Impact");
    // With MORVANE_PAGE_PICTURES naming a folder, the page is pictured there.
    if (const QString folder = qEnvironmentVariable("MORVANE_PAGE_PICTURES"); !folder.isEmpty()) {
        w.form->show();
        w.form->pageTabs->setCurrentWidget(&c);
        w.form->grab().save(folder + "/calendar-page.png");
    }
}

TEST(CalendarPages, OkValidatesInOrderThenStoresEverything) {
    Window w;
    w.box.WriteFile("home/style.ini", "[FONTS]\r\nYear.Style=BOLD\r\nNL_s.Size=9\r\n");
    w.Create();
    CalendarPage& c = w.Calendar();
    w.form->show();
    // Two bad fields at once, an empty width and a non-numeric year size; only the first one in
    // checking order is reported.
    c.widthBox->clear();
    c.yearSizeBox->setText("big");
    w.form->saveAndClose();
    EXPECT_EQ(w.messages, QStringList({"Please enter a valid calendar width."}));
    // The failing box gets the focus, its tab comes to the front, and the dialog stays open.
    EXPECT_EQ(w.form->focusWidget(), c.widthBox);
    EXPECT_EQ(w.form->pageTabs->currentWidget(), &c);
    EXPECT_TRUE(w.form->isVisible());
    // No settings file at all shows that a failed check stores nothing, not even the fields that
    // were valid.
    EXPECT_FALSE(QFileInfo::exists(w.box.Home() + "/settings.ini")); // nothing stored

    // The leading blank is accepted, and the stored value is trimmed, as Wnl.W shows below.
    c.widthBox->setText(" $1F4");
    c.heightBox->setText("x");
    w.form->saveAndClose();
    // Width now passes, so height is checked next, and the font size after that.
    EXPECT_EQ(w.messages.last(), "Please enter a valid calendar height.");
    c.heightBox->setText("300");
    w.form->saveAndClose();
    EXPECT_EQ(w.messages.last(), "Please enter a valid font size.");
    EXPECT_EQ(w.form->focusWidget(), c.yearSizeBox);

    c.yearSizeBox->setText("-3"); // no range check
    c.weekFontCombo->setEditText("DejaVu Serif");
    c.dayBoldCheck->setChecked(true);
    // The weekend panel gets a chooser that returns a fixed colour without asking.
    c.setColorChooser([](const QColor&) { return QColor(0xAB, 0xCD, 0xEF); });
    c.askForPanelColor(c.weekendColorPanel);
    c.setColorChooser([](const QColor&) { return std::nullopt; }); // cancelled
    // A cancelled choice leaves the day panel's colour as it was, which GL_l.Color shows below.
    c.askForPanelColor(c.dayColorPanel);
    c.positionCombo->setCurrentIndex(7);
    c.keepReadableCheck->setChecked(false);
    w.Notices().showNoticeCheck->setChecked(false);
    w.Notices().positionCombo->setCurrentIndex(6);
    w.form->saveAndClose();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.Style("FONTS", "Year.Size"), "-3");
    // Unchecking writes an empty style, so the unrecognised "BOLD" is lost.
    EXPECT_EQ(w.Style("FONTS", "Year.Style"), ""); // the unchecked "BOLD" box
    EXPECT_EQ(w.Style("FONTS", "Week.Name"), "DejaVu Serif");
    // dayBoldCheck writes to the GL_l keys.
    EXPECT_EQ(w.Style("FONTS", "GL_l.Style"), "Bold");
    EXPECT_EQ(w.Style("FONTS", "GL_l.Color"), "#035405");
    // SX receives the weekend colour chosen above.
    EXPECT_EQ(w.Style("COLORS", "SX"), "#ABCDEF");
    EXPECT_EQ(w.Style("SIZES", "Wnl.W"), "$1F4");  // values are read without blanks around them
    EXPECT_EQ(w.Style("FONTS", "NL_s.Size"), "9"); // other keys stay
    // Both the in-memory Settings and settings.ini get the new places.
    EXPECT_EQ(w.settings.CalendarLocation, 7);
    EXPECT_EQ(w.settings.NoticeChecked, 0);
    EXPECT_EQ(w.Setting("Calender Settings", "CalendarLocation"), 7);
    // CalendarChecked stays 1, since the show box was left on.
    EXPECT_EQ(w.Setting("Calender Settings", "CalendarChecked"), 1);
    EXPECT_EQ(w.Setting("Calender Settings", "KeepReadable"), 0);
    EXPECT_EQ(w.settings.KeepReadable, 0);
    // CalendarSty is looked up under "Calendar Settings", a different section from the one that
    // holds CalendarLocation.
    EXPECT_EQ(w.Setting("Calendar Settings", "CalendarSty"), 0);
    EXPECT_EQ(w.Setting("Notice Settings", "NoticeChecked"), 0);
    EXPECT_EQ(w.Setting("Notice Settings", "NoticeLocation"), 6);
    EXPECT_EQ(w.settings.NoticeLocation, 6);
    // The notice list file is written even when it holds no notices.
    EXPECT_TRUE(QFileInfo::exists(w.box.Home() + "/noticelist.dat"));
    EXPECT_TRUE(w.errors.isEmpty());
}

TEST(CalendarPages, CheckBoxesActAtOnceAndCancelStoresNothing) {
    Window w;
    w.Create();
    w.form->show();
    w.settings.CalendarChecked = 1;
    // The switches change the live Settings at once, before either OK or Cancel.
    w.Calendar().showCalendarCheck->click();
    EXPECT_EQ(w.settings.CalendarChecked, 0);
    w.Notices().showNoticeCheck->click();
    EXPECT_EQ(w.settings.NoticeChecked, 1);
    w.Notices().addNoticeForDay(QDate(2030, 5, 6));
    w.Calendar().positionCombo->setCurrentIndex(8);
    w.Notices().positionCombo->setCurrentIndex(0);
    w.Calendar().widthBox->setText("123");
    // Cancel discards the places, the width and the files, but keeps the notice list in memory and
    // the switches as clicked.
    w.form->cancel();
    EXPECT_FALSE(QFileInfo::exists(w.box.Home() + "/settings.ini"));
    EXPECT_FALSE(QFileInfo::exists(w.box.Home() + "/noticelist.dat"));
    EXPECT_EQ(w.form->notices().Items().size(), 1); // kept for the running program
    // The next showing shows what is in effect: the switches as clicked, the rest as before.
    w.form->show();
    EXPECT_FALSE(w.Calendar().showCalendarCheck->isChecked());
    EXPECT_TRUE(w.Notices().showNoticeCheck->isChecked());
    // Indexes 1 and 4 are the places in effect before the edits, not the ones picked.
    EXPECT_EQ(w.Calendar().positionCombo->currentIndex(), 1);
    EXPECT_EQ(w.Notices().positionCombo->currentIndex(), 4);
    EXPECT_EQ(w.Calendar().widthBox->text(), "350");
}

TEST(CalendarPages, PlacesOutsideTheNineAreKeptByOk) {
    Window w;
    w.box.WriteFile("home/settings.ini", "[Calender Settings]\r\nCalendarLocation=12\r\n"
                                         "[Notice Settings]\r\nNoticeLocation=-1\r\n");
    w.Create();
    // A stored place outside the nine leaves the combo with no selection.
    EXPECT_EQ(w.Calendar().positionCombo->currentIndex(), -1);
    // Saving with nothing selected writes the stored values back, rather than -1 or a default.
    w.form->saveAndClose();
    EXPECT_EQ(w.Setting("Calender Settings", "CalendarLocation"), 12);
    EXPECT_EQ(w.Setting("Notice Settings", "NoticeLocation"), -1);
}

TEST(CalendarPages, ClickingDaysAddsAndEditsNotices) {
    Window w;
    w.Create();
    NoticePage& page = w.Notices();
    PlannerMonthView& view = *page.monthView;
    const QDate day(2030, 5, 6);
    page.addNoticeForDay(day);
    // Clicking a day that already holds a notice selects that notice for editing.
    page.addNoticeForDay(day); // a day that holds one: nothing new
    ASSERT_EQ(w.form->notices().Items().size(), 1);
    EXPECT_EQ(view.monthCalendar->selectedDate(), day);
    // Notice 0 of the list is now in the editor.
    EXPECT_EQ(view.editedItem(), 0);
    // Edits go straight into the notice: each line of text becomes one entry of Text, and the end
    // date becomes midnight of that day.
    view.noticeTextEdit->setPlainText("Dentist at 10:30\nbring, the forms");
    view.endDateEdit->setDate(QDate(2030, 5, 8));
    const calendar::DailyNotice& n = w.form->notices().Items()[0];
    EXPECT_EQ(n.Text, QStringList({"Dentist at 10:30", "bring, the forms"}));
    EXPECT_EQ(n.End, QDateTime(QDate(2030, 5, 8), QTime(0, 0)));
    // The days of the notice are marked; the others are not.
    EXPECT_EQ(view.monthCalendar->dateTextFormat(QDate(2030, 5, 7)).fontWeight(), QFont::Bold);
    EXPECT_NE(view.monthCalendar->dateTextFormat(QDate(2030, 5, 9)).fontWeight(), QFont::Bold);
    // A start after the end moves the end along.
    view.startDateEdit->setDate(QDate(2030, 5, 10));
    // A start of 10 May falls after the end of 8 May, so the end moves to 10 May as well.
    EXPECT_EQ(n.End.date(), QDate(2030, 5, 10));

    w.form->saveAndClose();
    // A line holds the start, the end and the quoted text lines joined by commas; both dates are
    // 10 May here, and a comma inside a text line stays within its quotes.
    EXPECT_EQ(TestSandbox::ReadFile(w.box.Home() + "/noticelist.dat"),
              QString("%1[separator]%1[separator]\"Dentist at 10:30\",\"bring, the forms\"\r\n")
                  .arg(calendar::ShortDateText(QDate(2030, 5, 10)))
                  .toUtf8());
    // Delete removes the notice being edited.
    view.deleteButton->click();
    EXPECT_TRUE(w.form->notices().Items().isEmpty());
}

TEST(CalendarPages, UnreadableNoticeLinesAreToldOnceAndKept) {
    Window w;
    const QString good = calendar::ShortDateText(QDate(2030, 1, 2));
    // One good line, followed by a line in no known form.
    w.box.WriteFile(
        "home/noticelist.dat",
        (good + "[separator]" + good + "[separator]kept\r\nold format line\r\n").toUtf8());
    w.Create();
    EXPECT_TRUE(w.messages.isEmpty()); // not at start-up
    w.form->show();
    QApplication::processEvents();
    // The message comes only once the dialog is shown and its events run, and it names the
    // unreadable line.
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].contains("old format line"));
    w.form->hide();
    // Showing the dialog again does not repeat the message.
    w.form->show();
    QApplication::processEvents();
    EXPECT_EQ(w.messages.size(), 1);
    w.form->saveAndClose();
    // The unreadable line is written back as it was, after the good one.
    EXPECT_TRUE(TestSandbox::ReadFile(w.box.Home() + "/noticelist.dat")
                    .endsWith("kept\r\nold format line\r\n"));
}

// A notice made repeating is stored in noticerepeat.dat and no longer in noticelist.dat; the page
// shows the selected day's two dates, the day a repeat falls on and the rule that moved it, and
// keeps the days ahead, the notifications and the holiday region.
// MORVANE_SCREENSHOT_DIR, when set, receives the page.
TEST(CalendarPages, RepeatChoiceBothDatesAndNoticeOptions) {
    Window w;
    w.box.WriteFile("home/holidays.dat", "version 2099-01-01\nCN 2025-10-01 off 国庆节\n"
                                         "CN 2025-10-11 work 国庆节\nCN 2026-01-01 off 元旦\n");
    w.Create();
    NoticePage& page = w.Notices();
    PlannerMonthView& view = *page.monthView;
    // The defaults in effect.
    EXPECT_EQ(page.upcomingDaysSpin->value(), 7);
    EXPECT_TRUE(page.notifyCheck->isChecked());
    EXPECT_EQ(page.holidayRegion(), "CN");
    // The holiday file's entries fall in 2025 and 2026, and the label is expected to show that
    // span.
    EXPECT_TRUE(page.holidayCoverageLabel->text().contains("2025–2026"));

    // 1 October 2025 is 八月初十 of 乙巳年, and a day off.
    page.addNoticeForDay(QDate(2025, 10, 1));
    EXPECT_TRUE(view.selectedDayLabel->text().contains("Wednesday 1 October 2025"));
    EXPECT_TRUE(view.selectedDayLabel->text().contains(QString::fromUtf8("乙巳年八月初十")));
    EXPECT_TRUE(view.selectedDayLabel->text().contains(QString::fromUtf8("休")));
    view.noticeTextEdit->setPlainText("Mother's birthday");
    view.repeatCombo->setCurrentIndex(int(calendar::NoticeRepeat::YearlyLunar));
    // A yearly lunar repeat disables the end date.
    EXPECT_FALSE(view.endDateEdit->isEnabled());
    // The rule label shows the day the repeat falls on, written day/month/year.
    EXPECT_TRUE(view.repeatRuleLabel->text().contains("01/10/2025"));
    // A year on, the birthday is listed on its lunar date, 八月初十 2026 (中秋 is the 25th).
    const QDate nextBirthday(2026, 9, 20);
    ASSERT_EQ(calendar::SolarToLunar(nextBirthday), (calendar::LunarDate{2026, 8, 10, false}));
    // Moving to next year's lunar date lists the notice there as the one item.
    view.setDate(nextBirthday);
    ASSERT_EQ(view.itemList->count(), 1);
    EXPECT_TRUE(view.repeatRuleLabel->text().contains("20/09/2026"));

    // 29 February in a common year: the page says which rule gave the day.
    page.addNoticeForDay(QDate(2024, 2, 29));
    view.noticeTextEdit->setPlainText("Leap day");
    view.repeatCombo->setCurrentIndex(int(calendar::NoticeRepeat::YearlyGregorian));
    // 2025 is a common year, so the 29 February notice is listed on 28 February, and the label
    // names the rule.
    view.setDate(QDate(2025, 2, 28));
    ASSERT_EQ(view.itemList->count(), 1);
    EXPECT_TRUE(view.repeatRuleLabel->text().contains("28 February in common years"));
    if (const QString shots = qEnvironmentVariable("MORVANE_SCREENSHOT_DIR"); !shots.isEmpty()) {
        w.form->resize(900, 680);
        w.form->show();
        w.form->pageTabs->setCurrentWidget(&page); // showing opens the first page
        QApplication::processEvents();
        w.form->grab().save(shots + "/notice-page-repeat.png");
        w.form->hide();
    }

    page.upcomingDaysSpin->setValue(3);
    page.notifyCheck->setChecked(false);
    // The entry whose data is an empty string turns holidays off, and the coverage label empties
    // along with it.
    page.holidayRegionCombo->setCurrentIndex(page.holidayRegionCombo->findData(QString()));
    EXPECT_TRUE(page.holidayCoverageLabel->text().isEmpty());
    w.form->saveAndClose();
    EXPECT_EQ(w.Setting("Notice Settings", "NoticeUpcomingDays"), 3);
    EXPECT_EQ(w.Setting("Notice Settings", "NoticeNotify"), 0);
    // HolidayRegion is written as an empty string rather than left out; a missing key would read
    // "(none)".
    EXPECT_EQ(platform::IniFile(w.box.Home() + "/settings.ini")
                  .ReadString("Calender Settings", "HolidayRegion", "(none)"),
              "");
    // Both notices now repeat, so noticelist.dat is written empty.
    EXPECT_TRUE(TestSandbox::ReadFile(w.box.Home() + "/noticelist.dat").isEmpty());
    const QByteArray repeats = TestSandbox::ReadFile(w.box.Home() + "/noticerepeat.dat");
    // Repeat lines are tab separated: rule name, ISO start date, quoted text.
    EXPECT_TRUE(repeats.contains("yearly-lunar\t2025-10-01\t\"Mother's birthday\"\r\n"));
    EXPECT_TRUE(repeats.contains("yearly\t2024-02-29\t\"Leap day\"\r\n"));
}
