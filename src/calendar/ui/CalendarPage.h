#pragma once
#include "calendar/CalendarStyle.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class ColorPanel;

// The "Calendar" page of the wallpaper settings window: whether and where the calendar is drawn
// and the part of its style the user edits (sizes, three fonts, five colours).
class CalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget* parent = nullptr);

    // Puts the values into the controls. A colour that does not convert keeps its panel's
    // colour.
    void loadStylePage(const calendar::StylePage& page);
    // The values of the controls, colours in colour notation, styles "Bold" or empty.
    calendar::StylePage pageState() const;

    // The first field, in the order width, height, then the year, week and day font sizes,
    // that does not hold a number, with the message to show for it.
    struct InvalidField {
        QLineEdit* field;
        QString message;
    };
    std::optional<InvalidField> firstInvalidField() const;

    // Asks for a colour for the panel; a confirmed choice becomes its colour.
    void askForPanelColor(ColorPanel* panel);
    // How a colour is asked for (the colour dialog unless replaced).
    void setColorChooser(std::function<std::optional<QColor>(const QColor&)> choose) {
        chooseColor_ = std::move(choose);
    }

    // Fills the three font lists with the installed font names; done when the page is first
    // shown, so that a start of the program does not list the fonts.
    void fillFontLists();

    QCheckBox* showCalendarCheck = nullptr;
    QComboBox* positionCombo = nullptr;
    QCheckBox* keepReadableCheck = nullptr;
    QCheckBox* englishHeaderCheck = nullptr; // shown in Chinese sessions only
    QLineEdit* widthBox = nullptr;
    QLineEdit* heightBox = nullptr;
    QComboBox* yearFontCombo = nullptr;
    QComboBox* weekFontCombo = nullptr;
    QComboBox* dayFontCombo = nullptr;
    QLineEdit* yearSizeBox = nullptr;
    QLineEdit* weekSizeBox = nullptr;
    QLineEdit* daySizeBox = nullptr;
    QCheckBox* yearBoldCheck = nullptr;
    QCheckBox* weekBoldCheck = nullptr;
    QCheckBox* dayBoldCheck = nullptr;
    ColorPanel* yearColorPanel = nullptr;
    ColorPanel* weekColorPanel = nullptr;
    ColorPanel* dayColorPanel = nullptr;
    ColorPanel* weekBarColorPanel = nullptr;
    ColorPanel* weekendColorPanel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFontGroup();
    QWidget* buildColorGroup();

    bool fontsListed_ = false;
    std::function<std::optional<QColor>(const QColor&)> chooseColor_;
};

// The nine calendar positions, item index = CalendarLocation.
extern const QStringList CalendarPositionNames;
// The same names in the session's language, as the lists show them.
QStringList ShownPositionNames();
