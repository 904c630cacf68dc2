#pragma once
#include "grabber/DownloadSettings.h"
#include "grabber_ui/ClampingSpinBox.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace platform {
class RegistryStore;
}
namespace grabber {
class PasswordVault;
}

// "Download Settings": edits the downloader's settings and stores them at OK.
class DownloadSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // settings is the main window's copy: OK stores the dialog's values into it and into store
    // and vault, then reads them back.
    DownloadSettingsDialog(grabber::DownloadSettings& settings, platform::RegistryStore& store,
                           grabber::PasswordVault& vault, QWidget* parent = nullptr);

    QLineEdit* downloadFolderBox;
    ClampingSpinBox* downloadThreadsSpin;
    ClampingSpinBox* pagesAtOnceSpin;
    QCheckBox* pagesInBrowserCheck;
    QLineEdit* proxyServerBox;
    QLineEdit* proxyPortBox;
    QLineEdit* userNameBox;
    QLineEdit* passwordBox;
    QPushButton* chooseFolderButton; // "..." beside the folder
    QPushButton* okButton;
    QPushButton* cancelButton;

    // Chooses a folder; empty when the user cancels. Replaceable for tests.
    std::function<QString(QWidget*)> folderChooser;

    void showSettings();
    void chooseDownloadFolder();
    void saveAndClose();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    grabber::DownloadSettings& settings_;
    platform::RegistryStore& store_;
    grabber::PasswordVault& vault_;
};
