# The smooth resampler against OpenCV's default resize (bench/pictures-deps installs OpenCV; it
# is used here only and never linked into the programs).
find_package(OpenCV QUIET COMPONENTS core imgproc)
add_executable(pictures_bench ${CMAKE_CURRENT_LIST_DIR}/pictures_stretch.cpp)
target_link_libraries(pictures_bench PRIVATE morvane_stretch benchmark::benchmark)
if(OpenCV_FOUND)
    target_compile_definitions(pictures_bench PRIVATE MORVANE_BENCH_OPENCV=1)
    target_include_directories(pictures_bench SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
    target_link_libraries(pictures_bench PRIVATE ${OpenCV_LIBS})
else()
    message(STATUS "OpenCV not found (run bench/pictures-deps): pictures_bench runs without it")
endif()
