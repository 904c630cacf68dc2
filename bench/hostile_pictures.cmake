# One picture decoded as a program shows it, for bench/hostile_pictures.sh.
add_executable(decode_picture ${CMAKE_CURRENT_LIST_DIR}/decode_picture.cpp)
target_link_libraries(decode_picture PRIVATE morvane_wallpaper morvane_browse morvane_screensaver)
