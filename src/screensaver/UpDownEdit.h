#pragma once
#include <QLineEdit>
#include <QWidget>

class QToolButton;

// An edit field with an up-down control beside it. The field takes any text; the arrows (and the
// Up and Down keys in the field) move a position within min ... max by the increment and write
// it into the field, starting from the field's number when it holds one.
class UpDownEdit : public QWidget {
    Q_OBJECT
public:
    UpDownEdit(int min, int max, int increment, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return lineEdit_; }
    QString text() const { return lineEdit_->text(); }
    // Shows value in the field; the position is value clamped to the range.
    void setValue(int value);
    int position() const { return position_; }
    void stepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* lineEdit_;
    QToolButton* upButton_;
    QToolButton* downButton_;
    int min_, max_, increment_, position_;
};
