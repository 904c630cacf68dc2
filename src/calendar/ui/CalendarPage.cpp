#include "CalendarPage.h"

#include "ColorPanel.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

const QStringList CalendarPositionNames = {
    QStringLiteral("Left-Top"),    QStringLiteral("Center-Top"),    QStringLiteral("Right-Top"),
    QStringLiteral("Left-Middle"), QStringLiteral("Center-Middle"), QStringLiteral("Right-Middle"),
    QStringLiteral("Left-Bottom"), QStringLiteral("Center-Bottom"), QStringLiteral("Right-Bottom")};

namespace {

const QString kBold = QStringLiteral("Bold");

QLineEdit* NumberField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setMaximumWidth(70);
    return e;
}

QComboBox* FontList(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(180);
    return c;
}

} // namespace

TCalendarPage::TCalendarPage(QWidget* parent) : QWidget(parent) {
    chooseColor_ = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    auto* layout = new QVBoxLayout(this);
    CheckBox1x = new QCheckBox(QStringLiteral("Display calendar on desktop"), this);
    layout->addWidget(CheckBox1x);

    auto* position = new QHBoxLayout;
    position->addWidget(new QLabel(QStringLiteral("Calendar position: "), this));
    ComboBox5 = new QComboBox(this);
    ComboBox5->addItems(CalendarPositionNames);
    position->addWidget(ComboBox5);
    position->addWidget(new QLabel(QStringLiteral("of desktop"), this));
    position->addStretch();
    layout->addLayout(position);

    auto* size = new QGroupBox(QStringLiteral("Calendar Size"), this);
    auto* sizeRow = new QHBoxLayout(size);
    Edit4 = NumberField(size);
    Edit5 = NumberField(size);
    sizeRow->addWidget(new QLabel(QStringLiteral("Width:"), size));
    sizeRow->addWidget(Edit4);
    sizeRow->addSpacing(24);
    sizeRow->addWidget(new QLabel(QStringLiteral("Height:"), size));
    sizeRow->addWidget(Edit5);
    sizeRow->addStretch();
    layout->addWidget(size);
    layout->addWidget(BuildFontGroup());
    layout->addWidget(BuildColorGroup());
    layout->addStretch();
}

QWidget* TCalendarPage::BuildFontGroup() {
    auto* group = new QGroupBox(QStringLiteral("Calendar Font"), this);
    auto* grid = new QGridLayout(group);
    ComboBox1 = FontList(group);
    ComboBox2 = FontList(group);
    ComboBox3 = FontList(group);
    Edit1 = NumberField(group);
    Edit2 = NumberField(group);
    Edit3 = NumberField(group);
    CheckBox1 = new QCheckBox(kBold, group);
    CheckBox2 = new QCheckBox(kBold, group);
    CheckBox3 = new QCheckBox(kBold, group);
    const struct {
        const char* caption;
        QComboBox* name;
        QLineEdit* size;
        QCheckBox* bold;
    } rows[] = {{"Year:", ComboBox1, Edit1, CheckBox1},
                {"Week:", ComboBox2, Edit2, CheckBox2},
                {"Days:", ComboBox3, Edit3, CheckBox3}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), group), r, 0);
        grid->addWidget(new QLabel(QStringLiteral("Font name:"), group), r, 1);
        grid->addWidget(row.name, r, 2);
        grid->addWidget(new QLabel(QStringLiteral("Font size:"), group), r, 3);
        grid->addWidget(row.size, r, 4);
        grid->addWidget(row.bold, r, 5);
        ++r;
    }
    grid->setColumnStretch(6, 1);
    return group;
}

