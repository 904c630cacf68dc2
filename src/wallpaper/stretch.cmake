# The smooth resampler, its own library so the screen saver and benchmarks can link it alone.
add_library(morvane_stretch STATIC ${CMAKE_CURRENT_LIST_DIR}/stretch.cpp)
target_include_directories(morvane_stretch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_stretch PUBLIC morvane_shared)
