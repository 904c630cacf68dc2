#include "UpDownEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDownEdit::TUpDownEdit(int min, int max, int increment, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new QToolButton(this)),
      down_(new QToolButton(this)), min_(min), max_(max), increment_(increment), position_(min) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit_);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setArrowType(b == up_ ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    row->addStretch();
    edit_->setFixedWidth(56);
    edit_->installEventFilter(this);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
    SetValue(min);
}

void TUpDownEdit::SetValue(int value) {
    position_ = std::clamp(value, min_, max_);
    edit_->setText(QString::number(value));
}

void TUpDownEdit::StepBy(int steps) {
    bool ok = false;
    const int typed = edit_->text().trimmed().toInt(&ok);
    const int from = ok ? std::clamp(typed, min_, max_) : position_;
    position_ = std::clamp(from + steps * increment_, min_, max_);
    edit_->setText(QString::number(position_));
}

bool TUpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
