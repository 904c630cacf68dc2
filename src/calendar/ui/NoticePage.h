#pragma once
#include "calendar/NoticeList.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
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
    QComboBox* positionCombo = nullptr;   // the calendar's nine places, item index = NoticeLocation
    QSpinBox* upcomingDaysSpin = nullptr; // the days ahead the notice box lists, 0 for none
    QCheckBox* notifyCheck = nullptr;     // the day's notices as desktop notifications
    QComboBox* holidayRegionCombo = nullptr; // item data: the region code, "" for none
    QLabel* holidayCoverageLabel = nullptr;  // the years the region's data covers
    PlannerMonthView* monthView = nullptr;

    // Shows the notice options in effect.
    void showNoticeOptions(int upcomingDays, bool notify, const QString& region);
    QString holidayRegion() const;

private:
    void onHolidayRegionChanged();

    calendar::NoticeList& notices_;
};
