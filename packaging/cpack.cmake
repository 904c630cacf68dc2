# The Debian package (scripts/package): the programs, their shipped files and the desktop
# integration under /usr. Library dependencies are read from the binaries by dpkg-shlibdeps; the
# fonts the calendar draws with are named here, since no binary links them: its Chinese texts take
# their glyphs from any of these, the first by choice.
unset(MORVANE_FONT_DEPENDS CACHE)
set(MORVANE_FONT_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk | fonts-wqy-zenhei")
set(MORVANE_FONT_DEPENDS "${MORVANE_FONT_DEPENDS}" PARENT_SCOPE) # for the package test

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <developers@morvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "wallpaper changer with a lunar calendar, picture downloader and screen saver")
# The long description; CPack puts the summary line above it.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane changes the desktop wallpaper at every start, every few minutes or on
demand, fitting each picture to the screen and drawing a month calendar with
the Chinese lunar dates, festivals and solar terms onto it, with the day's
notice.

The package holds the wallpaper changer (morvane), a picture downloader that
crawls web pages and resumes its tasks (downloader), a screen saver showing the
same pictures with animated transitions (Morvane.SCR) and a terminal lunar
calendar (morvane-cal).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${MORVANE_FONT_DEPENDS}")
# gsettings sets the background on GNOME, Cinnamon and MATE; their desktops bring it anyway.
# qt6-wayland lets the windows run as Wayland clients; swaybg draws the background on
# layer-shell compositors other than sway. qt6-translations-l10n translates Qt's own dialogs in
# the languages the suite is translated into.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin, qt6-wayland, swaybg, qt6-translations-l10n")
include(CPack)
