/*
 * Builds the screen saver's three-page settings dialog and moves settings between it and
 * settings.ini in the main program's folder. The constructor builds the pages and then calls
 * loadStoredSettings, which fills the style list and shows the stored values through showSettings.
 * edits() reads the widgets back, leaving three edit fields as text for WriteSaverSettings to
 * convert or reject. The background picture and frame colour live in background_ and frameColor_,
 * not in a widget. Folder, file and colour pickers are called through choosers_. OK, Cancel and
 * Default lead to saveAndClose, cancel and restoreDefaults.
 */
#include "SaverSettingsDialog.h"

#include "SaverMessages.h"
#include "TransitionStyleNames.h"
#include "UpDownEdit.h"
#include "transitions/TransitionStyles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Marked for translation here; tr translates it when the file chooser opens.
const char* const kBackgroundFilter =
    QT_TRANSLATE_NOOP("SaverSettingsDialog", "All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;"
                                             "JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");

// Each real picker returns an empty string or nullopt when the user cancels.
SaverSettingsDialog::Choosers RealChoosers() {
    SaverSettingsDialog::Choosers c;
    c.folder = [](QWidget* parent, const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    };
    c.file = [](QWidget* parent, const QString& caption, const QString& filter) {
        QFileDialog dialog(parent, caption, QString(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Only the first selected file is used.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    c.colour = [](QWidget* parent, std::optional<QRgb> preset) -> std::optional<QRgb> {
        QColorDialog dialog(parent);
        // The picker starts from the current frame colour when its text could be read.
        if (preset) dialog.setCurrentColor(QColor(*preset));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // The colour comes back with full alpha; ColorToText masks alpha off.
        return dialog.currentColor().rgb();
    };
    return c;
}

QCheckBox* Check(const QString& text, QWidget* parent) {
    return new QCheckBox(text, parent);
}

// Shows the message itself when the folder is missing, so callers just stop on nullopt.
std::optional<QString> MainDirOrMessage() {
    platform::FileRegistryStore registry;
    const std::optional<QString> dir = FindMainProgramDir(registry);
    if (!dir) ShowSaverMessage(NoMainProgramDirMessage());
    return dir;
}

} // namespace

SaverSettingsDialog::SaverSettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), choosers_(RealChoosers()) {
    setObjectName(QStringLiteral("SaverSettingsDialog"));
    setWindowTitle(tr("Morvane Settings"));
    auto* layout = new QVBoxLayout(this);
    pageTabs = new QTabWidget(this);
    pageTabs->addTab(buildTransitionPage(), tr("Transition"));
    pageTabs->addTab(buildLayoutPage(), tr("Layout"));
    pageTabs->addTab(buildImagesPage(), tr("Images"));
    layout->addWidget(pageTabs);
    auto* buttons = new QHBoxLayout;
    defaultsButton = new QPushButton(tr("Default"), this);
    okButton = new QPushButton(tr("OK"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    okButton->setDefault(true);
    buttons->addWidget(defaultsButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // The dialog takes the layout's size hint as a fixed size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(okButton, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(defaultsButton, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    // Must come after the pages are built, because it fills and sets the widgets created above.
    loadStoredSettings();
    // Centred on the desktop.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* SaverSettingsDialog::buildTransitionPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(tr("Style:"), page));
    styleCombo = new QComboBox(page);
    styleCombo->setMaxVisibleItems(20);
    styleRow->addWidget(styleCombo, 1);
    styleNumberLabel = new QLabel(page);
    styleNumberLabel->setMinimumWidth(60);
    styleRow->addWidget(styleNumberLabel);
    v->addLayout(styleRow);
    // Keeps the "[ #n ]" label in step with the chosen style.
    connect(styleCombo, &QComboBox::currentIndexChanged, this, [this] { showStyleNumber(); });

    auto* styleChangeBox = new QGroupBox(tr(" Auto Style Change "), page);
    auto* a = new QHBoxLayout(styleChangeBox);
    styleChangeGroup = new QButtonGroup(this);
    const QString names[] = {tr("Sequential"), tr("Random"), tr("Disabled")};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(names[i], styleChangeBox);
        // Button ids 0, 1 and 2 are the stored styleChange values, so checkedId() gives the number
        // to save.
        styleChangeGroup->addButton(r, i);
        a->addWidget(r);
    }
    v->addWidget(styleChangeBox);

    auto* progress = new QGroupBox(tr(" Progress Control "), page);
    auto* form = new QFormLayout(progress);
    progressStepEdit = new UpDownEdit(1, 25, 1, progress);
    progressDelayEdit = new UpDownEdit(5, 1000, 5, progress);
    form->addRow(tr("Step (%):"), progressStepEdit);
    form->addRow(tr("Interval (ms):"), progressDelayEdit);
    exactTimingCheck = Check(tr("Preserve exact timing"), progress);
    threadedCheck = Check(tr("Use separate threads"), progress);
    form->addRow(exactTimingCheck);
    form->addRow(threadedCheck);
    v->addWidget(progress);
    v->addStretch();
    return page;
}

QWidget* SaverSettingsDialog::buildLayoutPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* placement = new QGroupBox(tr(" Image Placement "), page);
    auto* p = new QVBoxLayout(placement);
    centerCheck = Check(tr("Center"), placement);
    stretchCheck = Check(tr("Stretch / Shrink"), placement);
    proportionalCheck = Check(tr("Preserve aspect ratio"), placement);
    for (QCheckBox* c : {centerCheck, stretchCheck, proportionalCheck})
        p->addWidget(c);
    v->addWidget(placement);

    auto* background = new QGroupBox(tr(" Background "), page);
    auto* b = new QGridLayout(background);
    b->addWidget(new QLabel(tr("Mode:"), background), 0, 0);
    backgroundModeCombo = new QComboBox(background);
    // Item indexes 0 to 3 are the stored backgroundMode values.
    backgroundModeCombo->addItems({tr("None"), tr("Tile"), tr("Stretch"), tr("Center")});
    b->addWidget(backgroundModeCombo, 0, 1);
    changeBackgroundButton = new QPushButton(tr("Change Background..."), background);
    b->addWidget(changeBackgroundButton, 0, 2);
    backgroundLabel = new QLabel(background);
    backgroundLabel->setMinimumWidth(320);
    // The fixed 320-pixel width matches the eliding width used in showBackground.
    backgroundLabel->setMaximumWidth(320);
    b->addWidget(backgroundLabel, 1, 0, 1, 3);
    v->addWidget(background);
    connect(changeBackgroundButton, &QPushButton::clicked, this, [this] { chooseBackground(); });

    auto* frame = new QGroupBox(tr(" Frame "), page);
    auto* f = new QHBoxLayout(frame);
    f->addWidget(new QLabel(tr("Width:"), frame));
    frameWidthEdit = new UpDownEdit(0, 10, 1, frame);
    f->addWidget(frameWidthEdit);
    f->addStretch();
    frameColorLabel = new QLabel(frame);
    frameColorLabel->setFixedSize(22, 22);
    frameColorLabel->setFrameShape(QFrame::Box);
    f->addWidget(frameColorLabel);
    changeFrameColorButton = new QPushButton(tr("Change Color..."), frame);
    f->addWidget(changeFrameColorButton);
    v->addWidget(frame);
    v->addStretch();
    connect(changeFrameColorButton, &QPushButton::clicked, this, [this] { chooseFrameColor(); });
    return page;
}

QWidget* SaverSettingsDialog::buildImagesPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* images = new QGroupBox(tr("Images"), page);
    auto* g = new QGridLayout(images);
    morvaneImagesRadio = new QRadioButton(tr("Use Morvane images"), images);
    folderImagesRadio = new QRadioButton(tr("Choose a directory"), images);
    imageFolderBox = new QLineEdit(images);
    chooseFolderButton = new QToolButton(images);
    chooseFolderButton->setText(QStringLiteral("..."));
    g->addWidget(morvaneImagesRadio, 0, 0, 1, 2);
    g->addWidget(folderImagesRadio, 1, 0, 1, 2);
    g->addWidget(imageFolderBox, 2, 0);
    g->addWidget(chooseFolderButton, 2, 1);
    v->addWidget(images);
    // Both radios share one parent and are auto-exclusive, so this one's toggled signal also fires
    // when the other is chosen.
    connect(morvaneImagesRadio, &QRadioButton::toggled, this, [this] { enableFolderChoice(); });
    connect(chooseFolderButton, &QToolButton::clicked, this, [this] { chooseImageFolder(); });

    overDrawCheck = Check(tr("Over draw images (same size only)"), page);
    v->addWidget(overDrawCheck);
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(tr("Display Interval:"), page));
    displayIntervalLabel = new QLabel(page);
    interval->addWidget(displayIntervalLabel);
    interval->addStretch();
    v->addLayout(interval);
    displayIntervalSlider = new QSlider(Qt::Horizontal, page);
    // The value is the display interval in milliseconds: 1 to 30 seconds, in whole-second steps.
    displayIntervalSlider->setRange(1000, 30000);
    displayIntervalSlider->setSingleStep(1000);
    displayIntervalSlider->setPageStep(1000);
    displayIntervalSlider->setTickInterval(1000);
    displayIntervalSlider->setTickPosition(QSlider::TicksBelow);
    v->addWidget(displayIntervalSlider);
    v->addStretch();
    connect(displayIntervalSlider, &QSlider::valueChanged, this, [this] { showDisplayInterval(); });
    return page;
}

