/*
 * Builds the settings dialog in code. The constructor builds three tab pages and the Default, OK
 * and Cancel buttons, then FormCreate loads settings.ini from the main program's folder, falling
 * back to defaults after a message. ShowSettings fills every control and refreshes the labels that
 * derive from them. Edits reads the controls back, keeping step, interval and frame width as raw
 * text. OK writes them and stays open on a conversion or write error. Every file, folder and
 * colour dialog goes through choosers_, which SetChoosers can replace.
 */
#include "f_setup.h"

#include "SaverMessages.h"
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

// Entries are separated by ";;", and the first entry accepts all three extensions at once.
const QString kBackgroundFilter =
    QStringLiteral("All (*.jpg *.jpeg *.bmp);;JPEG Image File (*.jpg);;"
                   "JPEG Image File (*.jpeg);;Bitmaps (*.bmp)");

Tsetup::Choosers RealChoosers() {
    Tsetup::Choosers c;
    c.folder = [](QWidget* parent, const QString& caption, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    };
    c.file = [](QWidget* parent, const QString& caption, const QString& filter) {
        QFileDialog dialog(parent, caption, QString(), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // value(0) gives an empty string when no file is selected, the same result as a cancel.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    c.colour = [](QWidget* parent, std::optional<QRgb> preset) -> std::optional<QRgb> {
        QColorDialog dialog(parent);
        // Without a preset, the dialog keeps its own starting colour.
        if (preset) dialog.setCurrentColor(QColor(*preset));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        // QColor::rgb() returns the colour with opaque alpha.
        return dialog.currentColor().rgb();
    };
    return c;
}

QCheckBox* Check(const QString& text, QWidget* parent) {
    return new QCheckBox(text, parent);
}

// Loading and saving each look up the folder afresh, and each shows the message when it is not
// found.
std::optional<QString> MainDirOrMessage() {
    platform::FileRegistryStore registry;
    const std::optional<QString> dir = FindMainProgramDir(registry);
    if (!dir) ShowSaverMessage(kNoMainProgramDirMessage);
    return dir;
}

} // namespace

