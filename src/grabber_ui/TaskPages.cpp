#include "grabber_ui/TaskPages.h"

#include "grabber_ui/OptionUnit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <tuple>

using grabber::TaskChoice;
using grabber::TaskFormValues;

namespace {

QLabel* Description(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(24);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
    return label;
}

TClampingSpinBox* Spin(int minimum, int maximum, int value) {
    auto* spin = new TClampingSpinBox;
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    spin->setMinimumWidth(72);
    return spin;
}

// A line of text, a control and more text, as "The starting page and [9] level(s).".
QHBoxLayout* Sentence(QWidget* before, QWidget* control, const QString& after) {
    auto* row = new QHBoxLayout;
    row->addWidget(before);
    row->addWidget(control);
    row->addWidget(new QLabel(after));
    row->addStretch(1);
    return row;
}

QWidget* Page(QLayout* layout) {
    auto* page = new QWidget;
    page->setLayout(layout);
    return page;
}

} // namespace

void CentreOnScreen(QWidget* dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

TTaskPages::Texts WizardTexts() {
    return {QStringLiteral("The advanced customization options lets you can do more things. For "
                           "example: You can search and download pictures about dogs via search "
                           "engine."),
            QStringLiteral("Note: Morvane - Pictures Downloader estimates the size of picture "
                           "before downloading, so there maybe has offset.")};
}

TTaskPages::Texts SettingsTexts() {
    return {QStringLiteral("The advanced customization options lets you can do more things. For "
                           "example: You can download hundreds of thousands pictures about dogs on "
                           "the internet."),
            QStringLiteral("Note: Tessaly estimates the size of picture before downloading, so "
                           "there maybe has offset.")};
}

TTaskPages::TTaskPages(const Texts& texts, QObject* parent) : QObject(parent) {
    CreateTypePage(texts);
    CreateGeneralPage();
    CreateLinksPage();
    CreateSizePage(texts);
}

void TTaskPages::CreateTypePage(const Texts& texts) {
    RadioButton1 = new QRadioButton(QStringLiteral("Normal Task"));
    RadioButton2 = new QRadioButton(QStringLiteral("Advanced Task"));
    RadioButton3 = new QRadioButton(QStringLiteral("Quick Task"));
    RadioButton1->setChecked(true);
    IEAddress1 = new QComboBox;
    IEAddress1->setEditable(true);
    IEAddress1->setInsertPolicy(QComboBox::NoInsert);
    IEAddress1->setMinimumWidth(360);

    auto* layout = new QVBoxLayout;
    layout->addWidget(RadioButton1);
    layout->addWidget(
        Description(QStringLiteral("Download the pictures within one site or some related sites")));
    layout->addSpacing(8);
    layout->addWidget(RadioButton2);
    layout->addWidget(Description(texts.advancedDescription));
    layout->addSpacing(8);
    layout->addWidget(RadioButton3);
    layout->addWidget(Description(QStringLiteral(
        "Input the start URL, and quick start the grabber task by using the default grabber "
        "settings.")));
    auto* address = new QHBoxLayout;
    address->addSpacing(24);
    address->addWidget(IEAddress1, 1);
    layout->addLayout(address);
    layout->addStretch(1);
    TypePage = Page(layout);
}

void TTaskPages::CreateGeneralPage() {
    Adv1 = new QLineEdit;
    Adv2 = new QLineEdit;
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Task name:"), Adv1);
    top->addRow(QStringLiteral("Starting  address:"), Adv2);

    Label01 = new QLabel(QStringLiteral("String must be included in searching URL:"));
    Adv3 = new QLineEdit;
    Label02 = new QLabel(QStringLiteral("String must be included in downloading URL:"));
    Adv4 = new QLineEdit;
    Adv5 = new QCheckBox(QStringLiteral("Grab Picture URL from links"));
    Label03 = new QLabel(QStringLiteral("Get Picture URL from links from sub-string"));
    Adv6 = new QLineEdit;
    Label04 = new QLabel(QStringLiteral("to "));
    Adv7 = new QLineEdit;
    adv8 = new QCheckBox(QStringLiteral("Manual login required"));

    auto* links = new QGroupBox;
    auto* linksLayout = new QVBoxLayout(links);
    linksLayout->addWidget(Adv5);
    auto* substring = new QHBoxLayout;
    substring->addWidget(Label03);
    substring->addWidget(Adv6, 1);
    substring->addWidget(Label04);
    substring->addWidget(Adv7, 1);
    linksLayout->addLayout(substring);

    Panel1 = new QWidget;
    auto* advanced = new QVBoxLayout(Panel1);
    advanced->setContentsMargins(0, 8, 0, 0);
    advanced->addWidget(Label01);
    advanced->addWidget(Adv3);
    advanced->addWidget(Label02);
    advanced->addWidget(Adv4);
    advanced->addWidget(links);
    advanced->addWidget(adv8);

    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addWidget(Panel1);
    layout->addStretch(1);
    GeneralPage = Page(layout);
}

void TTaskPages::CreateLinksPage() {
    SpinEdit01 = Spin(0, grabber::kMaxLevels, 9);
    auto* followed = new QGroupBox(QStringLiteral("Followed Links:"));
    followed->setLayout(Sentence(new QLabel(QStringLiteral("The starting page and")), SpinEdit01,
                                 QStringLiteral("level(s).")));

    RadioButton01 = new QRadioButton(QStringLiteral("AnyWhere"));
    RadioButton02 = new QRadioButton(QStringLiteral("Within current site"));
    RadioButton03 = new QRadioButton(QStringLiteral("Directory and sub-directories"));
    RadioButton04 = new QRadioButton(QStringLiteral("Within current directory"));
    RadioButton02->setChecked(true);
    auto* location = new QGroupBox(QStringLiteral("Page Location:"));
    auto* locationLayout = new QVBoxLayout(location);
    for (QRadioButton* b : {RadioButton01, RadioButton02, RadioButton03, RadioButton04})
        locationLayout->addWidget(b);

    SpinEdit02 = Spin(0, grabber::kMaxIdleSeconds, 10);
    auto* interval = new QGroupBox(QStringLiteral("Interval:"));
    interval->setLayout(Sentence(new QLabel(QStringLiteral("Skip the web page if idle for")),
                                 SpinEdit02, QStringLiteral("seconds.")));

    auto* layout = new QVBoxLayout;
    layout->addWidget(followed);
    layout->addWidget(location);
    layout->addWidget(interval);
    layout->addStretch(1);
    LinksPage = Page(layout);
}

void TTaskPages::CreateSizePage(const Texts& texts) {
    auto* note = new QLabel(texts.sizeNote);
    note->setWordWrap(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Size larger than "));
    SizeLarge = Spin(0, 1 << 20, 0);
    CheckBox2 = new QCheckBox(QStringLiteral("Size smaller than "));
    SizeSmall = Spin(0, 1 << 20, 0);
    CheckBox3 = new QCheckBox(QStringLiteral("Width larger than "));
    WidthLarge = Spin(0, grabber::kMaxPixels, 0);
    CheckBox4 = new QCheckBox(QStringLiteral("Height larger than "));
    HeightLarge = Spin(0, grabber::kMaxPixels, 0);

    auto* group = new QGroupBox(QStringLiteral("Only download the picture ...."));
    auto* grid = new QGridLayout(group);
    const std::tuple<QCheckBox*, TClampingSpinBox*, QString> rows[] = {
        {CheckBox3, WidthLarge, QStringLiteral("Pixers (estimate)")},
        {CheckBox4, HeightLarge, QStringLiteral("Pixers (estimate)")},
        {CheckBox1, SizeLarge, QStringLiteral("kb")},
        {CheckBox2, SizeSmall, QStringLiteral("kb")}};
    int row = 0;
    for (const auto& [check, spin, unit] : rows) {
        auto* label = new QLabel(unit);
        grid->addWidget(check, row, 0);
        grid->addWidget(spin, row, 1);
        grid->addWidget(label, row, 2);
        // The kilobyte bounds are carried in the record but not offered: nothing applies them.
        if (check == CheckBox1 || check == CheckBox2)
            for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(spin),
                               static_cast<QWidget*>(label)})
                w->hide();
        ++row;
    }
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout;
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addStretch(1);
    SizePage = Page(layout);
}

