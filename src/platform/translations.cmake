# Loading the programs' translations and Qt's own for the session's language (QtCore only, so
# that the terminal calendar links it too).
add_library(morvane_translations STATIC ${CMAKE_CURRENT_LIST_DIR}/Translations.cpp)
target_include_directories(morvane_translations PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(morvane_translations PUBLIC Qt6::Core)
# Texts printed before a program has an application object.
target_sources(morvane_translations PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EarlyTranslation.cpp)
