# The puzzle library's plain code: the .non reader and writer, the verdict, the generator and its
# codes (standard C++ alone, on the line solver), and the XML reader beside it (on pugixml).
# Each gets an include root of its own folder, as the layers do, so a user sees these headers and
# not the whole tree.
if(NOT TARGET nonogram)
  # The game alone (no tools built): the line solver by itself.
  add_library(nonogram STATIC ${CMAKE_SOURCE_DIR}/tools/nonogram/solver.cpp)
  target_include_directories(nonogram PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(nonogram PRIVATE -O2)
endif()
foreach(layer core puzzlexml)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
endforeach()

add_library(moxbel_puzzle_library STATIC
  ${CMAKE_SOURCE_DIR}/core/puzzle_file.cpp ${CMAKE_SOURCE_DIR}/core/non_format.cpp
  ${CMAKE_SOURCE_DIR}/core/line_passes.cpp ${CMAKE_SOURCE_DIR}/core/verdict.cpp
  ${CMAKE_SOURCE_DIR}/core/puzzle_code.cpp ${CMAKE_SOURCE_DIR}/core/generator.cpp)
target_include_directories(moxbel_puzzle_library PUBLIC ${CMAKE_BINARY_DIR}/layers/core
  PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(moxbel_puzzle_library PRIVATE nonogram)
# The generator and the verdict run inside the window's thread: optimised even in a Debug build.
target_compile_options(moxbel_puzzle_library PRIVATE -O2)

add_library(moxbel_puzzlexml STATIC ${CMAKE_SOURCE_DIR}/puzzlexml/puzzle_xml.cpp)
target_include_directories(moxbel_puzzlexml PUBLIC ${CMAKE_BINARY_DIR}/layers/puzzlexml)
target_link_libraries(moxbel_puzzlexml PUBLIC moxbel_puzzle_library PRIVATE pugixml::pugixml)
