#pragma once
#include "calendar/NoticeList.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The month view that holds the daily notices: a month calendar in which days covered by a
// notice are marked, with year and month navigation, and an item editor for the notices of the
// selected day (start, end and text lines). It edits the notice list it is given in place.
class TPlannerMonthView : public QWidget {
    Q_OBJECT
public:
    explicit TPlannerMonthView(calendar::NoticeList& notices, QWidget* parent = nullptr);

    // Shows the month of date with date selected.
    void SetDate(const QDate& date);
    QDate SelectedDate() const;
    // Rebuilds the day marks and the item list after the notices changed.
    void Refresh();
    // Opens notice index (of the notice list) in the item editor.
    void EditItem(int index);
    // The notice index shown in the editor, or -1.
    int EditedItem() const { return edited_; }

    QCalendarWidget* Calendar = nullptr;
    QLabel* MonthLabel = nullptr;
    QListWidget* Items = nullptr;
    QDateEdit* StartEdit = nullptr;
    QDateEdit* EndEdit = nullptr;
    QPlainTextEdit* TextEdit = nullptr;
    QPushButton* DeleteButton = nullptr;

signals:
    // A day was clicked (or chosen with Enter).
    void daySelect(const QDate& date);

private:
    QWidget* BuildNavigation();
    QWidget* BuildEditor();
    void MarkDays();
    void FillItems();
    void ItemChanged();
    // Takes the editor's dates into the edited notice.
    void StoreDates(bool startChanged);
    void StoreText();
    void DeleteItem();

    calendar::NoticeList& notices_;
    int edited_ = -1;
    bool loading_ = false;
};
