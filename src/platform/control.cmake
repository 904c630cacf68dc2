# Commands to the running program on the session bus, and the start of a copy to take them.
find_package(Qt6 REQUIRED COMPONENTS DBus)
add_library(morvane_control STATIC ${CMAKE_CURRENT_LIST_DIR}/SessionBusControl.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SessionBusControl.h ${CMAKE_CURRENT_LIST_DIR}/ControlBusObject.h
            ${CMAKE_CURRENT_LIST_DIR}/DetachedStart.cpp)
target_include_directories(morvane_control PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_control PUBLIC Qt6::Core PRIVATE Qt6::DBus)