TaskChoice TTaskPages::Choice() const {
    if (RadioButton1->isChecked()) return TaskChoice::Normal;
    if (RadioButton2->isChecked()) return TaskChoice::Advanced;
    return TaskChoice::Quick;
}

void TTaskPages::CommitNumbers() {
    for (TClampingSpinBox* spin :
         {SpinEdit01, SpinEdit02, SizeLarge, SizeSmall, WidthLarge, HeightLarge})
        spin->Commit();
}

bool TTaskPages::FillTask(grabber::GrabberTask& task, const QString& downFolder,
                          grabber::FolderRule rule, QWidget* owner) {
    CommitNumbers();
    grabber::GrabberTask filled = task;
    try {
        grabber::FillTask(Values(), filled, downFolder, rule);
    } catch (const std::exception& e) {
        QMessageBox::critical(owner, owner->windowTitle(), QString::fromUtf8(e.what()));
        return false;
    }
    task = filled;
    return true;
}

TaskFormValues TTaskPages::Values() const {
    TaskFormValues v;
    v.type = Choice();
    v.quickAddress = IEAddress1->currentText();
    v.name = Adv1->text();
    v.address = Adv2->text();
    v.searchMustInclude = Adv3->text();
    v.downloadMustInclude = Adv4->text();
    v.grabFromLinks = Adv5->isChecked();
    v.linkFrom = Adv6->text();
    v.linkTo = Adv7->text();
    v.manualLogin = adv8->isChecked();
    v.levels = SpinEdit01->value();
    const QRadioButton* locations[] = {RadioButton01, RadioButton02, RadioButton03, RadioButton04};
    v.pageLocation = -1;
    for (int i = 0; i < 4; ++i)
        if (locations[i]->isChecked()) v.pageLocation = i;
    v.idleSeconds = SpinEdit02->value();
    v.sizeLargerOn = CheckBox1->isChecked();
    v.sizeLarger = SizeLarge->value();
    v.sizeSmallerOn = CheckBox2->isChecked();
    v.sizeSmaller = SizeSmall->value();
    v.widthOn = CheckBox3->isChecked();
    v.width = WidthLarge->value();
    v.heightOn = CheckBox4->isChecked();
    v.height = HeightLarge->value();
    return v;
}

