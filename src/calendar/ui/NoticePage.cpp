#include "NoticePage.h"

#include "PlannerMonthView.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

NoticePage::NoticePage(calendar::NoticeList& notices, QWidget* parent)
    : QWidget(parent), notices_(notices) {
    auto* layout = new QVBoxLayout(this);
    showNoticeCheck = new QCheckBox(QStringLiteral("Display daily notice on desktop"), this);
    layout->addWidget(showNoticeCheck);
    auto* hint = new QLabel(QStringLiteral("Click a day to add a daily notice"), this);
    hint->setEnabled(false);
    layout->addWidget(hint);
    monthView = new PlannerMonthView(notices_, this);
    layout->addWidget(monthView, 1);
    connect(monthView, &PlannerMonthView::daySelected, this,
            [this](const QDate& date) { addNoticeForDay(date); });
}

void NoticePage::addNoticeForDay(const QDate& date) {
    const int added = notices_.AddNoticeForDay(date);
    if (monthView->selectedDate() != date) monthView->setDate(date);
    if (added >= 0)
        monthView->editItem(added);
    else
        monthView->refresh();
}
