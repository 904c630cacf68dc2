/*
 * Tests DownloadSettingsDialog together with LoadSettings, a file-backed store and a password
 * vault. Fixture::Form loads settings into the fixture's DownloadSettings, builds the dialog on
 * that object and calls showSettings to fill the fields. saveAndClose writes the store and the
 * vault and updates that same object, which the tests then read. RefusingVault reads nothing and
 * accepts only an empty password, so the tests can cover what happens when storing a password
 * fails.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloadSettingsDialog.h"
#include "grabber_ui/DownloaderWindow.h"
#include "modal_watcher.h"
#include "platform/RegistryStore.h"
#include "sandbox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace grabber;

namespace {

class RefusingVault : public PasswordVault {
public:
    std::optional<QString> Read() override { return std::nullopt; }
    // Only an empty password is accepted, so clearing a password succeeds while storing a real one
    // fails.
    bool Write(const QString& p) override { return p.isEmpty(); }
    QString LastError() const override { return "No key ring is available."; }
};

struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    DownloadSettings settings;
    ModalWatcher messages;

    // Settings are reloaded from the store on every call, and the dialog is given the fixture's
    // object, which the tests read back after saving.
    std::unique_ptr<DownloadSettingsDialog> Form(PasswordVault& v) {
        settings = LoadSettings(store, v);
        auto form = std::make_unique<DownloadSettingsDialog>(settings, store, v);
        form->showSettings();
        return form;
    }
};

} // namespace

TEST(DownloadSettingsDialog, ShowsTheStoredValuesAndStoresTheTypedOnes) {
    Fixture f;
    // The trailing backslash is stored on purpose: the field shows the folder without it.
    f.store.WriteString(kSettingsKey, "DownFolder", "/data/pics\\");
    f.store.WriteString(kSettingsKey, "DownloadThread", "5");
    f.store.WriteString(kSettingsKey, "ProxyServer", "proxy.test");
    auto form = f.Form(f.vault);
    EXPECT_EQ(form->windowTitle(), "Download Settings");
    EXPECT_EQ(form->downloadFolderBox->text(), "/data/pics");
    EXPECT_EQ(form->downloadThreadsSpin->value(), 5);
    EXPECT_EQ(form->proxyServerBox->text(), "proxy.test");
    EXPECT_EQ(form->passwordBox->echoMode(), QLineEdit::Password);

    form->downloadFolderBox->setText("/new/place/");
    form->proxyPortBox->setText("8080");
    form->userNameBox->setText("me");
    form->passwordBox->setText("pa55");
    form->downloadThreadsSpin->selectAll();
    QTest::keyClicks(form->downloadThreadsSpin, "50"); // clamped to 10 when editing ends
    // These start at 4 and unchecked because the store holds no value for them.
    EXPECT_EQ(form->pagesAtOnceSpin->value(), 4);
    EXPECT_FALSE(form->pagesInBrowserCheck->isChecked());
    form->pagesAtOnceSpin->setValue(2);
    form->pagesInBrowserCheck->setChecked(true);
    form->saveAndClose();

    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "10");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PagesAtOnce"), "2");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PagesInBrowser"), "1");
    // The store keeps the text exactly as typed, while the loaded settings drop the trailing
    // separator.
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), "/new/place/");
    EXPECT_EQ(f.settings.DownFolder, "/new/place"); // read back with the separator rule
    EXPECT_EQ(f.settings.AuthPass, "pa55");
    EXPECT_EQ(f.vault.Read(), "pa55");
    // The password goes to the vault and never to the store.
    EXPECT_FALSE(f.store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(DownloadSettingsDialog, BlankFolderCancelAndFolderButton) {
    Fixture f;
    auto form = f.Form(f.vault);
    form->folderChooser = [](QWidget*) { return QStringLiteral("/chosen/folder/"); };
    form->chooseDownloadFolder();
    // The chooser's trailing slash is removed before the path is shown.
    EXPECT_EQ(form->downloadFolderBox->text(), "/chosen/folder");
    form->folderChooser = [](QWidget*) { return QString(); }; // cancelled: unchanged
    form->chooseDownloadFolder();
    EXPECT_EQ(form->downloadFolderBox->text(), "/chosen/folder");

    // Cancelling writes nothing, so the settings key is still absent.
    form->cancel();
    EXPECT_FALSE(f.store.KeyExists(kSettingsKey));

    form->showSettings();
    // A folder of blanks is replaced on save by the Pictures folder under home, both in the field
    // and in the store.
    form->downloadFolderBox->setText("   ");
    form->saveAndClose();
    EXPECT_EQ(form->downloadFolderBox->text(), f.box.Home() + "/Pictures");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), f.box.Home() + "/Pictures");
}

TEST(DownloadSettingsDialog, NonNumericThreadCountIsReportedAndRepairable) {
    Fixture f;
    f.store.WriteString(kSettingsKey, "DownloadThread", "many");
    auto form = f.Form(f.vault);
    // The bad value is reported once while loading, and the spin box falls back to 3, which saving
    // then writes back.
    ASSERT_EQ(f.messages.Texts(), QStringList{"'many' is not a valid integer value"});
    EXPECT_EQ(form->downloadThreadsSpin->value(), 3);
    form->saveAndClose();
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "3");
}

TEST(DownloadSettingsDialog, RefusedStoreKeepsTheDialogOpen) {
    Fixture f;
    f.box.WriteFile("blocker", "x");
    // "blocker" is a file, so the store's path below it cannot be created and every write fails.
    platform::FileRegistryStore blocked(f.box.Path("blocker/registry.ini"));
    DownloadSettings settings = LoadSettings(blocked, f.vault);
    DownloadSettingsDialog form(settings, blocked, f.vault);
    form.showSettings();
    form.show();
    form.proxyServerBox->setText("changed");
    form.saveAndClose();
    EXPECT_TRUE(form.isVisible());
    // A failed store write leaves the settings object untouched, and the dialog stays open.
    EXPECT_EQ(settings.ProxyServer, "");
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("blocker")) << f.messages.Texts()[0].toStdString();
}

TEST(DownloadSettingsDialog, WithoutAKeyRingThePasswordLastsForThisRunOnly) {
    Fixture f;
    RefusingVault vault;
    auto form = f.Form(vault);
    form->passwordBox->setText("only-now");
    form->saveAndClose();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The password is kept in memory for this run only.
    EXPECT_EQ(f.settings.AuthPass, "only-now");
    EXPECT_FALSE(f.store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_FALSE(TestSandbox::ReadFile(f.store.DefaultPath()).contains("only-now"));
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("could not be saved in the key ring"));
    // The warning names the failure without repeating the password.
    EXPECT_FALSE(f.messages.Texts()[0].contains("only-now"));

    // No password, nothing to warn about.
    f.messages.Clear();
    // An empty password is accepted by RefusingVault, so saving shows no warning.
    form->showSettings();
    form->passwordBox->clear();
    form->saveAndClose();
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(DownloadSettingsDialog, OpensFromTheFileMenuAndUpdatesTheMainWindow) {
    Fixture f;
    DownloaderWindow main(f.store, f.vault);
    // The trigger below blocks while the dialog runs, so the timer fires inside it to fill in the
    // dialog and press OK.
    QTimer::singleShot(50, [&] {
        DownloadSettingsDialog* form = main.options();
        form->proxyServerBox->setText("proxy.menu");
        form->okButton->click();
    });
    main.downloadSettingsAction->trigger();
    EXPECT_EQ(main.Settings.ProxyServer, "proxy.menu");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "ProxyServer"), "proxy.menu");
    main.close();
}
