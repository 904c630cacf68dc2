/*
 * A settings page for the desktop calendar, with its display switches, position list, size fields,
 * three font rows and five colour panels. loadStylePage copies a calendar::StylePage into the
 * widgets, and pageState reads the same fields back into a new one, writing fonts as text, bold as
 * "Bold" or empty and colours through ColorNotation. firstInvalidField checks the size and
 * font-size texts before the caller uses the page. Clicking a colour panel runs chooseColor_, a
 * QColorDialog unless replaced, and keeps the panel's colour on cancel. The font lists get the
 * installed families only when the page is first shown, keeping whatever text was loaded before.
 */
#include "CalendarPage.h"

#include "ColorPanel.h"
#include "platform/Translations.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

// Kept untranslated and in row order (left to right, top to bottom), so an index into this list
// and into the combo box built from ShownPositionNames name the same position.
const QStringList CalendarPositionNames = {QT_TRANSLATE_NOOP("CalendarPage", "Left-Top"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Center-Top"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Right-Top"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Left-Middle"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Center-Middle"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Right-Middle"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Left-Bottom"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Center-Bottom"),
                                           QT_TRANSLATE_NOOP("CalendarPage", "Right-Bottom")};

// Translates with CalendarPage::tr, the same context the QT_TRANSLATE_NOOP markers use, so each
// lookup finds its entry. The order of the result matches CalendarPositionNames.
QStringList ShownPositionNames() {
    QStringList shown;
    for (const QString& name : CalendarPositionNames)
        shown << CalendarPage::tr(name.toUtf8().constData());
    return shown;
}

namespace {

// A checked bold box is stored as exactly this text and an unchecked one as an empty string.
// Loading compares exactly, so any other spelling loads as not bold.
const QString kBold = QStringLiteral("Bold"); // the style file's value

// No validator is set. The text is checked only by firstInvalidField.
QLineEdit* NumberField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaximumWidth(70);
    return e;
}

// Editable with NoInsert: a typed family stays as the edit text that pageState reads through
// currentText but is never added to the list, so a name that is not installed can still be kept.
QComboBox* FontList(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(180);
    return c;
}

} // namespace

CalendarPage::CalendarPage(QWidget* parent) : QWidget(parent) {
    // An invalid colour from the dialog means it was cancelled, and nullopt leaves the panel
    // unchanged.
    chooseColor_ = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    auto* layout = new QVBoxLayout(this);
    showCalendarCheck = new QCheckBox(tr("Display calendar on desktop"), this);
    layout->addWidget(showCalendarCheck);

    auto* position = new QHBoxLayout;
    position->addWidget(new QLabel(tr("Calendar position: "), this));
    positionCombo = new QComboBox(this);
    positionCombo->addItems(ShownPositionNames());
    position->addWidget(positionCombo);
    position->addWidget(new QLabel(tr("of desktop"), this));
    position->addStretch();
    layout->addLayout(position);
    keepReadableCheck = new QCheckBox(tr("Keep the calendar readable"), this);
    keepReadableCheck->setObjectName(QStringLiteral("keepReadableCheck"));
    keepReadableCheck->setToolTip(
        tr("Where the picture gives a text too little contrast, its halo is "
           "strengthened; the style's colours stay."));
    layout->addWidget(keepReadableCheck);
    // Only a Chinese session draws a Chinese header, so only there can it be kept English.
    englishHeaderCheck = new QCheckBox(tr("Keep the English calendar header"), this);
    englishHeaderCheck->setObjectName(QStringLiteral("englishHeaderCheck"));
    // Shown only when the session has a translation language. The box is still loaded and saved
    // while hidden.
    englishHeaderCheck->setVisible(!platform::SessionTranslationLanguage().isEmpty());
    layout->addWidget(englishHeaderCheck);

    auto* size = new QGroupBox(tr("Calendar Size"), this);
    auto* sizeRow = new QHBoxLayout(size);
    widthBox = NumberField(size);
    heightBox = NumberField(size);
    sizeRow->addWidget(new QLabel(tr("Width:"), size));
    sizeRow->addWidget(widthBox);
    sizeRow->addSpacing(24);
    sizeRow->addWidget(new QLabel(tr("Height:"), size));
    sizeRow->addWidget(heightBox);
    sizeRow->addStretch();
    layout->addWidget(size);
    layout->addWidget(buildFontGroup());
    layout->addWidget(buildColorGroup());
    layout->addStretch();
}

