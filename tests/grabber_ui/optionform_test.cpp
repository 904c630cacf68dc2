/*
 * Tests TOptionForm, the download settings dialog, against a file-backed store and a vault for the
 * proxy password. Fixture::Form loads settings from the store first and hands that same
 * DownloadSettings object to the dialog, so tests can check both the store and the in-memory
 * settings after OK (Button4Click). FormShow fills the editors from the settings and is called
 * again to reset them before another round. The password is written only to the vault. When the
 * vault refuses it, the password stays in memory for the run and a warning is shown.
 */
#include "grabber/PasswordVault.h"
#include "grabber_ui/DownloaderWindow.h"
#include "grabber_ui/OptionUnit.h"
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

// Reads nothing, accepts only an empty password and always reports the same error, which mimics a
// system without a key ring.
class RefusingVault : public PasswordVault {
public:
    std::optional<QString> Read() override { return std::nullopt; }
    bool Write(const QString& p) override { return p.isEmpty(); }
    QString LastError() const override { return "No key ring is available."; }
};

struct Fixture {
    TestSandbox box;
    platform::FileRegistryStore store;
    MemoryVault vault;
    DownloadSettings settings;
    ModalWatcher messages;

    // Settings are reloaded on every call, so the dialog starts from the store's current contents.
    std::unique_ptr<TOptionForm> Form(PasswordVault& v) {
        settings = LoadSettings(store, v);
        auto form = std::make_unique<TOptionForm>(settings, store, v);
        form->FormShow();
        return form;
    }
};

} // namespace

TEST(OptionForm, ShowsTheStoredValuesAndStoresTheTypedOnes) {
    Fixture f;
    f.store.WriteString(kSettingsKey, "DownFolder", "/data/pics\\");
    f.store.WriteString(kSettingsKey, "DownloadThread", "5");
    f.store.WriteString(kSettingsKey, "ProxyServer", "proxy.test");
    auto form = f.Form(f.vault);
    EXPECT_EQ(form->windowTitle(), "Download Settings");
    // The trailing backslash stored in DownFolder is removed for display.
    EXPECT_EQ(form->Edit1->text(), "/data/pics");
    EXPECT_EQ(form->SpinEdit1->value(), 5);
    EXPECT_EQ(form->Edit2->text(), "proxy.test");
    EXPECT_EQ(form->Edit5->echoMode(), QLineEdit::Password);

    form->Edit1->setText("/new/place/");
    form->Edit3->setText("8080");
    form->Edit4->setText("me");
    form->Edit5->setText("pa55");
    form->SpinEdit1->selectAll();
    // Typing replaces the selected value; a value above the range is clamped to 10.
    QTest::keyClicks(form->SpinEdit1, "50"); // clamped to 10 when editing ends
    // Pages at once defaults to 4 and the browser check box defaults to off.
    EXPECT_EQ(form->SpinEdit2->value(), 4);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    form->SpinEdit2->setValue(2);
    form->CheckBox1->setChecked(true);
    form->Button4Click();

    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "10");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PagesAtOnce"), "2");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "PagesInBrowser"), "1");
    // The store keeps the folder exactly as typed, trailing slash included.
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), "/new/place/");
    EXPECT_EQ(f.settings.DownFolder, "/new/place"); // read back with the separator rule
    EXPECT_EQ(f.settings.AuthPass, "pa55");
    EXPECT_EQ(f.vault.Read(), "pa55");
    // The password reached the vault, and no AuthPass key was written to the store.
    EXPECT_FALSE(f.store.ReadString(kSettingsKey, "AuthPass").has_value());
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(OptionForm, BlankFolderCancelAndFolderButton) {
    Fixture f;
    auto form = f.Form(f.vault);
    // The chooser is replaced so no native dialog opens; the returned path loses its trailing
    // slash in the edit box.
    form->ChooseFolder = [](QWidget*) { return QStringLiteral("/chosen/folder/"); };
    form->Button1Click();
    EXPECT_EQ(form->Edit1->text(), "/chosen/folder");
    form->ChooseFolder = [](QWidget*) { return QString(); }; // cancelled: unchanged
    form->Button1Click();
    EXPECT_EQ(form->Edit1->text(), "/chosen/folder");

    // Cancel writes nothing, so the settings key is still absent.
    form->Button5Click();
    EXPECT_FALSE(f.store.KeyExists(kSettingsKey));

    form->FormShow();
    // A folder of only spaces counts as blank and falls back to the Pictures folder under home,
    // both in the box and in the store.
    form->Edit1->setText("   ");
    form->Button4Click();
    EXPECT_EQ(form->Edit1->text(), f.box.Home() + "/Pictures");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownFolder"), f.box.Home() + "/Pictures");
}

