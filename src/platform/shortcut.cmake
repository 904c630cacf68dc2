# The show key on each kind of desktop: the route, GNOME's custom key bindings (gsettings) and the
# GlobalShortcuts portal (session bus).
find_package(Qt6 REQUIRED COMPONENTS DBus)
add_library(morvane_shortcut STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ShortcutRoute.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GnomeShortcut.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalShortcutsPortal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PortalShortcutList.cpp)
target_link_libraries(morvane_shortcut PUBLIC morvane_desktop Qt6::DBus)
