/*
 * Shows a month calendar with its own navigation beside an editor for the notices covering the
 * selected day, and writes every edit straight into the shared notice list. A change of selection
 * rebuilds the item list in fillItems, whose current row leads showCurrentItem to load the editor.
 * The editor's change signals call the store methods, which update the notice, its row caption,
 * the day marks and the repeat rule text. loading_ is set while code fills controls so those fills
 * are not stored back as edits, and edited_ holds the edited notice's list index, or -1.
 */
#include "PlannerMonthView.h"

#include "calendar/CalendarSheet.h"
#include "calendar/HolidayCalendar.h"
#include "calendar/NoticeRecurrence.h"
#include "platform/Translations.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using calendar::DailyNotice;

namespace {

// Both date edits and item captions use this format, so they read alike.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A repeating notice is tested by its recurrence rule. Any other notice covers each day from its
// earlier date to its later one, so a reversed range still matches.
bool Covers(const DailyNotice& n, const QDate& day) {
    if (n.Repeat != calendar::NoticeRepeat::Never) return calendar::NoticeFallsOn(n, day);
    const QDate from = std::min(n.Start.date(), n.End.date());
    const QDate to = std::max(n.Start.date(), n.End.date());
    return from <= day && day <= to;
}

// Example: a one-day yearly notice on 03/05/2026 with text "Dentist" reads "03/05/2026 ↻
// Dentist". A missing or blank first line shows "(no text)".
QString ItemCaption(const DailyNotice& n) {
    const QString first = n.Text.isEmpty() ? QString() : n.Text.first().trimmed();
    const QString dates = n.Start.date() == n.End.date()
                              ? n.Start.date().toString(kDateFormat)
                              : n.Start.date().toString(kDateFormat) + QStringLiteral(" - ") +
                                    n.End.date().toString(kDateFormat);
    const QString repeat =
        n.Repeat == calendar::NoticeRepeat::Never ? QString() : QStringLiteral(" \u21bb");
    return dates + repeat + QStringLiteral("  ") +
           (first.isEmpty() ? PlannerMonthView::tr("(no text)") : first);
}

// "December 2026", or "2026年12月" in a Chinese session.
QString MonthTitle(int year, int month) {
    // Any non-empty session translation language gets the year-month form. Otherwise month 1 reads
    // SheetMonthNames at position 0.
    if (!platform::SessionTranslationLanguage().isEmpty())
        return QStringLiteral("%1年%2月").arg(year).arg(month);
    return QStringLiteral("%1 %2")
        .arg(calendar::SheetMonthNames[size_t(month - 1)].toString())
        .arg(year);
}

// Moves the date but keeps the time of day; an invalid value starts at midnight.
QDateTime WithDate(const QDateTime& value, const QDate& date) {
    return QDateTime(date, value.isValid() ? value.time() : QTime(0, 0));
}

} // namespace

PlannerMonthView::PlannerMonthView(calendar::NoticeList& notices, QWidget* parent)
    : QWidget(parent), notices_(notices) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildNavigation());
    monthCalendar = new QCalendarWidget(this);
    // The widget's own bar is hidden in favour of the bar from buildNavigation, whose label the
    // currentPageChanged handler keeps in step.
    monthCalendar->setNavigationBarVisible(false);
    // Day and month names in the session's language where the suite is translated into it.
    monthCalendar->setLocale(platform::SessionTranslationLanguage().isEmpty()
                                 ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 : QLocale::system());
    monthCalendar->setFirstDayOfWeek(Qt::Sunday);
    monthCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    monthCalendar->setGridVisible(true);
    monthCalendar->setToolTip(tr("Click a day to add a daily notice"));
    monthCalendar->setMinimumSize(360, 260);
    left->addWidget(monthCalendar, 1);
    layout->addLayout(left, 3);
    layout->addWidget(buildEditor(), 2);

    // Both a click and Enter emit daySelected. A selection moved by other means only refills the
    // item list.
    connect(monthCalendar, &QCalendarWidget::clicked, this, &PlannerMonthView::daySelected);
    connect(monthCalendar, &QCalendarWidget::activated, this, &PlannerMonthView::daySelected);
    connect(monthCalendar, &QCalendarWidget::selectionChanged, this, [this] { fillItems(); });
    connect(monthCalendar, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) {
        monthLabel->setText(MonthTitle(y, m));
        markDays();
    });
    // Runs last, because setDate needs the label, the calendar and the editor in place.
    setDate(QDate::currentDate());
}

