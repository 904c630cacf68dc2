# The crawl engine's suites.
morvane_add_test(crawl_harvest_tests SOURCES crawl_harvest_test.cpp LIBS morvane_crawl)
