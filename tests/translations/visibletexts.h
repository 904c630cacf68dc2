#pragma once
// The texts a person reads in a window: its title, and every label, button, group, tab, list
// item, header, placeholder, tool tip, menu (with its submenus) and status bar text of it and
// of the widgets in it; and the check that a text was translated.
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

// Each text with where it was found: "OptionsDialog/QCheckBox: Hide Morvane".
QStringList VisibleTexts(const QWidget* window);
QStringList MenuTexts(const QMenu* menu, const QString& where);

// Whether text needs no translation or has one: empty, Chinese, or a name, number, path or
// address (no English word in it), or a colour as the settings files name it ("clBlack").
bool TranslatedOrExempt(const QString& text);

// The entries of found whose text is neither translated nor exempt.
QStringList Untranslated(const QStringList& found);