TEST(OptionForm, NonNumericThreadCountIsReportedAndRepairable) {
    Fixture f;
    // A non-numeric thread count is reported once while loading, shown as 3, and OK stores 3 in
    // its place.
    f.store.WriteString(kSettingsKey, "DownloadThread", "many");
    auto form = f.Form(f.vault);
    ASSERT_EQ(f.messages.Texts(), QStringList{"'many' is not a valid integer value"});
    EXPECT_EQ(form->SpinEdit1->value(), 3);
    form->Button4Click();
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "DownloadThread"), "3");
}

TEST(OptionForm, RefusedStoreKeepsTheDialogOpen) {
    Fixture f;
    // A regular file named blocker makes the store's folder path unusable, so saving fails.
    f.box.WriteFile("blocker", "x");
    platform::FileRegistryStore blocked(f.box.Path("blocker/registry.ini"));
    DownloadSettings settings = LoadSettings(blocked, f.vault);
    TOptionForm form(settings, blocked, f.vault);
    form.FormShow();
    form.show();
    form.Edit2->setText("changed");
    form.Button4Click();
    // The dialog stays open and the in-memory settings keep their old proxy. The single message
    // names the path that failed.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(settings.ProxyServer, "");
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("blocker")) << f.messages.Texts()[0].toStdString();
}

TEST(OptionForm, WithoutAKeyRingThePasswordLastsForThisRunOnly) {
    Fixture f;
    RefusingVault vault;
    auto form = f.Form(vault);
    form->Edit5->setText("only-now");
    form->Button4Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(f.settings.AuthPass, "only-now");
    EXPECT_FALSE(f.store.ReadString(kSettingsKey, "AuthPass").has_value());
    // The password is looked for in the raw store file as well as under the key.
    EXPECT_FALSE(TestSandbox::ReadFile(f.store.DefaultPath()).contains("only-now"));
    ASSERT_EQ(f.messages.Texts().size(), 1);
    EXPECT_TRUE(f.messages.Texts()[0].contains("could not be saved in the key ring"));
    // The warning does not repeat the password.
    EXPECT_FALSE(f.messages.Texts()[0].contains("only-now"));

    // No password, nothing to warn about.
    f.messages.Clear();
    form->FormShow();
    form->Edit5->clear();
    form->Button4Click();
    // An empty password is accepted by this vault, so no warning appears.
    EXPECT_TRUE(f.messages.Texts().isEmpty());
}

TEST(OptionForm, OpensFromTheFileMenuAndUpdatesTheMainWindow) {
    Fixture f;
    DownloaderWindow main(f.store, f.vault);
    // The timer fires inside the modal loop that trigger starts, fills the dialog and clicks OK;
    // trigger returns only after the dialog closes.
    QTimer::singleShot(50, [&] {
        TOptionForm* form = main.Options();
        form->Edit2->setText("proxy.menu");
        form->Button4->click();
    });
    main.downloadSettingsAction->trigger();
    EXPECT_EQ(main.Settings.ProxyServer, "proxy.menu");
    EXPECT_EQ(f.store.ReadString(kSettingsKey, "ProxyServer"), "proxy.menu");
    main.close();
}
