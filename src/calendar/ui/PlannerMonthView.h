#pragma once
#include "calendar/NoticeList.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The month view that holds the daily notices: a month calendar in which days covered by a
// notice are marked, with year and month navigation, and an item editor for the notices of the
// selected day (start, end and text lines). It edits the notice list it is given in place.
class PlannerMonthView : public QWidget {
    Q_OBJECT
public:
    explicit PlannerMonthView(calendar::NoticeList& notices, QWidget* parent = nullptr);

    // Shows the month of date with date selected.
    void setDate(const QDate& date);
    QDate selectedDate() const;
    // Rebuilds the day marks and the item list after the notices changed.
    void refresh();
    // Opens notice index (of the notice list) in the item editor.
    void editItem(int index);
    // The notice index shown in the editor, or -1.
    int editedItem() const { return edited_; }
    // The region whose days off and work days the selected day's dates mention ("" for none).
    void setHolidayRegion(const QString& region);

    QCalendarWidget* monthCalendar = nullptr;
    QLabel* monthLabel = nullptr;
    QListWidget* itemList = nullptr;
    QDateEdit* startDateEdit = nullptr;
    QDateEdit* endDateEdit = nullptr;
    QLabel* selectedDayLabel = nullptr; // the selected day's Gregorian and lunar dates
    QComboBox* repeatCombo = nullptr;   // item index = calendar::NoticeRepeat
    QLabel* repeatRuleLabel = nullptr;  // when the notice falls next, and which rule moved it
    QPlainTextEdit* noticeTextEdit = nullptr;
    QPushButton* deleteButton = nullptr;

signals:
    // A day was clicked (or chosen with Enter).
    void daySelected(const QDate& date);

private:
    QWidget* buildNavigation();
    QWidget* buildEditor();
    void markDays();
    void fillItems();
    // Opens the list's current item in the editor; without one the editor is emptied and off.
    void showCurrentItem();
    // Takes the editor's dates into the edited notice.
    void storeDates(bool startChanged);
    void storeText();
    void storeRepeat();
    void showSelectedDay();
    void showRepeatRule();
    void deleteItem();

    calendar::NoticeList& notices_;
    int edited_ = -1;
    QString region_;
    bool loading_ = false;
};