Tsetup::Tsetup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), choosers_(RealChoosers()) {
    setObjectName(QStringLiteral("Tsetup"));
    setWindowTitle(QStringLiteral("Morvane Settings"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->addTab(BuildTransitionPage(), QStringLiteral("Transition"));
    Pages->addTab(BuildLayoutPage(), QStringLiteral("Layout"));
    Pages->addTab(BuildImagesPage(), QStringLiteral("Images"));
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Default"), this);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    // As the default button, OK is pressed by Enter in the dialog's fields.
    BitBtn1->setDefault(true);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // FormCreate needs the pages' controls to exist. It runs before adjustSize so the size
    // accounts for the loaded texts.
    FormCreate();
    // Centred on the desktop.
    adjustSize();
    // Example: available geometry 1920×1040 has centre (960,520), and a 400×300 dialog has rect
    // centre (199,149), so it moves to (761,371).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* Tsetup::BuildTransitionPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(new QLabel(QStringLiteral("Style:"), page));
    cbStyle = new QComboBox(page);
    cbStyle->setMaxVisibleItems(20);
    styleRow->addWidget(cbStyle, 1);
    lblStyleNo = new QLabel(page);
    lblStyleNo->setMinimumWidth(60);
    styleRow->addWidget(lblStyleNo);
    v->addLayout(styleRow);
    // Connected before FormCreate adds items, so the label follows every index change, including
    // the first.
    connect(cbStyle, &QComboBox::currentIndexChanged, this, [this] { cbStyleChange(); });

    auto* auto_ = new QGroupBox(QStringLiteral(" Auto Style Change "), page);
    auto* a = new QHBoxLayout(auto_);
    rgStyleControl = new QButtonGroup(this);
    const QString names[] = {QStringLiteral("Sequential"), QStringLiteral("Random"),
                             QStringLiteral("Disabled")};
    // Button ids 0 to 2 are the stored rgStyleControl values.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(names[i], auto_);
        rgStyleControl->addButton(r, i);
        a->addWidget(r);
    }
    v->addWidget(auto_);

    auto* progress = new QGroupBox(QStringLiteral(" Progress Control "), page);
    auto* form = new QFormLayout(progress);
    edtProgressStep = new TUpDownEdit(1, 25, 1, progress);
    edtProgressDelay = new TUpDownEdit(5, 1000, 5, progress);
    form->addRow(QStringLiteral("Step (%):"), edtProgressStep);
    form->addRow(QStringLiteral("Interval (ms):"), edtProgressDelay);
    ckExactTiming = Check(QStringLiteral("Preserve exact timing"), progress);
    ckThreaded = Check(QStringLiteral("Use separate threads"), progress);
    form->addRow(ckExactTiming);
    form->addRow(ckThreaded);
    v->addWidget(progress);
    v->addStretch();
    return page;
}

QWidget* Tsetup::BuildLayoutPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* placement = new QGroupBox(QStringLiteral(" Image Placement "), page);
    auto* p = new QVBoxLayout(placement);
    ckCenter = Check(QStringLiteral("Center"), placement);
    ckStretch = Check(QStringLiteral("Stretch / Shrink"), placement);
    ckProportional = Check(QStringLiteral("Preserve aspect ratio"), placement);
    for (QCheckBox* c : {ckCenter, ckStretch, ckProportional})
        p->addWidget(c);
    v->addWidget(placement);

    auto* background = new QGroupBox(QStringLiteral(" Background "), page);
    auto* b = new QGridLayout(background);
    b->addWidget(new QLabel(QStringLiteral("Mode:"), background), 0, 0);
    cbBackgroundMode = new QComboBox(background);
    // The stored cbBackgroundMode is the item index, so this order fixes what 0 to 3 mean;
    // ShowSettings checks the same range.
    cbBackgroundMode->addItems({QStringLiteral("None"), QStringLiteral("Tile"),
                                QStringLiteral("Stretch"), QStringLiteral("Center")});
    b->addWidget(cbBackgroundMode, 0, 1);
    btnChangeBackground = new QPushButton(QStringLiteral("Change Background..."), background);
    b->addWidget(btnChangeBackground, 0, 2);
    lblBackground = new QLabel(background);
    lblBackground->setMinimumWidth(320);
    // A fixed 320 pixels matches the elide width in ShowBackground, so a long name never widens
    // the fixed-size dialog.
    lblBackground->setMaximumWidth(320);
    b->addWidget(lblBackground, 1, 0, 1, 3);
    v->addWidget(background);
    connect(btnChangeBackground, &QPushButton::clicked, this,
            [this] { btnChangeBackgroundClick(); });

    auto* frame = new QGroupBox(QStringLiteral(" Frame "), page);
    auto* f = new QHBoxLayout(frame);
    f->addWidget(new QLabel(QStringLiteral("Width:"), frame));
    edtFrameWidth = new TUpDownEdit(0, 10, 1, frame);
    f->addWidget(edtFrameWidth);
    f->addStretch();
    lblFrameColor = new QLabel(frame);
    lblFrameColor->setFixedSize(22, 22);
    lblFrameColor->setFrameShape(QFrame::Box);
    f->addWidget(lblFrameColor);
    btnChangeFrameColor = new QPushButton(QStringLiteral("Change Color..."), frame);
    f->addWidget(btnChangeFrameColor);
    v->addWidget(frame);
    v->addStretch();
    connect(btnChangeFrameColor, &QPushButton::clicked, this,
            [this] { btnChangeFrameColorClick(); });
    return page;
}

