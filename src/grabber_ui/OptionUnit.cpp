/*
 * Provides a spin box that accepts any typed integer and clamps it when editing ends, and the
 * "Download Settings" dialog. The dialog copies the main window's settings into its controls on
 * every show. At OK it builds a new settings record, saves it through SaveSettings into the
 * registry store and password vault, and reloads the window's copy with LoadSettings. A typed
 * password that the vault did not keep is put back into the reloaded copy with a warning. Folder
 * choice goes through the replaceable ChooseFolder function.
 */
#include "grabber_ui/OptionUnit.h"

#include "grabber/GrabberTask.h"
#include "grabber/PasswordVault.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used both when no folder is stored and when OK finds the folder field blank.
QString DefaultDialogFolder() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("Pictures"));
}

// Chops a single trailing slash or backslash: "C:/Pics/" becomes "C:/Pics". The size check leaves
// a lone "/" as it is.
QString WithoutTrailingSeparator(QString path) {
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
    return path;
}

} // namespace

// Blank text is Intermediate so the box can be cleared and retyped. Text that is not a whole
// number is Invalid, so the key is refused. A number outside the range is Intermediate rather than
// Invalid: with range 1 to 10, typing "25" is allowed and clamped later by fixup.
QValidator::State TClampingSpinBox::validate(QString& text, int& pos) const {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return QValidator::Intermediate;
    bool ok = false;
    digits.toLongLong(&ok);
    if (!ok) return QValidator::Invalid;
    return QSpinBox::validate(text, pos) == QValidator::Acceptable ? QValidator::Acceptable
                                                                   : QValidator::Intermediate;
}

// Clamps a parsed number into the range, so "25" becomes "10" and "0" becomes "1". Text that does
// not parse, including digits too long for a 64-bit number, is replaced by the current value.
void TClampingSpinBox::fixup(QString& text) const {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    const qlonglong clamped = ok ? std::clamp<qlonglong>(n, minimum(), maximum()) : value();
    text = QString::number(clamped);
}

// While the text is only Intermediate, value() still holds the last acceptable number. Commit
// clamps the text through fixup and sets it, so typing "25" and pressing OK gives 10 rather than
// the old value.
void TClampingSpinBox::Commit() {
    QString text = cleanText();
    int pos = 0;
    if (validate(text, pos) != QValidator::Acceptable) fixup(text);
    setValue(text.toInt());
}

