#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

// "Confirm Delete ": what deleting a task removes. Created once, so the two choices stay as the
// user last left them.
class DeleteTaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteTaskDialog(QWidget* parent = nullptr);

    QCheckBox* deletePicturesCheck;
    QCheckBox* deleteSettingsAndResultsCheck;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
