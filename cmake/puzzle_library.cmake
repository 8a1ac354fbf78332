# The XML reader of the puzzle library, beside core (which holds the rest of the library's plain
# code): on pugixml, with an include root of its own folder, as the layers have.
set(root ${CMAKE_BINARY_DIR}/layers/puzzlexml)
file(MAKE_DIRECTORY ${root})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/puzzlexml ${root}/puzzlexml SYMBOLIC)
add_library(moxbel_puzzlexml STATIC ${CMAKE_SOURCE_DIR}/puzzlexml/puzzle_xml.cpp)
target_include_directories(moxbel_puzzlexml PUBLIC ${root})
target_link_libraries(moxbel_puzzlexml PUBLIC moxbel_core PRIVATE pugixml::pugixml)
