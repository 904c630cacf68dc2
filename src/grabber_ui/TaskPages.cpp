/*
 * Builds the four task pages (type, general, links and size) as parentless widgets that the dialog
 * using them places. It also translates between their controls and a TaskFormValues record.
 * TaskPages is a QObject that only holds pointers to the controls; the widgets belong to whichever
 * layout adopts each page. values() and setValues() are the only bridge between the controls and
 * the record. fillTask commits the spin boxes, fills a copy of the task and replaces the caller's
 * task only on success. Two text sets, which differ in the advanced description and the size note,
 * let different dialogs share the same pages.
 */
#include "grabber_ui/TaskPages.h"

#include "grabber_ui/ClampingSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

// Grey, indented help text under a radio button. The indent of 24 matches the spacing in front of
// the Quick address box, so the two line up.
QLabel* Description(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setIndent(24);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
    return label;
}

// Builds a spin box with range and start value. CorrectToNearestValue makes typed text outside the
// range settle on the nearer bound rather than go back to the last valid value.
ClampingSpinBox* Spin(int minimum, int maximum, int value) {
    auto* spin = new ClampingSpinBox;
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

// The page gets no parent here; it gets one when a dialog puts it into its own layout.
QWidget* Page(QLayout* layout) {
    auto* page = new QWidget;
    page->setLayout(layout);
    return page;
}

} // namespace

