/*
 * Builds the daily notice page: a show check box, a position list with the shown position names, a
 * greyed hint, and a month view that edits the shared notice list. A click or Enter on a day in
 * the month view goes to addNoticeForDay, which asks the list for a new notice and then opens it
 * for typing.
 */
#include "NoticePage.h"

#include "CalendarPage.h"
#include "PlannerMonthView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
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
    auto* hint = new QLabel(tr("Click a day to add a daily notice"), this);
    hint->setEnabled(false);
    layout->addWidget(hint);
    monthView = new PlannerMonthView(notices_, this);
    layout->addWidget(monthView, 1);
    connect(monthView, &PlannerMonthView::daySelected, this,
            [this](const QDate& date) { addNoticeForDay(date); });
}

void NoticePage::addNoticeForDay(const QDate& date) {
    // A negative result means nothing was added. The view is then only refreshed, so its marks and
    // item list match the list again.
    const int added = notices_.AddNoticeForDay(date);
    // The month is changed only when needed, because setDate rebuilds the marks and the item list.
    if (monthView->selectedDate() != date) monthView->setDate(date);
    if (added >= 0)
        monthView->editItem(added);
    else
        monthView->refresh();
}