void SaverSettingsDialog::loadStoredSettings() {
    // The names are added here, before showSettings checks the stored index against the combo's
    // count.
    styleCombo->addItems(ShownTransitionStyleNames());
    SaverSettings s;
    // Without a main folder, the message is shown and the defaults are displayed.
    if (const std::optional<QString> dir = MainDirOrMessage())
        s = ReadSaverSettings(platform::IniFile(*dir + QStringLiteral("/settings.ini")));
    showSettings(s);
}

void SaverSettingsDialog::showSettings(const SaverSettings& s) {
    styleCombo->setCurrentIndex(
        s.styleIndex >= 0 && s.styleIndex < styleCombo->count() ? s.styleIndex : -1);
    if (QAbstractButton* b = styleChangeGroup->button(s.styleChange))
        b->setChecked(true);
    else if (QAbstractButton* checked = styleChangeGroup->checkedButton()) {
        styleChangeGroup->setExclusive(false);
        checked->setChecked(false);
        styleChangeGroup->setExclusive(true);
    }
    progressStepEdit->setValue(s.progressStep);
    progressDelayEdit->setValue(s.progressDelay);
    exactTimingCheck->setChecked(s.exactTiming);
    threadedCheck->setChecked(s.threaded);
    centerCheck->setChecked(s.center);
    stretchCheck->setChecked(s.stretch);
    proportionalCheck->setChecked(s.proportional);
    backgroundModeCombo->setCurrentIndex(
        s.backgroundMode >= 0 && s.backgroundMode < 4 ? s.backgroundMode : -1);
    background_ = s.backgroundPicture;
    frameWidthEdit->setValue(s.frameWidth);
    frameColor_ = s.frameColor;
    morvaneImagesRadio->setChecked(s.useMorvaneImages);
    // Both radios are set explicitly, so either stored value leaves exactly one of them checked.
    folderImagesRadio->setChecked(!s.useMorvaneImages);
    imageFolderBox->setText(s.imageFolder);
    overDrawCheck->setChecked(s.overDraw);
    // QSlider clamps to 1000 ... 30000, so a stored 500 is shown, and later saved, as 1000.
    displayIntervalSlider->setValue(s.displayInterval);
    // The helpers run last, because each reads widgets or fields set above. enableFolderChoice is
    // called directly, since setChecked emits no toggled signal when the state does not change.
    enableFolderChoice();
    showStyleNumber();
    showDisplayInterval();
    showBackground();
    showFrameColor();
}

