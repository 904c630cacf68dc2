#pragma once
#include "calendar/NoticeList.h"

#include <QWidget>

class QCheckBox;
class TPlannerMonthView;

// The "Daily Notice" page of the wallpaper settings window: whether the day's notice is drawn,
// and the month view on which notices are entered.
class TNoticePage : public QWidget {
    Q_OBJECT
public:
    TNoticePage(calendar::NoticeList& notices, QWidget* parent = nullptr);

    // A click on a day: AddNoticeForDay, and the day's notices in the item editor, the new one
    // ready for its text.
    void PlannerMonthView1DaySelect(const QDate& date);

    QCheckBox* CheckBox2x = nullptr;
    TPlannerMonthView* PlannerMonthView1 = nullptr;

private:
    calendar::NoticeList& notices_;
};