QWidget* CalendarPage::buildFontGroup() {
    auto* group = new QGroupBox(tr("Calendar Font"), this);
    auto* grid = new QGridLayout(group);
    yearFontCombo = FontList(group);
    weekFontCombo = FontList(group);
    dayFontCombo = FontList(group);
    yearSizeBox = NumberField(group);
    weekSizeBox = NumberField(group);
    daySizeBox = NumberField(group);
    yearBoldCheck = new QCheckBox(tr("Bold"), group);
    weekBoldCheck = new QCheckBox(tr("Bold"), group);
    dayBoldCheck = new QCheckBox(tr("Bold"), group);
    // Captions are only marked here and translated inside the loop. Row r puts the caption in
    // column 0, the name list in 2, the size in 4 and bold in 5. Column 6 stretches to push the
    // rows left.
    const struct {
        const char* caption;
        QComboBox* name;
        QLineEdit* size;
        QCheckBox* bold;
    } rows[] = {{QT_TR_NOOP("Year:"), yearFontCombo, yearSizeBox, yearBoldCheck},
                {QT_TR_NOOP("Week:"), weekFontCombo, weekSizeBox, weekBoldCheck},
                {QT_TR_NOOP("Days:"), dayFontCombo, daySizeBox, dayBoldCheck}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(tr(row.caption), group), r, 0);
        grid->addWidget(new QLabel(tr("Font name:"), group), r, 1);
        grid->addWidget(row.name, r, 2);
        grid->addWidget(new QLabel(tr("Font size:"), group), r, 3);
        grid->addWidget(row.size, r, 4);
        grid->addWidget(row.bold, r, 5);
        ++r;
    }
    grid->setColumnStretch(6, 1);
    return group;
}

QWidget* CalendarPage::buildColorGroup() {
    auto* group = new QGroupBox(tr("Calendar Color"), this);
    auto* grid = new QGridLayout(group);
    yearColorPanel = new ColorPanel(group);
    weekColorPanel = new ColorPanel(group);
    dayColorPanel = new ColorPanel(group);
    weekBarColorPanel = new ColorPanel(group);
    weekendColorPanel = new ColorPanel(group);
    const std::pair<const char*, ColorPanel*> panels[] = {
        {QT_TR_NOOP("Year color:"), yearColorPanel},
        {QT_TR_NOOP("Week color:"), weekColorPanel},
        {QT_TR_NOOP("Days color:"), dayColorPanel},
        {QT_TR_NOOP("Week background color:"), weekBarColorPanel},
        {QT_TR_NOOP("Weekends color:"), weekendColorPanel}};
    int i = 0;
    for (const auto& [caption, panel] : panels) {
        // Three label-panel pairs to a row. Example: i = 4 (weekends) goes to row 1, label in
        // column 2 and panel in column 3.
        grid->addWidget(new QLabel(tr(caption), group), i / 3, (i % 3) * 2);
        grid->addWidget(panel, i / 3, (i % 3) * 2 + 1);
        connect(panel, &ColorPanel::clicked, this,
                [this, panel = panel] { askForPanelColor(panel); });
        ++i;
    }
    grid->setColumnStretch(6, 1);
    return group;
}