QWidget* Tsetup::BuildImagesPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* images = new QGroupBox(QStringLiteral("Images"), page);
    auto* g = new QGridLayout(images);
    usemorvane = new QRadioButton(QStringLiteral("Use Morvane images"), images);
    chooseadir = new QRadioButton(QStringLiteral("Choose a directory"), images);
    chooseadirctory = new QLineEdit(images);
    SpeedButton1 = new QToolButton(images);
    SpeedButton1->setText(QStringLiteral("..."));
    g->addWidget(usemorvane, 0, 0, 1, 2);
    g->addWidget(chooseadir, 1, 0, 1, 2);
    g->addWidget(chooseadirctory, 2, 0);
    g->addWidget(SpeedButton1, 2, 1);
    v->addWidget(images);
    // Both radios share one parent and are auto-exclusive, so checking either one toggles
    // usemorvane; one connection covers both.
    connect(usemorvane, &QRadioButton::toggled, this, [this] { usemorvaneClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    ckOverDraw = Check(QStringLiteral("Over draw images (same size only)"), page);
    v->addWidget(ckOverDraw);
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QStringLiteral("Display Interval:"), page));
    lblDisplayIntervalValue = new QLabel(page);
    interval->addWidget(lblDisplayIntervalValue);
    interval->addStretch();
    v->addLayout(interval);
    tbDisplayInterval = new QSlider(Qt::Horizontal, page);
    // The interval is 1 to 30 seconds, in milliseconds, moved in whole seconds.
    tbDisplayInterval->setRange(1000, 30000);
    tbDisplayInterval->setSingleStep(1000);
    tbDisplayInterval->setPageStep(1000);
    tbDisplayInterval->setTickInterval(1000);
    tbDisplayInterval->setTickPosition(QSlider::TicksBelow);
    v->addWidget(tbDisplayInterval);
    v->addStretch();
    connect(tbDisplayInterval, &QSlider::valueChanged, this, [this] { tbDisplayIntervalChange(); });
    return page;
}

void Tsetup::FormCreate() {
    cbStyle->addItems(transitions::StyleNames());
    SaverSettings s;
    // When the folder is missing, s stays default-constructed. Unlike BitBtn3Click, it does not
    // fill in the default slideshow folder.
    if (const std::optional<QString> dir = MainDirOrMessage())
        s = ReadSaverSettings(platform::IniFile(*dir + QStringLiteral("/settings.ini")));
    ShowSettings(s);
}

void Tsetup::ShowSettings(const SaverSettings& s) {
    // An index out of range selects nothing. For example, a stored 200 leaves the combo blank and
    // the label "[ #0 ]".
    cbStyle->setCurrentIndex(s.cbStyle >= 0 && s.cbStyle < cbStyle->count() ? s.cbStyle : -1);
    if (QAbstractButton* b = rgStyleControl->button(s.rgStyleControl))
        b->setChecked(true);
    else if (QAbstractButton* checked = rgStyleControl->checkedButton()) {
        rgStyleControl->setExclusive(false);
        checked->setChecked(false);
        rgStyleControl->setExclusive(true);
    }
    edtProgressStep->SetValue(s.edtProgressStep);
    edtProgressDelay->SetValue(s.edtProgressDelay);
    ckExactTiming->setChecked(s.ckExactTiming);
    ckThreaded->setChecked(s.ckThreaded);
    ckCenter->setChecked(s.ckCenter);
    ckStretch->setChecked(s.ckStretch);
    ckProportional->setChecked(s.ckProportional);
    cbBackgroundMode->setCurrentIndex(
        s.cbBackgroundMode >= 0 && s.cbBackgroundMode < 4 ? s.cbBackgroundMode : -1);
    background_ = s.btnChangeBackground;
    edtFrameWidth->SetValue(s.edtFrameWidth);
    frameColor_ = s.btnChangeFrameColor;
    usemorvane->setChecked(s.usemorvane);
    // Unchecking a checked auto-exclusive radio is ignored, so the one set to true is what clears
    // its partner.
    chooseadir->setChecked(!s.usemorvane);
    chooseadirctory->setText(s.chooseadirctory);
    ckOverDraw->setChecked(s.ckOverDraw);
    tbDisplayInterval->setValue(s.tbDisplayInterval);
    // setValue and setCurrentIndex emit nothing when the value is unchanged, and background_ and
    // frameColor_ have no signal. The derived texts and enabled states are therefore refreshed
    // here explicitly.
    usemorvaneClick();
    cbStyleChange();
    tbDisplayIntervalChange();
    ShowBackground();
    ShowFrameColor();
}

