# The task dialogs' record filling and the commands on stored tasks.
morvane_add_test(task_commands_tests SOURCES taskcommands_test.cpp taskform_test.cpp
    LIBS morvane_grabber)
# Qt WebEngine under AddressSanitizer: see the testing notes of the design.
morvane_add_test(task_controller_tests SOURCES taskcontroller_test.cpp GUI TIMEOUT 240
    LIBS morvane_tasks_ui morvane_test_httpserver
    ENV "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
        ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
