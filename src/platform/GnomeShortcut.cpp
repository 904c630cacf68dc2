/*
 * Reads and writes the GNOME settings daemon's custom key binding for the show key by running
 * gsettings through the CommandRunner and parsing its GVariant text output. IsInForce checks that
 * the custom-keybindings list holds this program's entry path and that the entry's command and
 * binding match. Add sets name, command and binding first, and only after all three succeed
 * appends the entry path to the list when it is missing. Failures report gsettings' standard
 * error, or its exit status.
 */
#include "GnomeShortcut.h"

#include "CommandRunner.h"
#include "ShortcutRoute.h"

#include <QCoreApplication>

namespace platform {
namespace {

const QString kBinding = QStringLiteral("<Control><Alt>f");
const QString kListKey = QStringLiteral("custom-keybindings");

QString EntrySchemaWithPath() {
    return QLatin1String(GnomeShortcut::kEntrySchema) + QLatin1Char(':') +
           QLatin1String(GnomeShortcut::kEntryPath);
}

// Reads one quoted string starting at text[*pos] (a quote), leaving *pos after it.
bool ReadQuoted(const QString& text, qsizetype* pos, QString* out) {
    const QChar quote = text[*pos];
    if (quote != '\'' && quote != '"') return false;
    out->clear();
    for (qsizetype i = *pos + 1; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == quote) {
            *pos = i + 1;
            return true;
        }
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        c = text[i];
        if (c == 'u' || c == 'U') {
            const int digits = c == 'u' ? 4 : 8;
            bool ok = false;
            const uint code = text.mid(i + 1, digits).toUInt(&ok, 16);
            // The hex digits must be followed by at least one more character, because the closing
            // quote is still to come.
            if (!ok || i + digits >= text.size()) return false;
            *out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            i += digits;
            continue;
        }
        static const QString kFrom = QStringLiteral("abfnrtv");
        // kTo pairs with kFrom by position: 'n' at index 3 maps to the newline at index 3.
        static const QString kTo = QStringLiteral("\a\b\f\n\r\t\v");
        const qsizetype escape = kFrom.indexOf(c);
        *out += escape >= 0 ? kTo[escape] : c;
    }
    return false;
}

void SkipSpaces(const QString& text, qsizetype* pos) {
    while (*pos < text.size() && text[*pos].isSpace())
        ++*pos;
}

// Prefers gsettings' own message. A run that did not finish and printed nothing counts as not run.
// Exit status 1 with empty stderr gives "gsettings failed (exit status 1)".
QString ProblemOf(const CommandOutcome& outcome) {
    const QString error = QString::fromUtf8(outcome.standardError).trimmed();
    if (!outcome.finished && error.isEmpty())
        return QCoreApplication::translate("GnomeShortcut", "gsettings could not be run");
    return error.isEmpty()
               ? QCoreApplication::translate("GnomeShortcut", "gsettings failed (exit status %1)")
                     .arg(outcome.exitCode)
               : error;
}

} // namespace

const char* const GnomeShortcut::kListSchema = "org.gnome.settings-daemon.plugins.media-keys";
const char* const GnomeShortcut::kEntrySchema =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
const char* const GnomeShortcut::kEntryPath =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/morvane/";

bool ParseGVariantString(const QString& text, QString* string) {
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    // The whole trimmed text must be one literal: "'a' x" fails because pos stops before " x".
    return !trimmed.isEmpty() && ReadQuoted(trimmed, &pos, string) && pos == trimmed.size();
}