QWidget* TCalendarPage::BuildColorGroup() {
    auto* group = new QGroupBox(QStringLiteral("Calendar Color"), this);
    auto* grid = new QGridLayout(group);
    Panel1 = new TColorPanel(group);
    Panel2 = new TColorPanel(group);
    Panel3 = new TColorPanel(group);
    Panel4 = new TColorPanel(group);
    Panel5 = new TColorPanel(group);
    const std::pair<const char*, TColorPanel*> panels[] = {{"Year color:", Panel1},
                                                           {"Week color:", Panel2},
                                                           {"Days color:", Panel3},
                                                           {"Week background color:", Panel4},
                                                           {"Weekends color:", Panel5}};
    int i = 0;
    for (const auto& [caption, panel] : panels) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), group), i / 3, (i % 3) * 2);
        grid->addWidget(panel, i / 3, (i % 3) * 2 + 1);
        connect(panel, &TColorPanel::clicked, this, [this, panel = panel] { Panel1Click(panel); });
        ++i;
    }
    grid->setColumnStretch(6, 1);
    return group;
}

void TCalendarPage::LoadStylePage(const calendar::StylePage& page) {
    ComboBox1->setEditText(page.yearName);
    ComboBox2->setEditText(page.weekName);
    ComboBox3->setEditText(page.dayName);
    Edit1->setText(page.yearSize);
    Edit2->setText(page.weekSize);
    Edit3->setText(page.daySize);
    Edit4->setText(page.width);
    Edit5->setText(page.height);
    CheckBox1->setChecked(page.yearStyle == kBold);
    CheckBox2->setChecked(page.weekStyle == kBold);
    CheckBox3->setChecked(page.dayStyle == kBold);
    const std::pair<TColorPanel*, const QString*> colors[] = {{Panel1, &page.yearColor},
                                                              {Panel2, &page.weekColor},
                                                              {Panel3, &page.dayColor},
                                                              {Panel4, &page.weekBarColor},
                                                              {Panel5, &page.weekendColor}};
    for (const auto& [panel, value] : colors)
        if (const auto c = calendar::ParseColorNotation(*value)) panel->SetColor(*c);
}

calendar::StylePage TCalendarPage::PageState() const {
    auto style = [](const QCheckBox* box) { return box->isChecked() ? kBold : QString(); };
    calendar::StylePage page;
    page.yearName = ComboBox1->currentText();
    page.yearSize = Edit1->text();
    page.yearColor = calendar::ColorNotation(Panel1->Color());
    page.yearStyle = style(CheckBox1);
    page.weekName = ComboBox2->currentText();
    page.weekSize = Edit2->text();
    page.weekColor = calendar::ColorNotation(Panel2->Color());
    page.weekStyle = style(CheckBox2);
    page.dayName = ComboBox3->currentText();
    page.daySize = Edit3->text();
    page.dayColor = calendar::ColorNotation(Panel3->Color());
    page.dayStyle = style(CheckBox3);
    page.weekendColor = calendar::ColorNotation(Panel5->Color());
    page.weekBarColor = calendar::ColorNotation(Panel4->Color());
    page.width = Edit4->text();
    page.height = Edit5->text();
    return page;
}

std::optional<TCalendarPage::InvalidField> TCalendarPage::FirstInvalidField() const {
    const QString fontSize = QStringLiteral("Please enter a valid font size.");
    const InvalidField fields[] = {{Edit4, QStringLiteral("Please enter a valid calendar width.")},
                                   {Edit5, QStringLiteral("Please enter a valid calendar height.")},
                                   {Edit1, fontSize},
                                   {Edit2, fontSize},
                                   {Edit3, fontSize}};
    for (const InvalidField& f : fields)
        if (!calendar::ParseUserInteger(f.field->text())) return f;
    return std::nullopt;
}

void TCalendarPage::Panel1Click(TColorPanel* panel) {
    if (const auto c = chooseColor_(panel->Color())) panel->SetColor(*c);
}

void TCalendarPage::FillFontLists() {
    if (fontsListed_) return;
    fontsListed_ = true;
    const QStringList families = QFontDatabase::families();
    for (QComboBox* list : {ComboBox1, ComboBox2, ComboBox3}) {
        const QString text = list->currentText();
        list->addItems(families);
        list->setEditText(text);
    }
}

void TCalendarPage::showEvent(QShowEvent* event) {
    FillFontLists();
    QWidget::showEvent(event);
}
