# The crawl engine's suites.
morvane_add_test(crawl_harvest_tests SOURCES crawl_harvest_test.cpp LIBS morvane_crawl)
morvane_add_test(crawl_driver_tests SOURCES crawl_driver_test.cpp
    LIBS morvane_crawl morvane_crawl_cli)
morvane_add_test(crawl_download_tests SOURCES crawl_download_test.cpp
    LIBS morvane_crawl morvane_test_httpserver)
# Qt WebEngine under AddressSanitizer: see the testing notes of the design.
morvane_add_test(crawl_webengine_tests SOURCES crawl_webengine_test.cpp GUI TIMEOUT 240
    LIBS morvane_crawl_web morvane_test_httpserver
    ENV "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
        ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
morvane_add_test(crawl_controller_tests SOURCES crawlcontroller_test.cpp GUI TIMEOUT 240
    LIBS morvane_crawl_ui morvane_test_httpserver
    ENV "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
        ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
morvane_add_test(crawl_cli_tests SOURCES crawl_cli_test.cpp TIMEOUT 240
    LIBS morvane_grabber morvane_test_httpserver
    ENV MORVANE_DOWNLOADER=$<TARGET_FILE:downloader>
        "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
        ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
add_dependencies(crawl_cli_tests downloader)
# Pages read without the browser against the embedded browser, page by page.
morvane_add_test(crawl_differential_tests SOURCES crawl_differential_test.cpp GUI TIMEOUT 300
    LIBS morvane_crawl_web morvane_test_httpserver
    ENV "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu --disable-background-networking --disable-component-update"
        ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0)
# Pages side by side without the browser; politeness to servers.
morvane_add_test(crawl_parallel_tests SOURCES crawl_parallel_test.cpp
    LIBS morvane_crawl morvane_test_httpserver)
# Quick starts killed at random moments, then resumed.
morvane_add_test(crawl_kill_tests SOURCES crawl_kill_test.cpp TIMEOUT 600
    LIBS morvane_grabber morvane_test_httpserver
    ENV MORVANE_DOWNLOADER=$<TARGET_FILE:downloader>)
add_dependencies(crawl_kill_tests downloader)