bool ParseGVariantStringArray(const QString& text, QStringList* strings) {
    QString rest = text.trimmed();
    // gsettings prints an empty array with its type prefix, "@as []", which is dropped here.
    if (rest.startsWith(QLatin1String("@as"))) rest = rest.mid(3).trimmed();
    if (!rest.startsWith('[') || !rest.endsWith(']')) return false;
    strings->clear();
    qsizetype pos = 1;
    SkipSpaces(rest, &pos);
    // Position rest.size() - 1 is the closing bracket, so reaching it ends the array. A ']' inside
    // a quoted item is consumed by ReadQuoted and cannot end it early.
    if (pos == rest.size() - 1) return true;
    for (;;) {
        QString item;
        if (pos >= rest.size() || !ReadQuoted(rest, &pos, &item)) return false;
        strings->append(item);
        SkipSpaces(rest, &pos);
        if (pos == rest.size() - 1) return true;
        // Items must be separated by commas. A trailing comma, as in "['a',]", fails because
        // ReadQuoted then meets ']'.
        if (rest[pos] != ',') return false;
        ++pos;
        SkipSpaces(rest, &pos);
    }
}

GnomeShortcut::GnomeShortcut(std::shared_ptr<CommandRunner> runner) : runner_(std::move(runner)) {}

// Any failure to run gsettings or to parse its output counts as not in force.
bool GnomeShortcut::IsInForce(const QString& programPath) {
    const CommandOutcome list = runner_->Run(
        QStringLiteral("gsettings"), {QStringLiteral("get"), QLatin1String(kListSchema), kListKey});
    QStringList entries;
    if (!list.Succeeded() ||
        !ParseGVariantStringArray(QString::fromUtf8(list.standardOutput), &entries) ||
        !entries.contains(QLatin1String(kEntryPath)))
        return false;
    // A key that cannot be read or parsed yields an empty string, and it is compared as such.
    const auto value = [this](const QString& key) {
        const CommandOutcome got = runner_->Run(
            QStringLiteral("gsettings"), {QStringLiteral("get"), EntrySchemaWithPath(), key});
        QString string;
        if (!got.Succeeded() ||
            !ParseGVariantString(QString::fromUtf8(got.standardOutput), &string))
            return QString();
        return string;
    };
    // The binding must equal "<Control><Alt>f" exactly, so an entry the user moved to another key
    // reads as not in force.
    return value(QStringLiteral("command")) == ShowCommandLine(programPath) &&
           value(QStringLiteral("binding")) == kBinding;
}

ShortcutChange GnomeShortcut::Add(const QString& programPath) {
    const QString gsettings = QStringLiteral("gsettings");
    const QString set = QStringLiteral("set");
    const std::pair<QString, QString> values[] = {
        {QStringLiteral("name"), QStringLiteral("Show Morvane")},
        {QStringLiteral("command"), ShowCommandLine(programPath)},
        {QStringLiteral("binding"), kBinding}};
    // Values go through GVariantStringLiteral so quotes in the program path survive. The first
    // failing set stops the change before the list is touched.
    for (const auto& [key, value] : values) {
        const CommandOutcome outcome = runner_->Run(
            gsettings, {set, EntrySchemaWithPath(), key, GVariantStringLiteral(value)});
        if (!outcome.Succeeded()) return {false, ProblemOf(outcome)};
    }
    const CommandOutcome list =
        runner_->Run(gsettings, {QStringLiteral("get"), QLatin1String(kListSchema), kListKey});
    if (!list.Succeeded()) return {false, ProblemOf(list)};
    QStringList entries;
    if (!ParseGVariantStringArray(QString::fromUtf8(list.standardOutput), &entries))
        return {false, QCoreApplication::translate(
                           "GnomeShortcut", "the list of custom shortcuts could not be read: %1")
                           .arg(QString::fromUtf8(list.standardOutput).trimmed())};
    if (entries.contains(QLatin1String(kEntryPath))) return {true, QString()};
    entries.append(QLatin1String(kEntryPath));
    QStringList literals;
    for (const QString& entry : entries)
        literals.append(GVariantStringLiteral(entry));
    // The whole list is written back, with every earlier entry re-quoted from its parsed value:
    // ['/a/'] becomes ['/a/', plus this program's entry path].
    const CommandOutcome stored = runner_->Run(
        gsettings, {set, QLatin1String(kListSchema), kListKey,
                    QLatin1Char('[') + literals.join(QStringLiteral(", ")) + QLatin1Char(']')});
    if (!stored.Succeeded()) return {false, ProblemOf(stored)};
    return {true, QString()};
}

} // namespace platform