// When there is no primary screen the dialog is not moved. For example, an available area of
// 1920×1040 has its centre at (960,520); a 560×440 dialog's rect centre is (279,219), so the
// dialog goes to (681,301).
void CentreOnScreen(QWidget* dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

TaskPages::Texts WizardTexts() {
    return {QCoreApplication::translate(
                "TaskPages", "The advanced customization options lets you can do more things. For "
                             "example: You can search and download pictures about dogs via search "
                             "engine."),
            QCoreApplication::translate(
                "TaskPages", "Note: Morvane - Pictures Downloader estimates the size of picture "
                             "before downloading, so there maybe has offset.")};
}

TaskPages::Texts SettingsTexts() {
    return {QCoreApplication::translate(
                "TaskPages",
                "The advanced customization options lets you can do more things. For "
                "example: You can download hundreds of thousands pictures about dogs on "
                "the internet."),
            QCoreApplication::translate(
                "TaskPages", "Note: Tessaly estimates the size of picture before downloading, so "
                             "there maybe has offset.")};
}

// The pages are built in the order the wizard shows them. The texts only affect the type page and
// the size page.
TaskPages::TaskPages(const Texts& texts, QObject* parent) : QObject(parent) {
    createTypePage(texts);
    createGeneralPage();
    createLinksPage();
    createSizePage(texts);
}

void TaskPages::createTypePage(const Texts& texts) {
    normalTaskRadio = new QRadioButton(tr("Normal Task"));
    advancedTaskRadio = new QRadioButton(tr("Advanced Task"));
    quickTaskRadio = new QRadioButton(tr("Quick Task"));
    // The three radio buttons end up with the same parent once the layout is placed on the page,
    // which makes them exclusive; Normal is the default choice.
    normalTaskRadio->setChecked(true);
    quickAddressBox = new QComboBox;
    quickAddressBox->setEditable(true);
    // NoInsert keeps the list of addresses fixed: an address typed and confirmed with Enter stays
    // only as the edit text.
    quickAddressBox->setInsertPolicy(QComboBox::NoInsert);
    quickAddressBox->setMinimumWidth(360);

    auto* layout = new QVBoxLayout;
    layout->addWidget(normalTaskRadio);
    layout->addWidget(
        Description(tr("Download the pictures within one site or some related sites")));
    layout->addSpacing(8);
    layout->addWidget(advancedTaskRadio);
    layout->addWidget(Description(texts.advancedDescription));
    layout->addSpacing(8);
    layout->addWidget(quickTaskRadio);
    layout->addWidget(Description(
        tr("Input the start URL, and quick start the grabber task by using the default grabber "
           "settings.")));
    auto* address = new QHBoxLayout;
    address->addSpacing(24);
    address->addWidget(quickAddressBox, 1);
    layout->addLayout(address);
    layout->addStretch(1);
    typePage = Page(layout);
}

void TaskPages::createGeneralPage() {
    taskNameBox = new QLineEdit;
    startAddressBox = new QLineEdit;
    auto* top = new QFormLayout;
    top->addRow(tr("Task name:"), taskNameBox);
    top->addRow(tr("Starting  address:"), startAddressBox);

    searchMustIncludeLabel = new QLabel(tr("String must be included in searching URL:"));
    searchMustIncludeBox = new QLineEdit;
    downloadMustIncludeLabel = new QLabel(tr("String must be included in downloading URL:"));
    downloadMustIncludeBox = new QLineEdit;
    grabFromLinksCheck = new QCheckBox(tr("Grab Picture URL from links"));
    linkFromLabel = new QLabel(tr("Get Picture URL from links from sub-string"));
    linkFromBox = new QLineEdit;
    linkToLabel = new QLabel(tr("to "));
    linkToBox = new QLineEdit;
    manualLoginCheck = new QCheckBox(tr("Manual login required"));

    auto* links = new QGroupBox;
    auto* linksLayout = new QVBoxLayout(links);
    linksLayout->addWidget(grabFromLinksCheck);
    auto* substring = new QHBoxLayout;
    substring->addWidget(linkFromLabel);
    substring->addWidget(linkFromBox, 1);
    substring->addWidget(linkToLabel);
    substring->addWidget(linkToBox, 1);
    linksLayout->addLayout(substring);

    // The advanced controls sit in one widget, so setAdvancedEnabled turns them on or off
    // together. The task name and start address above stay editable for every task type.
    advancedGroup = new QWidget;
    auto* advanced = new QVBoxLayout(advancedGroup);
    advanced->setContentsMargins(0, 8, 0, 0);
    advanced->addWidget(searchMustIncludeLabel);
    advanced->addWidget(searchMustIncludeBox);
    advanced->addWidget(downloadMustIncludeLabel);
    advanced->addWidget(downloadMustIncludeBox);
    advanced->addWidget(links);
    advanced->addWidget(manualLoginCheck);

    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addWidget(advancedGroup);
    layout->addStretch(1);
    generalPage = Page(layout);
}

void TaskPages::createLinksPage() {
    // Link depth runs from 0 to kMaxLevels and starts at 9.
    levelsSpin = Spin(0, grabber::kMaxLevels, 9);
    auto* followed = new QGroupBox(tr("Followed Links:"));
    followed->setLayout(
        Sentence(new QLabel(tr("The starting page and")), levelsSpin, tr("level(s).")));

    anywhereRadio = new QRadioButton(tr("AnyWhere"));
    withinSiteRadio = new QRadioButton(tr("Within current site"));
    directoryTreeRadio = new QRadioButton(tr("Directory and sub-directories"));
    withinDirectoryRadio = new QRadioButton(tr("Within current directory"));
    withinSiteRadio->setChecked(true);
    auto* location = new QGroupBox(tr("Page Location:"));
    auto* locationLayout = new QVBoxLayout(location);
    // The order of the four radio buttons is the pageLocation index that values() and setValues()
    // use, from 0 for AnyWhere to 3 for Within current directory.
    for (QRadioButton* b :
         {anywhereRadio, withinSiteRadio, directoryTreeRadio, withinDirectoryRadio})
        locationLayout->addWidget(b);

    idleSecondsSpin = Spin(0, grabber::kMaxIdleSeconds, 10);
    auto* interval = new QGroupBox(tr("Interval:"));
    interval->setLayout(
        Sentence(new QLabel(tr("Skip the web page if idle for")), idleSecondsSpin, tr("seconds.")));

    auto* layout = new QVBoxLayout;
    layout->addWidget(followed);
    layout->addWidget(location);
    layout->addWidget(interval);
    layout->addStretch(1);
    linksPage = Page(layout);
}

void TaskPages::createSizePage(const Texts& texts) {
    auto* note = new QLabel(texts.sizeNote);
    note->setWordWrap(true);

    minSizeCheck = new QCheckBox(tr("Size larger than "));
    // 1 << 20 sets the kilobyte bounds to 0 through 1048576.
    minSizeSpin = Spin(0, 1 << 20, 0);
    maxSizeCheck = new QCheckBox(tr("Size smaller than "));
    maxSizeSpin = Spin(0, 1 << 20, 0);
    minWidthCheck = new QCheckBox(tr("Width larger than "));
    minWidthSpin = Spin(0, grabber::kMaxPixels, 0);
    minHeightCheck = new QCheckBox(tr("Height larger than "));
    minHeightSpin = Spin(0, grabber::kMaxPixels, 0);

    auto* group = new QGroupBox(tr("Only download the picture ...."));
    auto* grid = new QGridLayout(group);
    // Each row is a check box, its spin box and a unit label. Width and height come first and stay
    // visible; the two kilobyte rows follow and are hidden below.
    const std::tuple<QCheckBox*, ClampingSpinBox*, QString> rows[] = {
        {minWidthCheck, minWidthSpin, tr("Pixers (estimate)")},
        {minHeightCheck, minHeightSpin, tr("Pixers (estimate)")},
        {minSizeCheck, minSizeSpin, tr("kb")},
        {maxSizeCheck, maxSizeSpin, tr("kb")}};
    int row = 0;
    for (const auto& [check, spin, unit] : rows) {
        auto* label = new QLabel(unit);
        grid->addWidget(check, row, 0);
        grid->addWidget(spin, row, 1);
        grid->addWidget(label, row, 2);
        // The kilobyte bounds are carried in the record but not offered: nothing applies them.
        if (check == minSizeCheck || check == maxSizeCheck)
            for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(spin),
                               static_cast<QWidget*>(label)})
                w->hide();
        ++row;
    }
    // The empty fourth column takes up the spare width, so the rows stay packed to the left.
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout;
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addStretch(1);
    sizePage = Page(layout);
}

