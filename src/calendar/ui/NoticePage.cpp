#include "NoticePage.h"

#include "PlannerMonthView.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TNoticePage::TNoticePage(calendar::NoticeList& notices, QWidget* parent)
    : QWidget(parent), notices_(notices) {
    auto* layout = new QVBoxLayout(this);
    CheckBox2x = new QCheckBox(QStringLiteral("Display daily notice on desktop"), this);
    layout->addWidget(CheckBox2x);
    auto* hint = new QLabel(QStringLiteral("Click a day to add a daily notice"), this);
    hint->setEnabled(false);
    layout->addWidget(hint);
    PlannerMonthView1 = new TPlannerMonthView(notices_, this);
    layout->addWidget(PlannerMonthView1, 1);
    connect(PlannerMonthView1, &TPlannerMonthView::daySelect, this,
            [this](const QDate& date) { PlannerMonthView1DaySelect(date); });
}

void TNoticePage::PlannerMonthView1DaySelect(const QDate& date) {
    const int added = notices_.AddNoticeForDay(date);
    if (PlannerMonthView1->SelectedDate() != date) PlannerMonthView1->SetDate(date);
    if (added >= 0)
        PlannerMonthView1->EditItem(added);
    else
        PlannerMonthView1->Refresh();
}
