/*
 * Collects every text a window shows, each prefixed with a path of class and object names, and
 * decides whether each one passes as translated. VisibleTexts walks the window and all its
 * descendant widgets and reads the texts each widget type carries. It hands menus to MenuTexts,
 * which through AddActions recurses into submenus. Every text goes through Add, which flattens
 * rich text, trims it and drops empties. Untranslated then splits each entry at its first ": " and
 * keeps the ones TranslatedOrExempt rejects.
 */
#include "visibletexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTreeWidget>

namespace {

// Names of the suite and of things it names that stay as they are in every language.
const QStringList kNames = {"Morvane", "Morvane 4", "Linux", "Impact", "Verdana"};

// Only text that Qt guesses is rich gets parsed as HTML, so a label "<b>确定</b>" is checked as
// "确定", while plain text comes back untouched.
QString Plain(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

// Entries take the form "where: text", and Untranslated depends on this separator; blank or
// whitespace-only text adds nothing.
void Add(QStringList& out, const QString& where, const QString& text) {
    const QString plain = Plain(text).trimmed();
    if (!plain.isEmpty()) out << where + QStringLiteral(": ") + plain;
}

// Gives the class name, plus "#objectName" when the object has one, so an unnamed button is just
// "QPushButton".
QString Where(const QWidget* w) {
    const QString name = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char('#') + name);
}

void AddActions(QStringList& out, const QList<QAction*>& actions, const QString& where) {
    for (const QAction* a : actions) {
        if (a->isSeparator()) continue;
        Add(out, where + QStringLiteral("/action"), a->text());
        // The tip is listed only when it differs from the text with '&' removed, so a tip that
        // merely repeats a label such as "&Open" is not checked twice.
        Add(out, where + QStringLiteral("/action tip"),
            a->toolTip() == QString(a->text()).remove(QLatin1Char('&')) ? QString() : a->toolTip());
        // Submenus are followed recursively, and their entries are prefixed with the path through
        // the text of the action that opens them.
        if (a->menu()) out << MenuTexts(a->menu(), where + QLatin1Char('/') + a->text());
    }
}

} // namespace

QStringList MenuTexts(const QMenu* menu, const QString& where) {
    QStringList out;
    Add(out, where + QStringLiteral("/menu"), menu->title());
    AddActions(out, menu->actions(), where);
    return out;
}

QStringList VisibleTexts(const QWidget* window) {
    QStringList out;
    const QString top = Where(window);
    Add(out, top + QStringLiteral("/title"), window->windowTitle());
    // findChildren searches recursively, so the list covers the window and every nested widget,
    // not just its direct children.
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        const QString where = top + QLatin1Char('/') + Where(w);
        Add(out, where + QStringLiteral(" tip"), w->toolTip());
        if (const auto* l = qobject_cast<const QLabel*>(w)) Add(out, where, l->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) Add(out, where, b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) Add(out, where, g->title());
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            Add(out, where, e->placeholderText());
        if (const auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                Add(out, where, t->tabText(i));
        // A font list names the system's fonts.
        if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                Add(out, where, c->itemText(i));
        if (const auto* tree = qobject_cast<const QTreeWidget*>(w))
            for (int i = 0; i < tree->columnCount(); ++i)
                Add(out, where + QStringLiteral("/header"), tree->headerItem()->text(i));
        if (const auto* s = qobject_cast<const QStatusBar*>(w))
            Add(out, where, s->currentMessage());
        // A menu widget is read, title included, through MenuTexts; any other widget except a menu
        // bar adds its actions' texts and tips here.
        if (const auto* m = qobject_cast<const QMenu*>(w))
            out << MenuTexts(m, where);
        else if (!qobject_cast<const QMenuBar*>(w))
            AddActions(out, w->actions(), where);
        // Menu bars have their actions read here, and each action that opens a menu brings that
        // menu's entries too.
        if (const auto* bar = qobject_cast<const QMenuBar*>(w))
            AddActions(out, bar->actions(), where);
    }
    // Identical entries collapse into their first occurrence, which keeps the order of the walk.
    out.removeDuplicates();
    return out;
}

bool TranslatedOrExempt(const QString& text) {
    // One character from U+3000–U+9FFF or from the full-width forms U+FF00–U+FFEF makes the whole
    // text count as translated, so "Morvane 设置" passes.
    static const QRegularExpression han(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    // An English word here means any run of two or more ASCII letters; "X" and "(0/0)" contain
    // none.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression address(
        QStringLiteral("^(\\w+://\\S+|\\S+@\\S+\\.\\S+|[/~]\\S*|[A-Za-z]:\\\\\\S*)$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || han.match(t).hasMatch() || address.match(t).hasMatch()) return true;
    if (!word.match(t).hasMatch()) return true; // numbers, marks, single letters
    // Colours as the settings files name them ("clBlack").
    static const QRegularExpression colourName(QStringLiteral("^cl[A-Z][A-Za-z]+$"));
    // Compares the whole trimmed text exactly: "Morvane 4" passes, but "Hide Morvane" does not.
    return kNames.contains(t) || colourName.match(t).hasMatch();
}

QStringList Untranslated(const QStringList& found) {
    QStringList out;
    for (const QString& entry : found) {
        // Takes every section from index 1 onward, so a text that itself contains ": " is kept
        // whole.
        const QString text = entry.section(QStringLiteral(": "), 1);
        if (!TranslatedOrExempt(text)) out << entry;
    }
    return out;
}
