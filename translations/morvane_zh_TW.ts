<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Usage</name>
    <message>
        <source>Usage: morvane [-Q | --no-change | COMMAND]
The wallpaper manager: it lives in the tray and makes a picture of its list the desktop
background at every start, every N minutes or on demand, with a month calendar on it.

  -Q             change the wallpaper once and exit (/Q, Q and quick work too; hold Ctrl
                 or Shift while it starts to keep it running); when the change fails it
                 says why on standard error and exits with status 1
                 (on Wayland the held keys cannot be seen: there it always exits)
  --no-change    start without changing the wallpaper
  -h, --help     print this help and exit
  -V, --version  print the version and exit

Commands to the running program (exit status 0 when done, 1 with the reason on
standard error):
  --next, --previous, --first, --last
                 show the next, previous, first or last picture of the list, as the
                 window&apos;s arrows do (no wrap at either end); when morvane is not
                 running, it is started for the command
  --pause        hold the timed change until --resume or the program&apos;s end
  --resume       timed changes again, the period counted from now
  --show         open the window, as Ctrl+Alt+F does
  --status       print picture, index (from 1), count, rotation and minutes-to-next,
                 one &quot;key: value&quot; a line
The same commands are the methods Next, Previous, First, Last, Pause, Resume, Show and
Status of org.morvane.Wallpaper on the session bus (object /org/morvane/Wallpaper).

Ctrl+Alt+F or the tray icon opens the window. settings.ini and piclist.dat live in the
program folder: $MORVANE_HOME, else the program&apos;s own folder in a build tree or a
portable copy, else $XDG_DATA_HOME/morvane (~/.local/share/morvane).

On sway the wallpaper is set with swaymsg, on other layer-shell compositors by a swaybg
of morvane&apos;s own. WallpaperCommand=COMMAND in the [General Options] section of
settings.ini sets it with a command of your own instead, %f standing for the picture
file (for example: WallpaperCommand=swww img %f).
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