TOptionForm::TOptionForm(grabber::DownloadSettings& settings, platform::RegistryStore& store,
                         grabber::PasswordVault& vault, QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), vault_(vault) {
    setWindowTitle(QStringLiteral("Download Settings"));
    setModal(true);

    auto* header = new QLabel(QStringLiteral(
        "<b>Download Settings</b><br>Input the download parameter then press \"OK\" button to "
        "save."));
    header->setObjectName(QStringLiteral("Header"));

    Edit1 = new QLineEdit;
    Button1 = new QPushButton(QStringLiteral("..."));
    Button1->setToolTip(QStringLiteral("Select Folder"));
    Button1->setFixedWidth(32);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit1);
    folderRow->addWidget(Button1);

    // Range 1 to 10 with 3 as the starting value. FormShow uses the same 3 when the stored value
    // cannot be parsed.
    SpinEdit1 = new TClampingSpinBox;
    SpinEdit1->setRange(1, 10);
    SpinEdit1->setValue(3);
    SpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);

    SpinEdit2 = new TClampingSpinBox;
    SpinEdit2->setRange(1, 10);
    SpinEdit2->setValue(4);
    SpinEdit2->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    SpinEdit2->setToolTip(QStringLiteral("How many pages of a level load at the same time"));
    // The checkbox is stored as the string "1" or "0" in PagesInBrowser.
    CheckBox1 = new QCheckBox(QStringLiteral("Load pages in the browser"));
    CheckBox1->setToolTip(QStringLiteral(
        "Every page goes through the embedded browser, one at a time, as for a manual logon"));

    auto* general = new QFormLayout;
    general->addRow(QStringLiteral("Download Folder:"), folderRow);
    general->addRow(QStringLiteral("Download Threads Number:"), SpinEdit1);
    general->addRow(QStringLiteral("Pages Loaded at Once:"), SpinEdit2);
    general->addRow(QString(), CheckBox1);

    Edit2 = new QLineEdit;
    Edit3 = new QLineEdit;
    auto* proxy = new QGroupBox(QStringLiteral("Download Proxy"));
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->addRow(QStringLiteral("Proxy Server:"), Edit2);
    proxyForm->addRow(QStringLiteral("Proxy Port:"), Edit3);

    Edit4 = new QLineEdit;
    Edit5 = new QLineEdit;
    Edit5->setEchoMode(QLineEdit::Password);
    auto* auth = new QGroupBox(QStringLiteral("Authentication "));
    auto* authForm = new QFormLayout(auth);
    authForm->addRow(QStringLiteral("Username:"), Edit4);
    authForm->addRow(QStringLiteral("Password:"), Edit5);

    Button4 = new QPushButton(QStringLiteral("OK"));
    Button4->setDefault(true);
    Button5 = new QPushButton(QStringLiteral("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Button4, QDialogButtonBox::AcceptRole);
    buttons->addButton(Button5, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(general);
    layout->addWidget(proxy);
    layout->addWidget(auth);
    layout->addWidget(buttons);

    // The default picker opens a directory-only dialog. Tests can swap it, and Button1Click also
    // accepts it being empty.
    ChooseFolder = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(
            owner, QStringLiteral("Please select download directory:"), QString(),
            QFileDialog::ShowDirsOnly);
    };

    connect(Button1, &QPushButton::clicked, this, &TOptionForm::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TOptionForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TOptionForm::Button5Click);
}

// Reloading the controls on every show discards edits left from a visit that ended with Cancel.
void TOptionForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// A blank stored folder shows the default Pictures folder. Spin box values outside 1 to 10 are
// clamped by QSpinBox::setValue.
void TOptionForm::FormShow() {
    Edit1->setText(settings_.DownFolder.isEmpty() ? DefaultDialogFolder() : settings_.DownFolder);
    try {
        SpinEdit1->setValue(grabber::ParseInt32(settings_.DownloadThread));
    } catch (const grabber::ConvertError& e) {
        // A damaged stored value must not lock the user out of the dialog that repairs it.
        SpinEdit1->setValue(3);
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
    SpinEdit2->setValue(settings_.PagesAtOnceNumber());
    CheckBox1->setChecked(settings_.PagesInBrowser == QStringLiteral("1"));
    Edit2->setText(settings_.ProxyServer);
    Edit3->setText(settings_.ProxyPort);
    Edit4->setText(settings_.AuthName);
    Edit5->setText(settings_.AuthPass);
}

// An empty result, whether cancelled or with no picker set, leaves the field unchanged.
void TOptionForm::Button1Click() {
    const QString folder = ChooseFolder ? ChooseFolder(this) : QString();
    if (!folder.isEmpty()) Edit1->setText(WithoutTrailingSeparator(folder));
}

// The spin boxes are committed first so numbers still being typed are used. The values go into a
// copy, so settings_ stays as it was if saving throws and the dialog stays open.
void TOptionForm::Button4Click() {
    SpinEdit1->Commit();
    SpinEdit2->Commit();
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText(DefaultDialogFolder());
    grabber::DownloadSettings next = settings_;
    next.DownFolder = Edit1->text();
    next.DownloadThread = QString::number(SpinEdit1->value());
    next.PagesAtOnce = QString::number(SpinEdit2->value());
    next.PagesInBrowser = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    next.ProxyServer = Edit2->text();
    next.ProxyPort = Edit3->text();
    next.AuthName = Edit4->text();
    next.AuthPass = Edit5->text();

    bool kept = false;
    try {
        // A false result with a non-empty typed password leads to the key ring warning below.
        kept = grabber::SaveSettings(store_, vault_, next);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    // The typed password is kept before the reload, because LoadSettings replaces settings_ with
    // what the store and vault return.
    const QString typedPassword = next.AuthPass;
    settings_ = grabber::LoadSettings(store_, vault_);
    if (!kept && !typedPassword.isEmpty()) {
        // Used for this run only: the session's copy keeps what was typed.
        settings_.AuthPass = typedPassword;
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("The password could not be saved in the key ring. %1\nIt will be used "
                           "until the program closes and must be typed again at the next start.")
                .arg(vault_.LastError()));
    }
    // The dialog closes only after the save; Cancel rejects without touching settings_.
    accept();
}

void TOptionForm::Button5Click() {
    reject();
}
