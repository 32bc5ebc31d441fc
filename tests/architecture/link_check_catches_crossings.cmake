# Configures a small project in WORK whose libraries link and see what the
# table of its docs/architecture.md allows and what it does not, and
# expects the configure step to stop naming exactly the crossings.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/docs/architecture.md "# Architecture

## Parts and what they may use

| part | libraries | may use | Qt |
|---|---|---|---|
| `base/` | `lib_base` | | |
| `low/` | `lib_low` | `base/` | |
| `mid/` | `lib_mid` | `low/` | |
| `top/` | `lib_top`, `lib_top_*` | `mid/` | |
| `other/` | `lib_other`, `lib_wide` | `low/` | |

## The engine's layers

| layer | folder | library | what it is |
|---|---|---|---|
| errors | `engine/errors/` | `lib_engine_errors` | errors |
")
foreach(folder base low mid top other)
  file(WRITE ${WORK}/${folder}/${folder}.h "\n")
endforeach()
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(parts NONE)
include(${SOURCE}/cmake/Velorin.cmake)
include(${SOURCE}/cmake/PartRules.cmake)
foreach(part base low mid top other)
  add_library(lib_\${part} INTERFACE)
  velorin_expose(lib_\${part} PATHS \${PROJECT_SOURCE_DIR}/\${part})
endforeach()
add_library(lib_top_layer INTERFACE)
add_library(lib_wide INTERFACE)
# Allowed: down the table, directly or through a used part.
target_link_libraries(lib_low INTERFACE lib_base)
target_link_libraries(lib_mid INTERFACE lib_low lib_base)
target_link_libraries(lib_top INTERFACE lib_mid lib_top_layer)
# Crossings.
target_link_libraries(lib_low INTERFACE lib_mid)
target_link_libraries(lib_top_layer INTERFACE lib_other)
target_include_directories(lib_other INTERFACE \${PROJECT_BINARY_DIR}/include/lib_top)
target_include_directories(lib_wide INTERFACE \${PROJECT_SOURCE_DIR})
include(${SOURCE}/cmake/CheckPartLinks.cmake)
")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "\n  +" " " out "${out}")
if(result EQUAL 0)
  message(FATAL_ERROR "the configure step passed libraries that cross the parts:\n${out}")
endif()
foreach(line
    "lib_low (low/) links lib_mid (mid/)"
    "lib_top_layer (top/) links lib_other (other/)"
    "lib_other (other/) sees the headers of lib_top (top/)"
    "lib_wide (other/) sees the source folder ${WORK}")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\n${out}")
  endif()
endforeach()
foreach(allowed "lib_low (low/) links lib_base" "lib_mid (mid/) links" "lib_top (top/) links")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported although it keeps the rules: ${allowed}\n${out}")
  endif()
endforeach()