SaverSettingsEdits SaverSettingsDialog::edits() const {
    SaverSettingsEdits e;
    SaverSettings& s = e.values;
    s.styleIndex = styleCombo->currentIndex();
    // This is -1 when no button is checked.
    s.styleChange = styleChangeGroup->checkedId();
    // The raw texts are kept so that WriteSaverSettings can reject a field that is not a number.
    e.progressStep = progressStepEdit->text();
    e.progressDelay = progressDelayEdit->text();
    s.exactTiming = exactTimingCheck->isChecked();
    s.threaded = threadedCheck->isChecked();
    s.center = centerCheck->isChecked();
    s.stretch = stretchCheck->isChecked();
    s.proportional = proportionalCheck->isChecked();
    s.backgroundMode = backgroundModeCombo->currentIndex();
    s.backgroundPicture = background_;
    e.frameWidth = frameWidthEdit->text();
    s.frameColor = frameColor_;
    s.useMorvaneImages = morvaneImagesRadio->isChecked();
    s.imageFolder = imageFolderBox->text();
    s.overDraw = overDrawCheck->isChecked();
    s.displayInterval = displayIntervalSlider->value();
    return e;
}

void SaverSettingsDialog::showStyleNumber() {
    // Shows the index plus one; with no selection this reads "[ #0 ]".
    styleNumberLabel->setText(QStringLiteral("[ #%1 ]").arg(styleCombo->currentIndex() + 1));
}

