<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Usage</name>
    <message>
        <source>Usage: Morvane.SCR [/S | /C | /P WINDOW | -window-id WINDOW | -root]
The screen saver: shows the wallpaper manager&apos;s pictures full screen with transitions.

  /S                    the slideshow
  /C, no argument       the settings dialog
  /P WINDOW             a still picture in the X11 window WINDOW (a preview box)
  -window-id WINDOW     the slideshow inside WINDOW (decimal, or hexadecimal after 0x)
  -root                 the slideshow on the desktop&apos;s (virtual) root window
  XSCREENSAVER_WINDOW   in the environment: the slideshow inside that window
  -h, --help            print this help and exit
  -V, --version         print the version and exit

/P, -window-id, -root and XSCREENSAVER_WINDOW need an X11 desktop: in a Wayland session
(Xwayland included) they end with status 1. There, start /S when the session is idle,
for example: swayidle -w timeout 300 &apos;Morvane.SCR /S&apos;
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
