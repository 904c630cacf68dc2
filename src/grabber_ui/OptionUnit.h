#pragma once
#include "grabber/DownloadSettings.h"

#include <QDialog>
#include <QSpinBox>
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

// A spin box that lets any number be typed and clamps it to its range when editing ends, rather
// than refusing the keys that leave the range.
class TClampingSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    // Takes the typed text as it stands (clamped), as when the box loses focus.
    void Commit();
};

// "Download Settings": edits the downloader's settings and stores them at OK.
class TOptionForm : public QDialog {
    Q_OBJECT
public:
    // settings is the main window's copy: OK stores the dialog's values into it and into store
    // and vault, then reads them back.
    TOptionForm(grabber::DownloadSettings& settings, platform::RegistryStore& store,
                grabber::PasswordVault& vault, QWidget* parent = nullptr);

    QLineEdit* Edit1; // Download Folder
    TClampingSpinBox* SpinEdit1;
    TClampingSpinBox* SpinEdit2; // Pages Loaded at Once
    QCheckBox* CheckBox1;        // Load pages in the browser
    QLineEdit* Edit2;            // Proxy Server
    QLineEdit* Edit3;            // Proxy Port
    QLineEdit* Edit4;            // Username
    QLineEdit* Edit5;            // Password
    QPushButton* Button1;        // "..."
    QPushButton* Button4;        // OK
    QPushButton* Button5;        // Cancel

    // Chooses a folder; empty when the user cancels. Replaceable for tests.
    std::function<QString(QWidget*)> ChooseFolder;

    void FormShow();
    void Button1Click();
    void Button4Click();
    void Button5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    grabber::DownloadSettings& settings_;
    platform::RegistryStore& store_;
    grabber::PasswordVault& vault_;
};