QWidget* PlannerMonthView::buildNavigation() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto button = [bar](const QString& text, const QString& hint) {
        auto* b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    auto* prevYear = button(QStringLiteral("\u00ab"), tr("Previous Year"));
    auto* prevMonth = button(QStringLiteral("\u2039"), tr("Previous Month"));
    auto* nextMonth = button(QStringLiteral("\u203a"), tr("Next Month"));
    auto* nextYear = button(QStringLiteral("\u00bb"), tr("Next Year"));
    monthLabel = new QLabel(bar);
    monthLabel->setAlignment(Qt::AlignCenter);
    QFont bold = monthLabel->font();
    bold.setBold(true);
    monthLabel->setFont(bold);
    row->addWidget(prevYear);
    row->addWidget(prevMonth);
    row->addWidget(monthLabel, 1);
    row->addWidget(nextMonth);
    row->addWidget(nextYear);
    connect(prevYear, &QToolButton::clicked, this, [this] { monthCalendar->showPreviousYear(); });
    connect(prevMonth, &QToolButton::clicked, this, [this] { monthCalendar->showPreviousMonth(); });
    connect(nextMonth, &QToolButton::clicked, this, [this] { monthCalendar->showNextMonth(); });
    connect(nextYear, &QToolButton::clicked, this, [this] { monthCalendar->showNextYear(); });
    return bar;
}

