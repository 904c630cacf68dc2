# The desktop background backends: plain X11 root window (xcb), the GSettings desktops, KDE
# Plasma (session bus) and XFCE (xfconf-query).
find_package(Qt6 REQUIRED COMPONENTS DBus)
pkg_check_modules(DESKTOP_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-randr)
add_library(morvane_desktop STATIC
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_command.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_freshcopy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_gsettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_kde.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_x11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_x11pixels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktopbackground_xfce.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xcbimage.cpp ${CMAKE_CURRENT_LIST_DIR}/foreignwindow_x11.cpp
    ${CMAKE_CURRENT_LIST_DIR}/monitors.cpp)
target_link_libraries(morvane_desktop PUBLIC morvane_platform Qt6::Gui PRIVATE Qt6::DBus PkgConfig::DESKTOP_XCB)
