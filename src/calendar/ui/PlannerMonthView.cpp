#include "PlannerMonthView.h"

#include "calendar/CalendarSheet.h"

#include <QCalendarWidget>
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

using calendar::DailyNotice;

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

bool Covers(const DailyNotice& n, const QDate& day) {
    const QDate from = std::min(n.Start.date(), n.End.date());
    const QDate to = std::max(n.Start.date(), n.End.date());
    return from <= day && day <= to;
}

QString ItemCaption(const DailyNotice& n) {
    const QString first = n.Text.isEmpty() ? QString() : n.Text.first().trimmed();
    const QString dates = n.Start.date() == n.End.date()
                              ? n.Start.date().toString(kDateFormat)
                              : n.Start.date().toString(kDateFormat) + QStringLiteral(" - ") +
                                    n.End.date().toString(kDateFormat);
    return dates + QStringLiteral("  ") + (first.isEmpty() ? QStringLiteral("(no text)") : first);
}

QDateTime WithDate(const QDateTime& value, const QDate& date) {
    return QDateTime(date, value.isValid() ? value.time() : QTime(0, 0));
}

} // namespace

TPlannerMonthView::TPlannerMonthView(calendar::NoticeList& notices, QWidget* parent)
    : QWidget(parent), notices_(notices) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildNavigation());
    Calendar = new QCalendarWidget(this);
    Calendar->setNavigationBarVisible(false);
    Calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setGridVisible(true);
    Calendar->setToolTip(QStringLiteral("Click a day to add a daily notice"));
    Calendar->setMinimumSize(360, 260);
    left->addWidget(Calendar, 1);
    layout->addLayout(left, 3);
    layout->addWidget(BuildEditor(), 2);

    connect(Calendar, &QCalendarWidget::clicked, this, &TPlannerMonthView::daySelect);
    connect(Calendar, &QCalendarWidget::activated, this, &TPlannerMonthView::daySelect);
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] { FillItems(); });
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, [this](int y, int m) {
        MonthLabel->setText(
            QStringLiteral("%1 %2").arg(calendar::SheetMonthNames[size_t(m - 1)].toString()).arg(y));
        MarkDays();
    });
    SetDate(QDate::currentDate());
}

QWidget* TPlannerMonthView::BuildNavigation() {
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
    auto* prevYear = button(QStringLiteral("\u00ab"), QStringLiteral("Previous Year"));
    auto* prevMonth = button(QStringLiteral("\u2039"), QStringLiteral("Previous Month"));
    auto* nextMonth = button(QStringLiteral("\u203a"), QStringLiteral("Next Month"));
    auto* nextYear = button(QStringLiteral("\u00bb"), QStringLiteral("Next Year"));
    MonthLabel = new QLabel(bar);
    MonthLabel->setAlignment(Qt::AlignCenter);
    QFont bold = MonthLabel->font();
    bold.setBold(true);
    MonthLabel->setFont(bold);
    row->addWidget(prevYear);
    row->addWidget(prevMonth);
    row->addWidget(MonthLabel, 1);
    row->addWidget(nextMonth);
    row->addWidget(nextYear);
    connect(prevYear, &QToolButton::clicked, this, [this] { Calendar->showPreviousYear(); });
    connect(prevMonth, &QToolButton::clicked, this, [this] { Calendar->showPreviousMonth(); });
    connect(nextMonth, &QToolButton::clicked, this, [this] { Calendar->showNextMonth(); });
    connect(nextYear, &QToolButton::clicked, this, [this] { Calendar->showNextYear(); });
    return bar;
}