QWidget* PlannerMonthView::buildEditor() {
    auto* group = new QGroupBox(tr("Notices of the day"), this);
    auto* layout = new QVBoxLayout(group);
    selectedDayLabel = new QLabel(group);
    selectedDayLabel->setObjectName(QStringLiteral("selectedDayLabel"));
    selectedDayLabel->setWordWrap(true);
    layout->addWidget(selectedDayLabel);
    itemList = new QListWidget(group);
    layout->addWidget(itemList, 1);
    auto* form = new QFormLayout;
    startDateEdit = new QDateEdit(group);
    endDateEdit = new QDateEdit(group);
    for (QDateEdit* e : {startDateEdit, endDateEdit}) {
        e->setDisplayFormat(kDateFormat);
        e->setCalendarPopup(true);
    }
    noticeTextEdit = new QPlainTextEdit(group);
    noticeTextEdit->setPlaceholderText(tr("Type the notice here"));
    repeatCombo = new QComboBox(group);
    repeatCombo->setObjectName(QStringLiteral("repeatCombo"));
    // The item order must match calendar::NoticeRepeat, because showCurrentItem and storeRepeat
    // use the index as the enum value.
    repeatCombo->addItems({tr("Never"), tr("Every year on this date"),
                           tr("Every year on this lunar date"),
                           tr("Every lunar month on this lunar day")});
    repeatRuleLabel = new QLabel(group);
    repeatRuleLabel->setObjectName(QStringLiteral("repeatRuleLabel"));
    repeatRuleLabel->setWordWrap(true);
    form->addRow(tr("Start:"), startDateEdit);
    form->addRow(tr("End:"), endDateEdit);
    form->addRow(tr("Repeat:"), repeatCombo);
    form->addRow(QString(), repeatRuleLabel);
    form->addRow(tr("Text:"), noticeTextEdit);
    layout->addLayout(form, 2);
    deleteButton = new QPushButton(tr("Delete"), group);
    layout->addWidget(deleteButton, 0, Qt::AlignRight);

    connect(itemList, &QListWidget::currentRowChanged, this, [this] { showCurrentItem(); });
    connect(startDateEdit, &QDateEdit::dateChanged, this, [this] { storeDates(true); });
    connect(endDateEdit, &QDateEdit::dateChanged, this, [this] { storeDates(false); });
    connect(noticeTextEdit, &QPlainTextEdit::textChanged, this, [this] { storeText(); });
    connect(repeatCombo, &QComboBox::currentIndexChanged, this, [this] { storeRepeat(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteItem(); });
    return group;
}

void PlannerMonthView::setDate(const QDate& date) {
    monthCalendar->setSelectedDate(date);
    monthCalendar->setCurrentPage(date.year(), date.month());
    // The label is set directly because currentPageChanged is not emitted when the page does not
    // change.
    monthLabel->setText(MonthTitle(date.year(), date.month()));
    refresh();
}

QDate PlannerMonthView::selectedDate() const {
    return monthCalendar->selectedDate();
}

void PlannerMonthView::refresh() {
    markDays();
    fillItems();
}

void PlannerMonthView::markDays() {
    // Only the six weeks the page can show are marked, however long a notice runs.
    monthCalendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(QColor(0xFF, 0xE8, 0x9A));
    marked.setForeground(QColor(0x9A, 0x30, 0x00));
    // Example: for May 2026 the loop runs from 24 April to 12 June, 50 days. That covers any grid
    // starting up to a week before the 1st.
    const QDate first(monthCalendar->yearShown(), monthCalendar->monthShown(), 1);
    for (QDate d = first.addDays(-7); d <= first.addDays(42); d = d.addDays(1)) {
        // The inner loop stops at the first covering notice, so each day is formatted once.
        for (const DailyNotice& n : notices_.Items())
            if (Covers(n, d)) {
                monthCalendar->setDateTextFormat(d, marked);
                break;
            }
    }
}

void PlannerMonthView::setHolidayRegion(const QString& region) {
    region_ = region;
    // Only the day label changes; the item list is left as it is.
    showSelectedDay();
}

void PlannerMonthView::showSelectedDay() {
    const QDate day = monthCalendar->selectedDate();
    const QString language = platform::SessionTranslationLanguage();
    // An empty language gives an English date such as "Friday 1 May 2026". Otherwise the
    // year-month-day form in that language's locale is used.
    QString text = language.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                            .toString(day, QStringLiteral("dddd d MMMM yyyy"))
                                      : QLocale(language).toString(day, u"yyyy年M月d日 dddd");
    if (const QString lunar = calendar::LunarDateText(day); !lunar.isEmpty())
        text += QStringLiteral("\n") + tr("Lunar date: %1").arg(lunar);
    if (!region_.isEmpty()) {
        // Only Off and Work days add a line. trimmed() drops the trailing space when the day has
        // no name.
        const auto holidays = calendar::ProgramHolidays();
        const calendar::DayKind kind = holidays->Kind(region_, day);
        const QString name = holidays->Name(region_, day);
        if (kind == calendar::DayKind::Off)
            text += QStringLiteral("\n") + tr("Day off (休) %1").arg(name).trimmed();
        else if (kind == calendar::DayKind::Work)
            text += QStringLiteral("\n") + tr("Make-up work day (班) %1").arg(name).trimmed();
    }
    selectedDayLabel->setText(text);
}

void PlannerMonthView::fillItems() {
    showSelectedDay();
    const QDate day = monthCalendar->selectedDate();
    // The notice being edited stays selected if it covers the new day. Otherwise the first row is
    // selected, or none on an empty day.
    const int keep = edited_;
    // This keeps showCurrentItem quiet while the clear and the new rows move the current row.
    loading_ = true;
    itemList->clear();
    int row = -1;
    for (int i = 0; i < notices_.Items().size(); ++i) {
        const DailyNotice& n = notices_.Items()[i];
        if (!Covers(n, day)) continue;
        auto* item = new QListWidgetItem(ItemCaption(n), itemList);
        // Each row keeps its notice's list index, and the editor finds the notice by it.
        item->setData(Qt::UserRole, i);
        if (i == keep) row = itemList->count() - 1;
    }
    loading_ = false;
    itemList->setCurrentRow(row >= 0 ? row : (itemList->count() > 0 ? 0 : -1));
    // This is called directly because setCurrentRow emits nothing when the row stays put, for
    // example -1 on an empty day.
    showCurrentItem();
}

void PlannerMonthView::editItem(int index) {
    // edited_ is set before fillItems so that fillItems selects this notice again, provided it
    // covers the selected day.
    edited_ = index;
    fillItems();
    noticeTextEdit->setFocus();
}

void PlannerMonthView::showCurrentItem() {
    if (loading_) return;
    QListWidgetItem* item = itemList->currentItem();
    edited_ = item ? item->data(Qt::UserRole).toInt() : -1;
    const bool on = edited_ >= 0 && edited_ < notices_.Items().size();
    // The controls are filled under loading_, so their change signals do not write back into the
    // notice.
    loading_ = true;
    startDateEdit->setEnabled(on);
    // The && skips the list read when no notice is open. A repeating notice's end is locked to its
    // start.
    endDateEdit->setEnabled(on &&
                            notices_.Items()[edited_].Repeat == calendar::NoticeRepeat::Never);
    noticeTextEdit->setEnabled(on);
    repeatCombo->setEnabled(on);
    deleteButton->setEnabled(on);
    if (on) {
        const DailyNotice& n = notices_.Items()[edited_];
        startDateEdit->setDate(n.Start.date());
        endDateEdit->setDate(n.End.date());
        noticeTextEdit->setPlainText(n.Text.join(u'\n'));
        repeatCombo->setCurrentIndex(int(n.Repeat));
    } else {
        noticeTextEdit->clear();
        repeatCombo->setCurrentIndex(0);
    }
    loading_ = false;
    showRepeatRule();
}

void PlannerMonthView::storeRepeat() {
    if (loading_ || edited_ < 0) return;
    DailyNotice& n = notices_.Items()[edited_];
    // The index is clamped to the four kinds, 0 to 3, so -1 from an emptied combo becomes 0,
    // Never.
    n.Repeat = static_cast<calendar::NoticeRepeat>(std::clamp(repeatCombo->currentIndex(), 0, 3));
    // A repeating notice is a day's: its end is its start.
    if (n.Repeat != calendar::NoticeRepeat::Never && n.End.date() != n.Start.date()) {
        n.End = WithDate(n.End, n.Start.date());
        // loading_ keeps dateChanged from running storeDates for this change.
        loading_ = true;
        endDateEdit->setDate(n.End.date());
        loading_ = false;
    }
    endDateEdit->setEnabled(n.Repeat == calendar::NoticeRepeat::Never);
    markDays();
    // Only the current row's caption is rewritten. A notice that stops covering the day stays
    // listed until the next fillItems.
    if (QListWidgetItem* item = itemList->currentItem()) item->setText(ItemCaption(n));
    showRepeatRule();
}

void PlannerMonthView::showRepeatRule() {
    // The label is hidden when no notice is open or the open notice does not repeat.
    if (edited_ < 0 || edited_ >= notices_.Items().size() ||
        notices_.Items()[edited_].Repeat == calendar::NoticeRepeat::Never) {
        repeatRuleLabel->clear();
        repeatRuleLabel->hide();
        return;
    }
    repeatRuleLabel->show();
    const DailyNotice& n = notices_.Items()[edited_];
    QString text;
    // Both lunar kinds show the start's lunar date; the yearly Gregorian kind does not.
    if (n.Repeat != calendar::NoticeRepeat::YearlyGregorian)
        text = tr("Lunar date: %1.").arg(calendar::LunarDateText(n.Start.date())) + u' ';
    // The occurrence on the selected day, else the next one from it.
    const QDate day = monthCalendar->selectedDate();
    auto next = calendar::OccurrenceOn(n.Start.date(), n.Repeat, day);
    if (!next) next = calendar::NextOccurrence(n.Start.date(), n.Repeat, day);
    if (next) {
        text += tr("Falls on %1.").arg(next->date.toString(kDateFormat));
        if (const QString why = calendar::ShiftExplanation(next->shift); !why.isEmpty())
            text += u' ' + why;
    } else {
        text += tr("No further date within the calendar's range.");
    }
    repeatRuleLabel->setText(text);
}

void PlannerMonthView::storeDates(bool startChanged) {
    if (loading_ || edited_ < 0) return;
    DailyNotice& n = notices_.Items()[edited_];
    // Both dates are read from the edits on each change; WithDate keeps each time of day.
    n.Start = WithDate(n.Start, startDateEdit->date());
    n.End = WithDate(n.End, endDateEdit->date());
    // The end edit is disabled for a repeating notice, so only a change of start has to carry the
    // end along.
    if (n.Repeat != calendar::NoticeRepeat::Never && startChanged) {
        n.End = WithDate(n.End, n.Start.date());
        loading_ = true;
        endDateEdit->setDate(n.End.date());
        loading_ = false;
    }
    // A notice never ends before it starts: the other date follows the one changed.
    if (n.End.date() < n.Start.date()) {
        loading_ = true;
        if (startChanged) {
            n.End = WithDate(n.End, n.Start.date());
            endDateEdit->setDate(n.End.date());
        } else {
            n.Start = WithDate(n.Start, n.End.date());
            startDateEdit->setDate(n.Start.date());
        }
        loading_ = false;
    }
    markDays();
    if (QListWidgetItem* item = itemList->currentItem()) item->setText(ItemCaption(n));
    showRepeatRule();
}

void PlannerMonthView::storeText() {
    if (loading_ || edited_ < 0) return;
    DailyNotice& n = notices_.Items()[edited_];
    // Splitting an empty editor gives one empty line, which ItemCaption shows as "(no text)".
    n.Text = noticeTextEdit->toPlainText().split(u'\n');
    // Text does not change which days are covered, so only the caption is updated.
    if (QListWidgetItem* item = itemList->currentItem()) item->setText(ItemCaption(n));
}

void PlannerMonthView::deleteItem() {
    if (edited_ < 0 || edited_ >= notices_.Items().size()) return;
    // Removing shifts each later index down by one. So edited_ is cleared, and refresh rebuilds
    // the rows with their stored indexes.
    notices_.Items().removeAt(edited_);
    edited_ = -1;
    refresh();
}
