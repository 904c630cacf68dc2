# The wallpaper settings window over a long picture list: time to open and scroll, and a picture
# of it (bench/wallpaper_window.sh).
add_executable(wallpaper_window_open ${CMAKE_CURRENT_LIST_DIR}/wallpaper_window_open.cpp)
target_link_libraries(wallpaper_window_open PRIVATE morvane_wallpaper_ui)
