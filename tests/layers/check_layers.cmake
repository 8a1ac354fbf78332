# For each case "layer|header|expected": a file including the header, compiled with the command line
# of one of the layer's own sources, builds (ok) or stops at the include, not found (fails). The
# cases that must build show that the command line itself works, so a failure means the include.
set(cases
  "core|<vector>|ok"
  "core|\"core/solver.h\"|ok"
  "core|<QWidget>|fails"
  "core|<SDL.h>|fails"
  "core|\"gml/gml.h\"|fails"
  "core|\"platform/win.h\"|fails"
  "core|\"puzzle/board.h\"|fails"
  "platform|\"core/le_bytes.h\"|ok"
  "platform|<QWidget>|ok"
  "platform|<SDL.h>|ok"
  "platform|\"platform/win.h\"|ok"
  "platform|\"gml/gml.h\"|fails"
  "gml|\"gml/gml.h\"|ok"
  "gml|\"platform/media.h\"|ok"
  "gml|<QWidget>|fails"
  "gml|<SDL.h>|fails"
  "gml|\"app/shell.h\"|fails"
  "gml|\"puzzle/board.h\"|fails"
  "puzzle|\"puzzle/game_context.h\"|ok"
  "puzzle|\"gml/gml.h\"|ok"
  "puzzle|\"core/clues.h\"|ok"
  "puzzle|\"app/shell.h\"|fails"
  "puzzle|\"app/settings.h\"|fails"
  "puzzle|\"scenes/opening.h\"|fails"
  "puzzle|<QWidget>|fails"
  "puzzle|<SDL.h>|fails"
  "scenes|\"puzzle/board.h\"|ok"
  "scenes|\"app/flow.h\"|fails"
  "scenes|\"app/shell.h\"|fails"
  "scenes|<QWidget>|fails"
  "app|\"scenes/opening.h\"|ok"
  "app|\"platform/win.h\"|ok"
  "app|<QWidget>|fails"
  "app|<SDL.h>|fails")

file(READ ${COMPILE_COMMANDS} json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${json}" ${i} file)
  string(JSON command GET "${json}" ${i} command)
  foreach(layer core platform gml puzzle scenes app)
    if(NOT DEFINED command_${layer} AND file MATCHES "^${SOURCE_DIR}/${layer}/[^/]+\\.cpp$"
       AND NOT file MATCHES "/app/main\\.cpp$")
      set(command_${layer} "${command}")
      set(file_${layer} "${file}")
    endif()
  endforeach()
endforeach()

# Nothing in a layer's folder reaches around the include roots with a relative path.
foreach(layer core platform gml puzzle scenes app)
  file(GLOB sources ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
  foreach(s ${sources})
    file(STRINGS ${s} around REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.")
    if(around)
      list(APPEND failures "${s} includes by a relative path: ${around}")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(n 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" name "${header}")
  string(REPLACE "." "\\." name "${name}")
  if(NOT DEFINED command_${layer})
    list(APPEND failures "no compile command for a source in ${layer}/")
    continue()
  endif()
  math(EXPR n "${n} + 1")
  set(probe ${WORK_DIR}/probe_${n}.cpp)
  file(WRITE ${probe} "#include ${header}\nint layeringProbe${n};\n")
  separate_arguments(args UNIX_COMMAND "${command_${layer}}")
  list(FIND args "-o" at)
  if(at GREATER -1)
    math(EXPR object "${at} + 1")
    list(REMOVE_AT args ${at} ${object})   # -o and its object file
  endif()
  list(TRANSFORM args REPLACE "^${file_${layer}}$" "${probe}")
  list(TRANSFORM args REPLACE "^-c$" "-fsyntax-only")
  execute_process(COMMAND ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "ok" AND NOT rc EQUAL 0)
    list(APPEND failures "${layer}/ cannot include ${header}, but may:\n${out}")
  elseif(expected STREQUAL "fails")
    if(rc EQUAL 0)
      list(APPEND failures "${layer}/ can include ${header}, but must not")
    elseif(NOT out MATCHES "${name}'? ?(: No such file or directory|file not found)")
      list(APPEND failures "${layer}/ with ${header} failed for another reason:\n${out}")
    endif()
  endif()
  message(STATUS "${layer}/ ${header}: ${expected}")
endforeach()

if(failures)
  string(JOIN "\n" text ${failures})
  message(FATAL_ERROR "${text}")
endif()
