# Every transition style's step at 1920x1080: goal, the slowest under 8 ms per frame.
add_executable(transitions_bench ${CMAKE_CURRENT_LIST_DIR}/transitions_bench.cpp)
target_link_libraries(transitions_bench PRIVATE morvane_transitions benchmark::benchmark)
