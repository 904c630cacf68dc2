# The task dialogs (New Task Wizard, Task Settings, Confirm Delete) in the window library, and the
# main window's task commands, which start crawls, linked into the downloader.
target_sources(morvane_grabber_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TaskPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NewTaskWizard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskSettingsDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeleteTaskDialog.cpp)
add_library(morvane_tasks_ui STATIC ${CMAKE_CURRENT_LIST_DIR}/TaskController.cpp)
target_link_libraries(morvane_tasks_ui PUBLIC morvane_crawl_ui)
target_link_libraries(downloader_windows PRIVATE morvane_tasks_ui)

# The thumbnail gallery: its writer without windows (morvane_gallery), "&Create Thumbnails" in the
# window, and "downloader --gallery PICTURES OUT".
add_library(morvane_gallery STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Gallery.cpp ${CMAKE_CURRENT_LIST_DIR}/GalleryCommand.cpp)
target_link_libraries(morvane_gallery PUBLIC morvane_browse)
target_sources(morvane_grabber_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GalleryExport.cpp)
target_link_libraries(morvane_grabber_ui PUBLIC morvane_gallery)
