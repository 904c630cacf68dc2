/*
 * Edits a DownloadSettings object held by reference. Each time the dialog is shown, showEvent
 * refills every field from that object, so edits from a cancelled visit are dropped. OK builds a
 * new settings value from the fields and stores it through SaveSettings with the registry store
 * and password vault. It then reloads the referenced settings from them. A failed save shows the
 * error and leaves the dialog open. A password that the vault did not keep still stays in memory
 * for the session.
 */
#include "grabber_ui/DownloadSettingsDialog.h"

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

// This is the fallback folder, "Pictures" under the program's folder, used when no folder is
// stored or the box is left blank.
QString DefaultDialogFolder() {
    return platform::JoinPath(platform::ProgramDir(), QStringLiteral("Pictures"));
}

// Removes one trailing slash or backslash, so "D:/Pics/" becomes "D:/Pics". A one-character path
// such as "/" is left as it is.
QString WithoutTrailingSeparator(QString path) {
    if (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
    return path;
}

} // namespace

// Only references are kept, so settings, store and vault must outlive the dialog.
DownloadSettingsDialog::DownloadSettingsDialog(grabber::DownloadSettings& settings,
                                               platform::RegistryStore& store,
                                               grabber::PasswordVault& vault, QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), vault_(vault) {
    setWindowTitle(tr("Download Settings"));
    setModal(true);

    auto* header = new QLabel(
        tr("<b>Download Settings</b><br>Input the download parameter then press \"OK\" button to "
           "save."));
    header->setObjectName(QStringLiteral("Header"));

    downloadFolderBox = new QLineEdit;
    chooseFolderButton = new QPushButton(QStringLiteral("..."));
    chooseFolderButton->setToolTip(tr("Select Folder"));
    chooseFolderButton->setFixedWidth(32);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(downloadFolderBox);
    folderRow->addWidget(chooseFolderButton);

    // The range is 1 to 10. CorrectToNearestValue snaps an out-of-range entry to the nearest
    // bound, so 15 becomes 10. The value 3 holds only until showSettings runs.
    downloadThreadsSpin = new ClampingSpinBox;
    downloadThreadsSpin->setRange(1, 10);
    downloadThreadsSpin->setValue(3);
    downloadThreadsSpin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);

    // Same range and correction as the thread count, with 4 shown until showSettings replaces it.
    pagesAtOnceSpin = new ClampingSpinBox;
    pagesAtOnceSpin->setRange(1, 10);
    pagesAtOnceSpin->setValue(4);
    pagesAtOnceSpin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    pagesAtOnceSpin->setToolTip(tr("How many pages of a level load at the same time"));
    pagesInBrowserCheck = new QCheckBox(tr("Load pages in the browser"));
    pagesInBrowserCheck->setToolTip(
        tr("Every page goes through the embedded browser, one at a time, as for a manual logon"));

    auto* general = new QFormLayout;
    general->addRow(tr("Download Folder:"), folderRow);
    general->addRow(tr("Download Threads Number:"), downloadThreadsSpin);
    general->addRow(tr("Pages Loaded at Once:"), pagesAtOnceSpin);
    general->addRow(QString(), pagesInBrowserCheck);

    proxyServerBox = new QLineEdit;
    proxyPortBox = new QLineEdit;
    auto* proxy = new QGroupBox(tr("Download Proxy"));
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->addRow(tr("Proxy Server:"), proxyServerBox);
    proxyForm->addRow(tr("Proxy Port:"), proxyPortBox);

    userNameBox = new QLineEdit;
    passwordBox = new QLineEdit;
    passwordBox->setEchoMode(QLineEdit::Password);
    auto* auth = new QGroupBox(tr("Authentication "));
    auto* authForm = new QFormLayout(auth);
    authForm->addRow(tr("Username:"), userNameBox);
    authForm->addRow(tr("Password:"), passwordBox);

    okButton = new QPushButton(tr("OK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(okButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(general);
    layout->addWidget(proxy);
    layout->addWidget(auth);
    layout->addWidget(buttons);

    // The default chooser opens a directory-only picker. It returns an empty string on cancel,
    // which chooseDownloadFolder ignores.
    folderChooser = [](QWidget* owner) {
        return QFileDialog::getExistingDirectory(owner, tr("Please select download directory:"),
                                                 QString(), QFileDialog::ShowDirsOnly);
    };

    connect(chooseFolderButton, &QPushButton::clicked, this,
            &DownloadSettingsDialog::chooseDownloadFolder);
    // OK is wired to clicked rather than to the button box's accepted(), so saveAndClose decides
    // whether the dialog closes.
    connect(okButton, &QPushButton::clicked, this, &DownloadSettingsDialog::saveAndClose);
    connect(cancelButton, &QPushButton::clicked, this, &DownloadSettingsDialog::cancel);
}

// The fields are refilled before the base class shows the dialog, so the user always sees the
// stored values first.
void DownloadSettingsDialog::showEvent(QShowEvent* event) {
    showSettings();
    QDialog::showEvent(event);
}

void DownloadSettingsDialog::showSettings() {
    // An empty stored folder is shown as the default folder rather than as a blank box.
    downloadFolderBox->setText(settings_.DownFolder.isEmpty() ? DefaultDialogFolder()
                                                              : settings_.DownFolder);
    try {
        // DownloadThread is stored as text. Here it is parsed and then clamped by the spin box
        // into 1..10, so "25" shows 10.
        downloadThreadsSpin->setValue(grabber::ParseInt32(settings_.DownloadThread));
    } catch (const grabber::ConvertError& e) {
        // A damaged stored value must not lock the user out of the dialog that repairs it.
        downloadThreadsSpin->setValue(3);
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
    // The spin box clamps this value into 1..10 as well.
    pagesAtOnceSpin->setValue(settings_.PagesAtOnceNumber());
    // Only the exact text "1" turns the option on; any other stored text leaves it off.
    pagesInBrowserCheck->setChecked(settings_.PagesInBrowser == QStringLiteral("1"));
    proxyServerBox->setText(settings_.ProxyServer);
    proxyPortBox->setText(settings_.ProxyPort);
    userNameBox->setText(settings_.AuthName);
    passwordBox->setText(settings_.AuthPass);
}

void DownloadSettingsDialog::chooseDownloadFolder() {
    // With no chooser set, the result is empty and the folder box is left unchanged.
    const QString folder = folderChooser ? folderChooser(this) : QString();
    if (!folder.isEmpty()) downloadFolderBox->setText(WithoutTrailingSeparator(folder));
}

void DownloadSettingsDialog::saveAndClose() {
    downloadThreadsSpin->commit();
    pagesAtOnceSpin->commit();
    // A blank or whitespace-only folder is replaced by the default in the box itself, so the value
    // saved is the one shown.
    if (downloadFolderBox->text().trimmed().isEmpty())
        downloadFolderBox->setText(DefaultDialogFolder());
    // Starting from a copy carries over any fields this dialog does not edit. settings_ stays
    // untouched until the save succeeds.
    grabber::DownloadSettings next = settings_;
    next.DownFolder = downloadFolderBox->text();
    next.DownloadThread = QString::number(downloadThreadsSpin->value());
    next.PagesAtOnce = QString::number(pagesAtOnceSpin->value());
    next.PagesInBrowser =
        pagesInBrowserCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    next.ProxyServer = proxyServerBox->text();
    next.ProxyPort = proxyPortBox->text();
    next.AuthName = userNameBox->text();
    next.AuthPass = passwordBox->text();

    bool kept = false;
    try {
        kept = grabber::SaveSettings(store_, vault_, next);
    } catch (const std::exception& e) {
        // After any exception the dialog stays open with the typed values, and settings_ is
        // unchanged.
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    // The typed password is copied first, because LoadSettings replaces settings_ with what the
    // store and vault hold. If the vault did not keep the password, that reload does not include
    // it.
    const QString typedPassword = next.AuthPass;
    settings_ = grabber::LoadSettings(store_, vault_);
    // An empty password gives no warning, even when kept is false.
    if (!kept && !typedPassword.isEmpty()) {
        // Used for this run only: the session's copy keeps what was typed.
        settings_.AuthPass = typedPassword;
        QMessageBox::warning(
            this, windowTitle(),
            tr("The password could not be saved in the key ring. %1\nIt will be used "
               "until the program closes and must be typed again at the next start.")
                .arg(vault_.LastError()));
    }
    // This line is reached only when SaveSettings did not throw.
    accept();
}

// Rejecting discards nothing stored; the next showEvent refills the fields from settings_.
void DownloadSettingsDialog::cancel() {
    reject();
}