QWidget* TPlannerMonthView::BuildEditor() {
    auto* group = new QGroupBox(QStringLiteral("Notices of the day"), this);
    auto* layout = new QVBoxLayout(group);
    Items = new QListWidget(group);
    layout->addWidget(Items, 1);
    auto* form = new QFormLayout;
    StartEdit = new QDateEdit(group);
    EndEdit = new QDateEdit(group);
    for (QDateEdit* e : {StartEdit, EndEdit}) {
        e->setDisplayFormat(kDateFormat);
        e->setCalendarPopup(true);
    }
    TextEdit = new QPlainTextEdit(group);
    TextEdit->setPlaceholderText(QStringLiteral("Type the notice here"));
    form->addRow(QStringLiteral("Start:"), StartEdit);
    form->addRow(QStringLiteral("End:"), EndEdit);
    form->addRow(QStringLiteral("Text:"), TextEdit);
    layout->addLayout(form, 2);
    DeleteButton = new QPushButton(QStringLiteral("Delete"), group);
    layout->addWidget(DeleteButton, 0, Qt::AlignRight);

    connect(Items, &QListWidget::currentRowChanged, this, [this] { ItemChanged(); });
    connect(StartEdit, &QDateEdit::dateChanged, this, [this] { StoreDates(true); });
    connect(EndEdit, &QDateEdit::dateChanged, this, [this] { StoreDates(false); });
    connect(TextEdit, &QPlainTextEdit::textChanged, this, [this] { StoreText(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteItem(); });
    return group;
}

void TPlannerMonthView::SetDate(const QDate& date) {
    Calendar->setSelectedDate(date);
    Calendar->setCurrentPage(date.year(), date.month());
    MonthLabel->setText(QStringLiteral("%1 %2")
                            .arg(calendar::SheetMonthNames[size_t(date.month() - 1)].toString())
                            .arg(date.year()));
    Refresh();
}

QDate TPlannerMonthView::SelectedDate() const {
    return Calendar->selectedDate();
}

void TPlannerMonthView::Refresh() {
    MarkDays();
    FillItems();
}

void TPlannerMonthView::MarkDays() {
    // Only the six weeks the page can show are marked, however long a notice runs.
    Calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setBackground(QColor(0xFF, 0xE8, 0x9A));
    marked.setForeground(QColor(0x9A, 0x30, 0x00));
    const QDate first(Calendar->yearShown(), Calendar->monthShown(), 1);
    for (QDate d = first.addDays(-7); d <= first.addDays(42); d = d.addDays(1)) {
        for (const DailyNotice& n : notices_.Items())
            if (Covers(n, d)) {
                Calendar->setDateTextFormat(d, marked);
                break;
            }
    }
}

void TPlannerMonthView::FillItems() {
    const QDate day = Calendar->selectedDate();
    const int keep = edited_;
    loading_ = true;
    Items->clear();
    int row = -1;
    for (int i = 0; i < notices_.Items().size(); ++i) {
        const DailyNotice& n = notices_.Items()[i];
        if (!Covers(n, day)) continue;
        auto* item = new QListWidgetItem(ItemCaption(n), Items);
        item->setData(Qt::UserRole, i);
        if (i == keep) row = Items->count() - 1;
    }
    loading_ = false;
    Items->setCurrentRow(row >= 0 ? row : (Items->count() > 0 ? 0 : -1));
    ItemChanged();
}

void TPlannerMonthView::EditItem(int index) {
    edited_ = index;
    FillItems();
    TextEdit->setFocus();
}

void TPlannerMonthView::ItemChanged() {
    if (loading_) return;
    QListWidgetItem* item = Items->currentItem();
    edited_ = item ? item->data(Qt::UserRole).toInt() : -1;
    const bool on = edited_ >= 0 && edited_ < notices_.Items().size();
    loading_ = true;
    StartEdit->setEnabled(on);
    EndEdit->setEnabled(on);
    TextEdit->setEnabled(on);
    DeleteButton->setEnabled(on);
    if (on) {
        const DailyNotice& n = notices_.Items()[edited_];
        StartEdit->setDate(n.Start.date());
        EndEdit->setDate(n.End.date());
        TextEdit->setPlainText(n.Text.join(u'\n'));
    } else {
        TextEdit->clear();
    }
    loading_ = false;
}

void TPlannerMonthView::StoreDates(bool startChanged) {
    if (loading_ || edited_ < 0) return;
    DailyNotice& n = notices_.Items()[edited_];
    n.Start = WithDate(n.Start, StartEdit->date());
    n.End = WithDate(n.End, EndEdit->date());
    // A notice never ends before it starts: the other date follows the one changed.
    if (n.End.date() < n.Start.date()) {
        loading_ = true;
        if (startChanged) {
            n.End = WithDate(n.End, n.Start.date());
            EndEdit->setDate(n.End.date());
        } else {
            n.Start = WithDate(n.Start, n.End.date());
            StartEdit->setDate(n.Start.date());
        }
        loading_ = false;
    }
    MarkDays();
    if (QListWidgetItem* item = Items->currentItem()) item->setText(ItemCaption(n));
}

void TPlannerMonthView::StoreText() {
    if (loading_ || edited_ < 0) return;
    DailyNotice& n = notices_.Items()[edited_];
    n.Text = TextEdit->toPlainText().split(u'\n');
    if (QListWidgetItem* item = Items->currentItem()) item->setText(ItemCaption(n));
}

void TPlannerMonthView::DeleteItem() {
    if (edited_ < 0 || edited_ >= notices_.Items().size()) return;
    notices_.Items().removeAt(edited_);
    edited_ = -1;
    Refresh();
}