void SaverSettingsDialog::showDisplayInterval() {
    displayIntervalLabel->setText(
        tr("[ %1 Seconds ]").arg(displayIntervalSlider->value() / 1000.0, 0, 'f', 1));
}

void SaverSettingsDialog::enableFolderChoice() {
    const bool folder = folderImagesRadio->isChecked();
    imageFolderBox->setEnabled(folder);
    chooseFolderButton->setEnabled(folder);
}

void SaverSettingsDialog::chooseImageFolder() {
    // The chooser opens at the current text; a cancel returns empty and leaves the text unchanged.
    const QString folder = choosers_.folder(this, tr("Select folder of images for slide show:"),
                                            imageFolderBox->text());
    if (!folder.isEmpty()) imageFolderBox->setText(folder);
}

void SaverSettingsDialog::chooseBackground() {
    const QString file = choosers_.file(this, tr("Select Background Image"), tr(kBackgroundFilter));
    if (file.isEmpty()) return;
    background_ = file;
    showBackground();
}

void SaverSettingsDialog::chooseFrameColor() {
    // Frame text that cannot be read gives the picker no preset colour.
    const std::optional<QRgb> chosen = choosers_.colour(this, ColorFromText(frameColor_));
    if (!chosen) return;
    // Stored back as text: the table name when the colour has one, else the "$" form.
    frameColor_ = ColorToText(*chosen);
    showFrameColor();
}

void SaverSettingsDialog::showBackground() {
    const QString name =
        background_.isEmpty() ? tr("(no picture)") : QFileInfo(background_).fileName();
    // Only the file name is shown, shortened in the middle to 320 pixels; the tooltip holds the
    // full path.
    backgroundLabel->setText(backgroundLabel->fontMetrics().elidedText(name, Qt::ElideMiddle, 320));
    backgroundLabel->setToolTip(background_);
}

void SaverSettingsDialog::showFrameColor() {
    // Frame text that cannot be read is shown as black.
    const QRgb c = ColorFromText(frameColor_).value_or(qRgb(0, 0, 0));
    frameColorLabel->setStyleSheet(QStringLiteral("background-color: %1").arg(QColor(c).name()));
    frameColorLabel->setToolTip(frameColor_);
}

void SaverSettingsDialog::saveAndClose() {
    const std::optional<QString> dir = MainDirOrMessage();
    // The message has already been shown; the dialog stays open.
    if (!dir) return;
    platform::IniFile ini(*dir + QStringLiteral("/settings.ini"));
    try {
        WriteSaverSettings(ini, edits());
    } catch (const ConversionError& e) {
        // Either error keeps the dialog open, so the user can correct the field and press OK
        // again.
        return ShowSaverError(e.Message());
    } catch (const platform::IniWriteError& e) {
        return ShowSaverError(e.Message());
    }
    // The dialog closes only after the write has succeeded.
    accept();
}

void SaverSettingsDialog::cancel() {
    reject();
}

void SaverSettingsDialog::restoreDefaults() {
    SaverSettings defaults;
    defaults.imageFolder = SaverSettings::DefaultSlideShowFolder();
    // The defaults are only shown; nothing is written until OK.
    showSettings(defaults);
}
