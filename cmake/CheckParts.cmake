# Checks every source file of the parts against the rules of
# docs/architecture.md: a file includes headers of its own part and of the
# parts its part may use (directly or through them), never of a part above
# it or beside it; only the parts marked Qt include Qt; and inside the
# engine, each layer includes only its own layer and the layers below it.
# The build runs it before it compiles any part, and so does a test:
#
#   cmake -DROOT=<project root> -P CheckParts.cmake
#   cmake -DROOT=<project root> -DPRINT=graph -P CheckParts.cmake
#
# The second form prints the part graph that docs/architecture.md shows; the
# check fails when the document's copy differs from it. tests/ and bench/
# are no parts: they may use any part.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PartRules.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "CheckParts: ROOT is not set")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

# Crossings being removed, let through by name while a change takes them
# out: each entry is "<part>:<included file>"; delete it when its crossing
# is gone, so that the check keeps it gone. None today.
set(crossings_being_removed)

set(doc ${ROOT}/docs/architecture.md)
velorin_read_part_rules(${doc})
set(problems ${PART_RULE_PROBLEMS})

# The graph, between its marker and the end of the code block.
velorin_part_graph(graph)
if(PRINT STREQUAL "graph")
  message("${graph}")
  return()
endif()
set(graph_marker "<!-- part graph: cmake -DROOT=. -DPRINT=graph -P cmake/CheckParts.cmake -->\n```mermaid\n")
if(EXISTS ${doc})
  file(READ ${doc} text)
  string(FIND "${text}" "${graph_marker}" at)
  if(at EQUAL -1)
    list(APPEND problems "docs/architecture.md: the part graph is missing")
  else()
    string(LENGTH "${graph_marker}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "```" end)
    string(SUBSTRING "${rest}" 0 ${end} shown)
    if(NOT shown STREQUAL graph)
      list(APPEND problems
           "docs/architecture.md: the part graph differs from the table (print it with PRINT=graph)")
    endif()
  endif()
endif()

# The layer of an engine path ("engine/dbf/dbf_file.h"): the layer path
# that is the folder it lies in, or the header it is or implements
# (engine/engine.cpp is in engine/engine.h's layer), or "".
function(layer_of path out)
  string(REGEX REPLACE "\\.[a-z]+$" "" stem "${path}")
  foreach(layer IN LISTS LAYER_LIST)
    if(layer MATCHES "^(.*)\\.h$" AND stem STREQUAL CMAKE_MATCH_1)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${layer}/")
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Every top-level folder but the tests, benchmarks and build trees.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
set(files)
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${ROOT}/${top} OR top MATCHES "^(tests|bench|build.*|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE ${ROOT}
       ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.c)
  list(APPEND files ${found})
endforeach()
list(SORT files)

set(include_line "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
foreach(file IN LISTS files)
  velorin_part_of(${file} own)
  if(own STREQUAL "")
    list(APPEND problems "${file}: in no part of the table")
    continue()
  endif()
  velorin_part_id(${own} own_id)
  set(own_layer "")
  if(own STREQUAL "engine")
    layer_of(${file} own_layer)
    if(own_layer STREQUAL "")
      list(APPEND problems "${file}: not in a layer of the engine")
      continue()
    endif()
    list(FIND LAYER_LIST ${own_layer} own_rank)
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "${include_line}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "${include_line}.*$" "\\1" included "${line}")
    if(included MATCHES "^Q[A-Za-z]*(/|$)" AND NOT PART_${own_id}_QT)
      list(APPEND problems "${file}: includes ${included}: ${own}/ may not use Qt")
      continue()
    endif()
    # What names a part or a folder of the project is the project's own.
    velorin_part_of(${included} theirs)
    if(theirs STREQUAL "")
      if(NOT included MATCHES "^([^/]+)/")
        continue()
      endif()
      if(IS_DIRECTORY ${ROOT}/${CMAKE_MATCH_1})
        list(APPEND problems "${file}: includes ${included}, which is in no part")
      endif()
      continue()
    endif()
    if(NOT theirs STREQUAL own)
      if(NOT theirs IN_LIST PART_${own_id}_ALLOWED
         AND NOT "${own}:${included}" IN_LIST crossings_being_removed)
        list(APPEND problems "${file}: includes ${included}: ${own}/ may not use ${theirs}/")
      endif()
      continue()
    endif()
    if(own_layer STREQUAL "")
      continue()
    endif()
    layer_of(${included} their_layer)
    if(their_layer STREQUAL "")
      list(APPEND problems "${file}: includes ${included}, which is in no layer of the engine")
      continue()
    endif()
    list(FIND LAYER_LIST ${their_layer} their_rank)
    if(their_rank GREATER own_rank)
      list(APPEND problems
           "${file}: includes ${included}: the ${own_layer} layer may not use the ${their_layer} layer above it")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  list(JOIN PART_LIST ", " order)
  message(FATAL_ERROR "The parts' rules (docs/architecture.md) are broken:\n  ${text}\n"
                      "Parts from the bottom up: ${order}")
endif()
