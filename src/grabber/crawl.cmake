# The crawl engine: harvesting, the crawl driver, the download scheduler and threads (libcurl),
# pages read without a browser (libcurl and the gumbo HTML5 parser), the picture-header size
# probe. No window and no browser engine: those link it.
pkg_check_modules(MORVANE_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(MORVANE_GUMBO REQUIRED IMPORTED_TARGET gumbo)
add_library(morvane_crawl STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PictureHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostGate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebUrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEncoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseArena.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpBrowser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Harvest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrawlPump.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrawlDriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrawlProgress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrawlView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebBrowser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DownloadWorkers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DownloadScheduler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureSpool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResumeDownloads.cpp)
target_include_directories(morvane_crawl PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_crawl PUBLIC morvane_grabber Qt6::Core PkgConfig::MORVANE_CURL
    PRIVATE PkgConfig::MORVANE_GUMBO)
# The size probe reads picture headers with the shared picture reader.
target_link_libraries(morvane_crawl PUBLIC morvane_shared)

# The crawl's browser on Qt WebEngine, apart so that the logic and its tests need no browser.
find_package(Qt6 REQUIRED COMPONENTS WebEngineCore)
add_library(morvane_crawl_web STATIC ${CMAKE_CURRENT_LIST_DIR}/WebEngineBrowser.cpp)
target_link_libraries(morvane_crawl_web PUBLIC morvane_crawl Qt6::WebEngineCore)

# "downloader --quick-start URL" and "--resume NAME": the crawl without windows, for scripts.
# The embedded browser comes from the caller, so that the program can load the browser engine only
# when a page needs it.
add_library(morvane_crawl_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/CommandLineRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnDemandBrowser.cpp)
target_link_libraries(morvane_crawl_cli PUBLIC morvane_crawl Qt6::Gui)
