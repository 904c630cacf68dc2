#pragma once
#include "calendar/NoticeList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class PlannerMonthView;

// The "Daily Notice" page of the wallpaper settings window: whether and where the day's notice is
// drawn, and the month view on which notices are entered.
class NoticePage : public QWidget {
    Q_OBJECT
public:
    NoticePage(calendar::NoticeList& notices, QWidget* parent = nullptr);

    // A click on a day: a notice for it unless one covers it already (NoticeList's
    // AddNoticeForDay), and the day's notices in the item editor, the new one ready for its text.
    void addNoticeForDay(const QDate& date);

    QCheckBox* showNoticeCheck = nullptr;
    QComboBox* positionCombo = nullptr; // the calendar's nine places, item index = NoticeLocation
    PlannerMonthView* monthView = nullptr;

private:
    calendar::NoticeList& notices_;
};
