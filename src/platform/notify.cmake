# Desktop notifications through the session bus.
find_package(Qt6 REQUIRED COMPONENTS DBus)
add_library(morvane_notify STATIC ${CMAKE_CURRENT_LIST_DIR}/DBusDesktopNotifier.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DesktopNotifier.h)
target_include_directories(morvane_notify PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_notify PUBLIC Qt6::Core PRIVATE Qt6::DBus)
