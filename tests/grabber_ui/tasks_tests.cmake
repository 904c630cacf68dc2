# The task dialogs on their own.
morvane_add_test(task_dialogs_tests GUI SOURCES taskdialogs_test.cpp
    LIBS morvane_grabber_ui Qt6::Test)