SaverSettingsEdits Tsetup::Edits() const {
    SaverSettingsEdits e;
    SaverSettings& s = e.values;
    s.cbStyle = cbStyle->currentIndex();
    s.rgStyleControl = rgStyleControl->checkedId();
    // The three edits are kept as text; WriteSaverSettings converts them and may throw
    // ConversionError, which BitBtn1Click catches.
    e.edtProgressStep = edtProgressStep->Text();
    e.edtProgressDelay = edtProgressDelay->Text();
    s.ckExactTiming = ckExactTiming->isChecked();
    s.ckThreaded = ckThreaded->isChecked();
    s.ckCenter = ckCenter->isChecked();
    s.ckStretch = ckStretch->isChecked();
    s.ckProportional = ckProportional->isChecked();
    s.cbBackgroundMode = cbBackgroundMode->currentIndex();
    s.btnChangeBackground = background_;
    e.edtFrameWidth = edtFrameWidth->Text();
    s.btnChangeFrameColor = frameColor_;
    s.usemorvane = usemorvane->isChecked();
    s.chooseadirctory = chooseadirctory->text();
    s.ckOverDraw = ckOverDraw->isChecked();
    s.tbDisplayInterval = tbDisplayInterval->value();
    return e;
}

void Tsetup::cbStyleChange() {
    // The index is shown one-based, so the first style reads "[ #1 ]".
    lblStyleNo->setText(QStringLiteral("[ #%1 ]").arg(cbStyle->currentIndex() + 1));
}

void Tsetup::tbDisplayIntervalChange() {
    lblDisplayIntervalValue->setText(
        QStringLiteral("[ %1 Seconds ]").arg(tbDisplayInterval->value() / 1000.0, 0, 'f', 1));
}

void Tsetup::usemorvaneClick() {
    const bool folder = chooseadir->isChecked();
    chooseadirctory->setEnabled(folder);
    SpeedButton1->setEnabled(folder);
}

void Tsetup::SpeedButton1Click() {
    const QString folder = choosers_.folder(
        this, QStringLiteral("Select folder of images for slide show:"), chooseadirctory->text());
    // A cancelled dialog returns empty, and the typed folder is kept.
    if (!folder.isEmpty()) chooseadirctory->setText(folder);
}

void Tsetup::btnChangeBackgroundClick() {
    const QString file =
        choosers_.file(this, QStringLiteral("Select Background Image"), kBackgroundFilter);
    if (file.isEmpty()) return;
    background_ = file;
    ShowBackground();
}

void Tsetup::btnChangeFrameColorClick() {
    // Text that does not parse gives no preset, so the dialog starts from its own colour.
    const std::optional<QRgb> chosen = choosers_.colour(this, ColorFromText(frameColor_));
    if (!chosen) return;
    frameColor_ = ColorToText(*chosen);
    ShowFrameColor();
}

void Tsetup::ShowBackground() {
    const QString name =
        background_.isEmpty() ? QStringLiteral("(no picture)") : QFileInfo(background_).fileName();
    lblBackground->setText(lblBackground->fontMetrics().elidedText(name, Qt::ElideMiddle, 320));
    lblBackground->setToolTip(background_);
}

void Tsetup::ShowFrameColor() {
    // Text that does not parse shows a black swatch, while the tooltip still shows the text
    // itself.
    const QRgb c = ColorFromText(frameColor_).value_or(qRgb(0, 0, 0));
    lblFrameColor->setStyleSheet(QStringLiteral("background-color: %1").arg(QColor(c).name()));
    lblFrameColor->setToolTip(frameColor_);
}

void Tsetup::BitBtn1Click() {
    const std::optional<QString> dir = MainDirOrMessage();
    // Without a folder, the message has been shown and the dialog stays open.
    if (!dir) return;
    platform::IniFile ini(*dir + QStringLiteral("/settings.ini"));
    try {
        // If either error is thrown, accept() is skipped and the dialog stays open with the error
        // shown.
        WriteSaverSettings(ini, Edits());
    } catch (const ConversionError& e) {
        return ShowSaverError(e.Message());
    } catch (const platform::IniWriteError& e) {
        return ShowSaverError(e.Message());
    }
    accept();
}

void Tsetup::BitBtn2Click() {
    reject();
}

void Tsetup::BitBtn3Click() {
    SaverSettings defaults;
    // These values are only shown in the controls; nothing is written until OK.
    defaults.chooseadirctory = SaverSettings::DefaultSlideShowFolder();
    ShowSettings(defaults);
}
