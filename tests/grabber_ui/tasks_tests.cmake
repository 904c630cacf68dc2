# The task dialogs on their own.
morvane_add_test(task_dialogs_tests GUI SOURCES taskdialogs_test.cpp
    LIBS morvane_grabber_ui Qt6::Test)
# The gallery writer.
# The shared reader sets aside a file's largest possible size before reading it: a small limit
# keeps that quick under the sanitizers.
morvane_add_test(gallery_tests SOURCES gallery_test.cpp LIBS morvane_gallery
    ENV MORVANE_PIXEL_LIMIT=4000000)
morvane_add_test(gallery_export_tests GUI SOURCES galleryexport_test.cpp
    LIBS morvane_grabber_ui Qt6::Test ENV MORVANE_PIXEL_LIMIT=4000000)
# The built program's gallery in headless Chromium (Debian's chromium, from scripts/deps).
morvane_add_test(gallery_browser_tests SOURCES gallery_browser_test.cpp TIMEOUT 400
    LIBS Qt6::Gui
    ENV MORVANE_DOWNLOADER=$<TARGET_FILE:downloader> MORVANE_PIXEL_LIMIT=4000000)
add_dependencies(gallery_browser_tests downloader)
