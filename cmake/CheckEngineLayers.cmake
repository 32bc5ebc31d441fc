# Checks that every file of the table engine includes only engine headers of
# its own layer or of the layers below it. Every library gets the project
# root as include root, so an include that reaches up would still compile;
# this check is what keeps the layers in order. Run as a build step before
# the engine's libraries and as a test:
#
#   cmake -DROOT=<folder that holds engine/> -P CheckEngineLayers.cmake
#
# The layers from the bottom up; `facade` is engine/engine.h and engine.cpp.
# A file in a folder that is not a layer, or an include of one, fails the
# check as well, so that a new folder is given its place here.

cmake_minimum_required(VERSION 3.25)

set(layers errors dbf expr workarea index lock facade component)

if(NOT ROOT)
  message(FATAL_ERROR "CheckEngineLayers: ROOT is not set")
endif()

# The layer of a path relative to ROOT ("engine/dbf/dbf_file.h"), or
# "unknown".
function(layer_of path out)
  if(path MATCHES "^engine/engine\\.(h|cpp)$")
    set(${out} facade PARENT_SCOPE)
  elseif(path MATCHES "^engine/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    if(folder STREQUAL "facade" OR NOT folder IN_LIST layers)
      set(${out} unknown PARENT_SCOPE)
    else()
      set(${out} ${folder} PARENT_SCOPE)
    endif()
  else()
    set(${out} unknown PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp)
list(SORT files)
set(problems)
foreach(file IN LISTS files)
  layer_of(${file} own)
  if(own STREQUAL "unknown")
    list(APPEND problems "${file}: not in a layer of the engine")
    continue()
  endif()
  list(FIND layers ${own} own_rank)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]engine/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included "${line}")
    layer_of(${included} theirs)
    if(theirs STREQUAL "unknown")
      list(APPEND problems "${file}: includes ${included}, which is in no layer of the engine")
      continue()
    endif()
    list(FIND layers ${theirs} their_rank)
    if(their_rank GREATER own_rank)
      list(APPEND problems
           "${file}: includes ${included}: the ${own} layer may not use the ${theirs} layer above it")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  list(JOIN layers ", " order)
  message(FATAL_ERROR "The engine's layers are crossed:\n  ${text}\n"
                      "Layers from the bottom up: ${order}")
endif()
