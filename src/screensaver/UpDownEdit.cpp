/*
 * A numeric line edit with up and down arrow buttons and arrow keys that step its value by
 * increment within min ... max. position_ holds the last clamped value and stands in when the text
 * cannot be read as a number.
 */
#include "UpDownEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDownEdit::UpDownEdit(int min, int max, int increment, QWidget* parent)
    : QWidget(parent), lineEdit_(new QLineEdit(this)), upButton_(new QToolButton(this)),
      downButton_(new QToolButton(this)), min_(min), max_(max), increment_(increment),
      position_(min) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(lineEdit_);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (QToolButton* b : {upButton_, downButton_}) {
        b->setArrowType(b == upButton_ ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // The buttons take no focus, so typing stays in the line edit; auto-repeat steps again and
        // again while a button is held.
        b->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    row->addStretch();
    lineEdit_->setFixedWidth(56);
    lineEdit_->installEventFilter(this);
    connect(upButton_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(downButton_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    setValue(min);
}

void UpDownEdit::setValue(int value) {
    position_ = std::clamp(value, min_, max_);
    lineEdit_->setText(QString::number(value));
}

void UpDownEdit::stepBy(int steps) {
    bool ok = false;
    const int typed = lineEdit_->text().trimmed().toInt(&ok);
    // Example: min 0, max 100, increment 5: typed "98" stepped up gives 100; typed "abc" with
    // position_ 20 stepped down gives 15.
    const int from = ok ? std::clamp(typed, min_, max_) : position_;
    position_ = std::clamp(from + steps * increment_, min_, max_);
    lineEdit_->setText(QString::number(position_));
}

bool UpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Consumed, so the line edit never sees these keys.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
