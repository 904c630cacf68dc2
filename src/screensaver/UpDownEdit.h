#pragma once
#include <QLineEdit>
#include <QWidget>

class QToolButton;

// An edit field with an up-down control beside it. The field takes any text; the arrows (and the
// Up and Down keys in the field) move a position within min ... max by the increment and write
// it into the field, starting from the field's number when it holds one.
class TUpDownEdit : public QWidget {
    Q_OBJECT
public:
    TUpDownEdit(int min, int max, int increment, QWidget* parent = nullptr);
    QLineEdit* Edit() const { return edit_; }
    QString Text() const { return edit_->text(); }
    // Shows value in the field; the position is value clamped to the range.
    void SetValue(int value);
    int Position() const { return position_; }
    void StepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    int min_, max_, increment_, position_;
};
