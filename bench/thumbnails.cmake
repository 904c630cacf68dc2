# The downloader's thumbnail cells of a folder, for bench/thumbnails_vs_vips.sh.
add_executable(thumbnail_cells ${CMAKE_CURRENT_LIST_DIR}/thumbnail_cells.cpp)
target_link_libraries(thumbnail_cells PRIVATE morvane_browse)
