# The main window's crawl side (embedded browser, Quick Start, Stop, Resume, grid and status) and
# the command-line mode, linked into the downloader.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
add_library(morvane_crawl_ui STATIC ${CMAKE_CURRENT_LIST_DIR}/CrawlController.cpp)
target_link_libraries(morvane_crawl_ui PUBLIC morvane_grabber_ui morvane_crawl_web
    Qt6::WebEngineWidgets)
target_link_libraries(downloader_windows PRIVATE morvane_crawl_ui)
target_link_libraries(downloader PRIVATE morvane_crawl_cli)