void TTaskPages::SetValues(const TaskFormValues& v) {
    QRadioButton* types[] = {RadioButton1, RadioButton2, RadioButton3};
    types[int(v.type)]->setChecked(true);
    IEAddress1->setEditText(v.quickAddress);
    Adv1->setText(v.name);
    Adv2->setText(v.address);
    Adv3->setText(v.searchMustInclude);
    Adv4->setText(v.downloadMustInclude);
    Adv5->setChecked(v.grabFromLinks);
    Adv6->setText(v.linkFrom);
    Adv7->setText(v.linkTo);
    adv8->setChecked(v.manualLogin);
    SpinEdit01->setValue(v.levels);
    QRadioButton* locations[] = {RadioButton01, RadioButton02, RadioButton03, RadioButton04};
    if (v.pageLocation >= 0 && v.pageLocation < 4) locations[v.pageLocation]->setChecked(true);
    SpinEdit02->setValue(v.idleSeconds);
    CheckBox1->setChecked(v.sizeLargerOn);
    SizeLarge->setValue(v.sizeLarger);
    CheckBox2->setChecked(v.sizeSmallerOn);
    SizeSmall->setValue(v.sizeSmaller);
    CheckBox3->setChecked(v.widthOn);
    WidthLarge->setValue(v.width);
    CheckBox4->setChecked(v.heightOn);
    HeightLarge->setValue(v.height);
}

void TTaskPages::SetAdvancedEnabled(bool enabled) {
    Panel1->setEnabled(enabled);
}
