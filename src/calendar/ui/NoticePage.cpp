#include "NoticePage.h"

#include "CalendarPage.h"
#include "PlannerMonthView.h"
#include "calendar/HolidayCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

NoticePage::NoticePage(calendar::NoticeList& notices, QWidget* parent)
    : QWidget(parent), notices_(notices) {
    auto* layout = new QVBoxLayout(this);
    showNoticeCheck = new QCheckBox(tr("Display daily notice on desktop"), this);
    layout->addWidget(showNoticeCheck);
    auto* position = new QHBoxLayout;
    position->addWidget(new QLabel(tr("Notice position: "), this));
    positionCombo = new QComboBox(this);
    positionCombo->setObjectName(QStringLiteral("positionCombo"));
    positionCombo->addItems(ShownPositionNames());
    position->addWidget(positionCombo);
    position->addWidget(new QLabel(tr("of desktop"), this));
    position->addStretch();
    layout->addLayout(position);
    auto* ahead = new QHBoxLayout;
    ahead->addWidget(new QLabel(tr("List the notices due in the next"), this));
    upcomingDaysSpin = new QSpinBox(this);
    upcomingDaysSpin->setObjectName(QStringLiteral("upcomingDaysSpin"));
    upcomingDaysSpin->setRange(0, 60);
    ahead->addWidget(upcomingDaysSpin);
    ahead->addWidget(new QLabel(tr("days (0: none)"), this));
    ahead->addStretch();
    layout->addLayout(ahead);
    notifyCheck = new QCheckBox(tr("Send the day's notices to the desktop's notifications"), this);
    notifyCheck->setObjectName(QStringLiteral("notifyCheck"));
    layout->addWidget(notifyCheck);
    auto* region = new QHBoxLayout;
    region->addWidget(new QLabel(tr("Days off and make-up work days:"), this));
    holidayRegionCombo = new QComboBox(this);
    holidayRegionCombo->setObjectName(QStringLiteral("holidayRegionCombo"));
    holidayRegionCombo->addItem(tr("None"), QString());
    holidayRegionCombo->addItem(tr("China (CN)"), QStringLiteral("CN"));
    region->addWidget(holidayRegionCombo);
    holidayCoverageLabel = new QLabel(this);
    holidayCoverageLabel->setObjectName(QStringLiteral("holidayCoverageLabel"));
    region->addWidget(holidayCoverageLabel, 1);
    layout->addLayout(region);
    auto* hint = new QLabel(tr("Click a day to add a daily notice"), this);
    hint->setEnabled(false);
    layout->addWidget(hint);
    monthView = new PlannerMonthView(notices_, this);
    layout->addWidget(monthView, 1);
    connect(monthView, &PlannerMonthView::daySelected, this,
            [this](const QDate& date) { addNoticeForDay(date); });
    connect(holidayRegionCombo, &QComboBox::currentIndexChanged, this,
            [this] { onHolidayRegionChanged(); });
    showNoticeOptions(7, true, QStringLiteral("CN"));
}

void NoticePage::showNoticeOptions(int upcomingDays, bool notify, const QString& region) {
    upcomingDaysSpin->setValue(upcomingDays);
    notifyCheck->setChecked(notify);
    int index = holidayRegionCombo->findData(region);
    if (index < 0) {
        // A region of a hand-edited data file: offered as its code.
        holidayRegionCombo->addItem(region, region);
        index = holidayRegionCombo->count() - 1;
    }
    holidayRegionCombo->setCurrentIndex(index);
    onHolidayRegionChanged();
}

QString NoticePage::holidayRegion() const {
    return holidayRegionCombo->currentData().toString();
}

void NoticePage::onHolidayRegionChanged() {
    const QString region = holidayRegion();
    monthView->setHolidayRegion(region);
    if (region.isEmpty()) {
        holidayCoverageLabel->clear();
        return;
    }
    const QString years = calendar::ProgramHolidays()->CoveredYearsText(region);
    holidayCoverageLabel->setText(
        years.isEmpty() ? tr("No data for this region: nothing is marked.")
                        : tr("Marked for %1; other years are not marked.").arg(years));
}

void NoticePage::addNoticeForDay(const QDate& date) {
    const int added = notices_.AddNoticeForDay(date);
    if (monthView->selectedDate() != date) monthView->setDate(date);
    if (added >= 0)
        monthView->editItem(added);
    else
        monthView->refresh();
}
