# Whether the desktop has a tray, and word when one appears: X11 (xcb) and the session bus.
find_package(Qt6 REQUIRED COMPONENTS DBus)
add_library(morvane_tray STATIC ${CMAKE_CURRENT_LIST_DIR}/SystemTrayWatcher.cpp)
target_include_directories(morvane_tray PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_tray PUBLIC Qt6::Core Qt6::Gui PRIVATE Qt6::DBus PkgConfig::XCB)
