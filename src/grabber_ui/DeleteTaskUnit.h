#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

// "Confirm Delete ": what deleting a task removes. Created once, so the two choices stay as the
// user last left them.
class TDeleteTaskForm : public QDialog {
    Q_OBJECT
public:
    explicit TDeleteTaskForm(QWidget* parent = nullptr);

    QCheckBox* CheckBox2; // Delete pictures downloaded
    QCheckBox* CheckBox1; // Delete task settings and searching results
    QPushButton* OKButton;
    QPushButton* CancelButton;
};
