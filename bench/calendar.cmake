# Lunar calendar: conversions and month builds over 1901 ... 2100, and morvane-cal's CSV.
add_executable(calendar_bench ${CMAKE_CURRENT_LIST_DIR}/calendar_bench.cpp)
target_link_libraries(calendar_bench PRIVATE morvane_calendar morvane_cal_cli benchmark::benchmark)
