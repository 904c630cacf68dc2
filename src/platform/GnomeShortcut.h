#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class CommandRunner;

// What a change to the desktop's shortcuts came to; `problem` says why it failed.
struct ShortcutChange {
    bool ok = false;
    QString problem;
};

// The show key as a custom key binding of the GNOME family's settings daemon, written with
// gsettings: an entry of the media-keys custom-keybindings list, whose name, command and binding
// are set at its own path.
class GnomeShortcut {
public:
    static const char* const kListSchema;  // holds the custom-keybindings list
    static const char* const kEntrySchema; // the relocatable schema of one entry
    static const char* const kEntryPath;   // this program's entry

    explicit GnomeShortcut(std::shared_ptr<CommandRunner> runner);

    // True when the list holds this program's entry and the entry binds Ctrl+Alt+F to
    // `programPath --show`.
    bool IsInForce(const QString& programPath);

    // Sets the entry, then adds it to the list unless it is already there; the entries of
    // other programs stay.
    ShortcutChange Add(const QString& programPath);

private:
    std::shared_ptr<CommandRunner> runner_;
};

// The strings of a GVariant text-format string array as gsettings prints it ("@as []",
// "['a', \"b's\"]"); false when the text is not such an array.
bool ParseGVariantStringArray(const QString& text, QStringList* strings);

// The string of one GVariant text-format string literal ('...' or "..."); false when the text is
// not one.
bool ParseGVariantString(const QString& text, QString* string);

} // namespace platform
