# The desktop background backends: plain X11 root window (xcb), the GSettings desktops, KDE
# Plasma (session bus), XFCE (xfconf-query), sway (swaymsg), other layer-shell compositors
# (swaybg) and the user's own command.
find_package(Qt6 REQUIRED COMPONENTS DBus)
pkg_check_modules(DESKTOP_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-randr)
add_library(morvane_desktop STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandRunner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WallpaperCopies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GSettingsDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KdeDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/X11RootDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/X11PixelFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XfceDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XcbImage.cpp ${CMAKE_CURRENT_LIST_DIR}/X11ForeignWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Monitors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaylandSession.cpp ${CMAKE_CURRENT_LIST_DIR}/WallpaperFileCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SwayDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SwaybgDesktopBackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandDesktopBackground.cpp)
target_link_libraries(morvane_desktop PUBLIC morvane_platform Qt6::Gui
                      PRIVATE Qt6::DBus PkgConfig::DESKTOP_XCB morvane_control)
