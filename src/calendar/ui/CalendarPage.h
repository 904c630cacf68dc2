#pragma once
#include "calendar/CalendarStyle.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TColorPanel;

// The "Calendar" page of the wallpaper settings window: whether and where the calendar is drawn
// and the part of its style the user edits (sizes, three fonts, five colours).
class TCalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit TCalendarPage(QWidget* parent = nullptr);

    // LoadStylePage: puts the values into the controls. A colour that does not convert keeps
    // its panel's colour.
    void LoadStylePage(const calendar::StylePage& page);
    // The values of the controls, colours in colour notation, styles "Bold" or empty.
    calendar::StylePage PageState() const;

    // The first field, in the order Edit4, Edit5, Edit1, Edit2, Edit3, that does not hold a
    // number, with the message to show for it.
    struct InvalidField {
        QLineEdit* field;
        QString message;
    };
    std::optional<InvalidField> FirstInvalidField() const;

    // Panel1Click: asks for a colour for the panel; a confirmed choice becomes its colour.
    void Panel1Click(TColorPanel* panel);
    // How a colour is asked for (the colour dialog unless replaced).
    void SetColorChooser(std::function<std::optional<QColor>(const QColor&)> choose) {
        chooseColor_ = std::move(choose);
    }

    // Fills the three font lists with the installed font names; done when the page is first
    // shown, so that a start of the program does not list the fonts.
    void FillFontLists();

    QCheckBox* CheckBox1x = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    TColorPanel* Panel1 = nullptr;
    TColorPanel* Panel2 = nullptr;
    TColorPanel* Panel3 = nullptr;
    TColorPanel* Panel4 = nullptr;
    TColorPanel* Panel5 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildFontGroup();
    QWidget* BuildColorGroup();

    bool fontsListed_ = false;
    std::function<std::optional<QColor>(const QColor&)> chooseColor_;
};

// The nine calendar positions, item index = CalendarLocation.
extern const QStringList CalendarPositionNames;
