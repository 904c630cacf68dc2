# The crawl engine's suites.
morvane_add_test(crawl_harvest_tests SOURCES crawl_harvest_test.cpp LIBS morvane_crawl)
morvane_add_test(crawl_driver_tests SOURCES crawl_driver_test.cpp LIBS morvane_crawl)
morvane_add_test(crawl_download_tests SOURCES crawl_download_test.cpp
    LIBS morvane_crawl morvane_test_httpserver)
