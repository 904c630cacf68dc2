/*
 * Builds a modal confirmation dialog with a question icon, two check boxes that are checked when
 * it is created, and OK and Cancel buttons. Its texts are fixed literals and are not passed
 * through tr(). Callers read CheckBox2 and CheckBox1 after exec() returns.
 */
#include "grabber_ui/DeleteTaskUnit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDeleteTaskForm::TDeleteTaskForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Confirm Delete "));
    setModal(true);

    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    CheckBox2 = new QCheckBox(QStringLiteral("Delete pictures downloaded "));
    CheckBox1 = new QCheckBox(QStringLiteral("Delete task settings and searching results"));
    // These two calls are the only place the boxes are set, so later showings keep the user's last
    // choices.
    CheckBox2->setChecked(true);
    CheckBox1->setChecked(true);

    auto* choices = new QVBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Are you sure you want to:")));
    choices->addSpacing(4);
    // CheckBox2 is placed above CheckBox1, so the on-screen order does not follow the numbering.
    choices->addWidget(CheckBox2);
    choices->addWidget(CheckBox1);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(8);
    body->addLayout(choices, 1);

    OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox;
    // AcceptRole and RejectRole make exec() return Accepted for OK and Rejected for Cancel.
    buttons->addButton(OKButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The height comes from the size hint and the width is at least 340 px; the dialog cannot be
    // resized.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}
