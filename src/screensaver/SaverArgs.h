#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// How the screen saver was started, decided once from its command line.
enum class SaverMode {
    Preview,      // draw the still picture into the window given by handle, then end
    Configure,    // the settings dialog
    Show,         // the slideshow full screen
    ShowInWindow, // the slideshow inside a window of another program
};

struct SaverStart {
    SaverMode mode = SaverMode::Configure;
    // Preview: the handle text as given (upper-cased). ShowInWindow: the window's id as text,
    // or empty for the screen saver's root window.
    QString window;
};

// The first argument decides, upper-cased: one beginning with "/P" or "-P" or with the letter P
// is preview (the second argument is the window handle); with "/C", "-C" or C, or none at all,
// configure; anything else shows the slideshow. A screen-saver daemon's own forms show it in a
// window: "-window-id ID" (anywhere on the line), "-root", or the window in
// XSCREENSAVER_WINDOW (xscreensaverWindow here), which also turns a start without arguments
// into the slideshow there.
SaverStart DecideSaverMode(const QStringList& args, const QString& xscreensaverWindow);

// A window id as text: decimal, or hexadecimal after "0x"; nullopt for anything else or 0.
std::optional<quint64> ParseWindowId(const QString& text);
