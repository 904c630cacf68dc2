/*
 * Builds a modal confirmation dialog with a question icon beside two check boxes, both checked
 * when it is created, and OK and Cancel buttons. The check boxes are public members, so the code
 * that shows the dialog can read the user's choices after exec() returns.
 */
#include "grabber_ui/DeleteTaskDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

DeleteTaskDialog::DeleteTaskDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Confirm Delete "));
    setModal(true);

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    deletePicturesCheck = new QCheckBox(tr("Delete pictures downloaded "));
    deleteSettingsAndResultsCheck = new QCheckBox(tr("Delete task settings and searching results"));
    // Nothing else here sets the check boxes, so a later showing keeps whatever the user last
    // chose.
    deletePicturesCheck->setChecked(true);
    deleteSettingsAndResultsCheck->setChecked(true);

    auto* choices = new QVBoxLayout;
    choices->addWidget(new QLabel(tr("Are you sure you want to:")));
    choices->addSpacing(4);
    choices->addWidget(deletePicturesCheck);
    choices->addWidget(deleteSettingsAndResultsCheck);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(8);
    // Stretch factor 1 gives any extra width to the text column, while the icon keeps its 32 x 32
    // size.
    body->addLayout(choices, 1);

    okButton = new QPushButton(tr("OK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    // The button roles send OK through accepted() and Cancel through rejected(), so exec() returns
    // Accepted only for OK.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The width is at least 340 px and the height comes from the size hint; the user cannot resize
    // the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}
