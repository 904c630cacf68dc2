# Browsing harvested pictures: the browse list, thumbnail decoding, cells and building, and the
# windows' placement rules, without windows (morvane_browse); the main window's browsing side
# and the viewer join the downloader's windows.
pkg_check_modules(BROWSE_JPEG REQUIRED IMPORTED_TARGET libjpeg)
add_library(morvane_browse STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ImageFileList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThumbnailDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThumbnailCell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThumbnailBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrowseLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewerPictures.cpp)
target_include_directories(morvane_browse PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_browse PUBLIC morvane_shared morvane_stretch Qt6::Gui
                      PRIVATE PkgConfig::BROWSE_JPEG)
target_sources(morvane_grabber_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DownloaderWindowBrowsing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureViewer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewerGlyphs.cpp)
target_link_libraries(morvane_grabber_ui PUBLIC morvane_browse)
