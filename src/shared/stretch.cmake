# The smooth resampler and the two-thread JPEG decoder that feeds it, a library of their own so
# that every program and the benchmarks can link them alone.
pkg_check_modules(MORVANE_STRETCH_JPEG REQUIRED IMPORTED_TARGET libjpeg)
add_library(morvane_stretch STATIC ${CMAKE_CURRENT_LIST_DIR}/Stretch.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SplitJpeg.cpp ${CMAKE_CURRENT_LIST_DIR}/ScaledPicture.cpp)
target_include_directories(morvane_stretch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_stretch PUBLIC morvane_shared PRIVATE PkgConfig::MORVANE_STRETCH_JPEG)