void CalendarPage::loadStylePage(const calendar::StylePage& page) {
    // setEditText works even while the lists are still empty, before fillFontLists has run.
    yearFontCombo->setEditText(page.yearName);
    weekFontCombo->setEditText(page.weekName);
    dayFontCombo->setEditText(page.dayName);
    yearSizeBox->setText(page.yearSize);
    weekSizeBox->setText(page.weekSize);
    daySizeBox->setText(page.daySize);
    widthBox->setText(page.width);
    heightBox->setText(page.height);
    yearBoldCheck->setChecked(page.yearStyle == kBold);
    weekBoldCheck->setChecked(page.weekStyle == kBold);
    dayBoldCheck->setChecked(page.dayStyle == kBold);
    englishHeaderCheck->setChecked(page.englishHeader);
    const std::pair<ColorPanel*, const QString*> colors[] = {
        {yearColorPanel, &page.yearColor},
        {weekColorPanel, &page.weekColor},
        {dayColorPanel, &page.dayColor},
        {weekBarColorPanel, &page.weekBarColor},
        {weekendColorPanel, &page.weekendColor}};
    // A value ParseColorNotation rejects leaves that panel with the colour it already had.
    for (const auto& [panel, value] : colors)
        if (const auto c = calendar::ParseColorNotation(*value)) panel->setColor(*c);
}

calendar::StylePage CalendarPage::pageState() const {
    auto style = [](const QCheckBox* box) { return box->isChecked() ? kBold : QString(); };
    calendar::StylePage page;
    page.yearName = yearFontCombo->currentText();
    page.yearSize = yearSizeBox->text();
    page.yearColor = calendar::ColorNotation(yearColorPanel->color());
    page.yearStyle = style(yearBoldCheck);
    page.weekName = weekFontCombo->currentText();
    page.weekSize = weekSizeBox->text();
    page.weekColor = calendar::ColorNotation(weekColorPanel->color());
    page.weekStyle = style(weekBoldCheck);
    page.dayName = dayFontCombo->currentText();
    page.daySize = daySizeBox->text();
    page.dayColor = calendar::ColorNotation(dayColorPanel->color());
    page.dayStyle = style(dayBoldCheck);
    page.weekendColor = calendar::ColorNotation(weekendColorPanel->color());
    page.weekBarColor = calendar::ColorNotation(weekBarColorPanel->color());
    page.width = widthBox->text();
    page.height = heightBox->text();
    page.englishHeader = englishHeaderCheck->isChecked();
    return page;
}

// Checks width, height, then the year, week and day font sizes in that order. Returns the first
// field whose text ParseUserInteger rejects, with its message, or nullopt when every field parses.
std::optional<CalendarPage::InvalidField> CalendarPage::firstInvalidField() const {
    const QString fontSize = tr("Please enter a valid font size.");
    const InvalidField fields[] = {{widthBox, tr("Please enter a valid calendar width.")},
                                   {heightBox, tr("Please enter a valid calendar height.")},
                                   {yearSizeBox, fontSize},
                                   {weekSizeBox, fontSize},
                                   {daySizeBox, fontSize}};
    for (const InvalidField& f : fields)
        if (!calendar::ParseUserInteger(f.field->text())) return f;
    return std::nullopt;
}

void CalendarPage::askForPanelColor(ColorPanel* panel) {
    // The chooser opens on the panel's current colour.
    if (const auto c = chooseColor_(panel->color())) panel->setColor(*c);
}

void CalendarPage::fillFontLists() {
    // The guard makes this run once, although showEvent calls it on every show.
    if (fontsListed_) return;
    fontsListed_ = true;
    const QStringList families = QFontDatabase::families();
    for (QComboBox* list : {yearFontCombo, weekFontCombo, dayFontCombo}) {
        // Adding items to an empty combo box makes the first family current and replaces the edit
        // text, so the loaded text is saved and put back.
        const QString text = list->currentText();
        list->addItems(families);
        list->setEditText(text);
    }
}

void CalendarPage::showEvent(QShowEvent* event) {
    fillFontLists();
    QWidget::showEvent(event);
}
