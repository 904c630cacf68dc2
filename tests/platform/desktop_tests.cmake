# Desktop background backends. The X11 suite runs against a virtual X server (once at 24 bits,
# once at 16); the bus suite inside its own session bus.
morvane_add_test(desktop_tests SOURCES desktop_test.cpp wayland_desktop_test.cpp LIBS morvane_desktop
                 ENV GSETTINGS_BACKEND=keyfile)

# The same program against a virtual X server of each depth, under xvfb-run with a free display
# (-a) searched from a number of its own (-n), so that servers started at the same moment by
# other suites do not race for one number; the lock serialises those that share it.
add_executable(desktop_x11_tests desktop_x11_test.cpp)
target_link_libraries(desktop_x11_tests PRIVATE morvane_gtest_main_core morvane_desktop
                      PkgConfig::DESKTOP_XCB Qt6::Gui)
set_target_properties(desktop_x11_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
foreach(depth 24 16)
    math(EXPR display "140 + ${depth}")
    add_test(NAME desktop_x11_tests_${depth}
             COMMAND xvfb-run -a -n ${display}
                     -s "-screen 0 1280x1024x${depth} -noreset -nolisten tcp"
                     $<TARGET_FILE:desktop_x11_tests>)
    set_tests_properties(desktop_x11_tests_${depth} PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# KDE and XFCE over a private session bus (desktop_session_bus.sh starts it).
add_executable(desktop_bus_tests desktop_bus_test.cpp)
target_link_libraries(desktop_bus_tests PRIVATE morvane_gtest_main_core morvane_desktop Qt6::DBus)
set_target_properties(desktop_bus_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME desktop_bus_tests
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop_session_bus.sh $<TARGET_FILE:desktop_bus_tests>)
set_tests_properties(desktop_bus_tests PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