// Quick is the fallback, so when neither of the first two buttons is checked the choice reads as
// Quick.
TaskChoice TaskPages::choice() const {
    if (normalTaskRadio->isChecked()) return TaskChoice::Normal;
    if (advancedTaskRadio->isChecked()) return TaskChoice::Advanced;
    return TaskChoice::Quick;
}

// Runs every spin box's commit, hidden ones included, before values() reads them.
void TaskPages::commitNumbers() {
    for (ClampingSpinBox* spin :
         {levelsSpin, idleSecondsSpin, minSizeSpin, maxSizeSpin, minWidthSpin, minHeightSpin})
        spin->commit();
}

bool TaskPages::fillTask(grabber::GrabberTask& task, const QString& downFolder,
                         grabber::FolderRule rule, QWidget* owner) {
    commitNumbers();
    // A copy is filled, so a FillTask that throws leaves the caller's task exactly as it was.
    grabber::GrabberTask filled = task;
    try {
        grabber::FillTask(values(), filled, downFolder, rule);
    } catch (const std::exception& e) {
        // owner gives both the parent and the title of the error box, so owner must not be null.
        QMessageBox::critical(owner, owner->windowTitle(), QString::fromUtf8(e.what()));
        return false;
    }
    task = filled;
    return true;
}

TaskFormValues TaskPages::values() const {
    TaskFormValues v;
    v.type = choice();
    v.quickAddress = quickAddressBox->currentText();
    v.name = taskNameBox->text();
    v.address = startAddressBox->text();
    v.searchMustInclude = searchMustIncludeBox->text();
    v.downloadMustInclude = downloadMustIncludeBox->text();
    v.grabFromLinks = grabFromLinksCheck->isChecked();
    v.linkFrom = linkFromBox->text();
    v.linkTo = linkToBox->text();
    v.manualLogin = manualLoginCheck->isChecked();
    v.levels = levelsSpin->value();
    const QRadioButton* locations[] = {anywhereRadio, withinSiteRadio, directoryTreeRadio,
                                       withinDirectoryRadio};
    // When no location button is checked, -1 is left; setValues ignores -1 and any other index
    // outside 0 to 3.
    v.pageLocation = -1;
    for (int i = 0; i < 4; ++i)
        if (locations[i]->isChecked()) v.pageLocation = i;
    v.idleSeconds = idleSecondsSpin->value();
    v.sizeLargerOn = minSizeCheck->isChecked();
    v.sizeLarger = minSizeSpin->value();
    v.sizeSmallerOn = maxSizeCheck->isChecked();
    v.sizeSmaller = maxSizeSpin->value();
    v.widthOn = minWidthCheck->isChecked();
    v.width = minWidthSpin->value();
    v.heightOn = minHeightCheck->isChecked();
    v.height = minHeightSpin->value();
    return v;
}

void TaskPages::setValues(const TaskFormValues& v) {
    QRadioButton* types[] = {normalTaskRadio, advancedTaskRadio, quickTaskRadio};
    // This indexing needs TaskChoice to hold Normal, Advanced and Quick as 0, 1 and 2, in the same
    // order as the array.
    types[int(v.type)]->setChecked(true);
    quickAddressBox->setEditText(v.quickAddress);
    taskNameBox->setText(v.name);
    startAddressBox->setText(v.address);
    searchMustIncludeBox->setText(v.searchMustInclude);
    downloadMustIncludeBox->setText(v.downloadMustInclude);
    grabFromLinksCheck->setChecked(v.grabFromLinks);
    linkFromBox->setText(v.linkFrom);
    linkToBox->setText(v.linkTo);
    manualLoginCheck->setChecked(v.manualLogin);
    levelsSpin->setValue(v.levels);
    QRadioButton* locations[] = {anywhereRadio, withinSiteRadio, directoryTreeRadio,
                                 withinDirectoryRadio};
    // When the index is outside 0 to 3, the location button checked earlier stays checked.
    if (v.pageLocation >= 0 && v.pageLocation < 4) locations[v.pageLocation]->setChecked(true);
    idleSecondsSpin->setValue(v.idleSeconds);
    minSizeCheck->setChecked(v.sizeLargerOn);
    minSizeSpin->setValue(v.sizeLarger);
    maxSizeCheck->setChecked(v.sizeSmallerOn);
    maxSizeSpin->setValue(v.sizeSmaller);
    minWidthCheck->setChecked(v.widthOn);
    minWidthSpin->setValue(v.width);
    minHeightCheck->setChecked(v.heightOn);
    minHeightSpin->setValue(v.height);
}

void TaskPages::setAdvancedEnabled(bool enabled) {
    // Disabling the group also disables every control inside it, so the advanced fields cannot be
    // edited, but their values are still read by values().
    advancedGroup->setEnabled(enabled);
}
