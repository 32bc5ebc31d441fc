# Helpers shared by every folder.

# Each part's library exposes only its own headers: a folder of links in the
# build tree, <build>/include/<library>/, holds its source folders under
# their paths from the project root (output/ -> <source>/output), so that
# `#include "output/insertion.h"` resolves only for targets that link
# velorin_output. What a part may link is fixed in docs/architecture.md and
# checked there (cmake/CheckParts.cmake).

# The include folder that velorin_expose makes for `target`.
function(velorin_include_dir target out)
  set(${out} ${PROJECT_BINARY_DIR}/include/${target} PARENT_SCOPE)
endfunction()

# Links `path` (a file or folder below the project root) into `into`;
# a folder that holds something `excludes` names is linked entry by entry.
function(_velorin_expose_path path into excludes)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
  set(holds_excluded FALSE)
  if(IS_DIRECTORY ${path})
    file(GLOB entries LIST_DIRECTORIES true ${path}/*)
    foreach(entry IN LISTS entries)
      foreach(pattern IN LISTS excludes)
        if("${entry}/" MATCHES "${pattern}")
          set(holds_excluded TRUE)
        endif()
      endforeach()
    endforeach()
  endif()
  if(NOT holds_excluded)
    get_filename_component(parent ${into}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${path} ${into}/${rel} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${into}/${rel})
  foreach(entry IN LISTS entries)
    set(excluded FALSE)
    foreach(pattern IN LISTS excludes)
      if("${entry}/" MATCHES "${pattern}")
        set(excluded TRUE)
      endif()
    endforeach()
    if(NOT excluded)
      _velorin_expose_path(${entry} ${into} "${excludes}")
    endif()
  endforeach()
endfunction()

# velorin_expose(TARGET PATHS ... [EXCLUDE regex ...]): the target's include
# folder with the given source files and folders (absolute paths), and that
# folder as the target's public include path. A folder that holds another
# part (platform/ holds platform/db/) leaves it out through EXCLUDE, which
# is matched against "<path>/".
function(velorin_expose target)
  cmake_parse_arguments(ARG "" "" "PATHS;EXCLUDE" ${ARGN})
  velorin_include_dir(${target} into)
  file(REMOVE_RECURSE ${into})
  file(MAKE_DIRECTORY ${into})
  foreach(path IN LISTS ARG_PATHS)
    _velorin_expose_path(${path} ${into} "${ARG_EXCLUDE}")
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${into})
  else()
    target_include_directories(${target} PUBLIC ${into})
  endif()
  # The part rules are checked before anything of a part is compiled.
  if(TARGET velorin_part_check)
    add_dependencies(${target} velorin_part_check)
  endif()
endfunction()

# velorin_library(NAME [DIRS ...] [SOURCES ...] [EXCLUDE ...] [DEPS ...]): a
# static library from every .cpp below DIRS (recursively) and the files
# SOURCES names, exposing the headers of DIRS and SOURCES (velorin_expose).
function(velorin_library name)
  cmake_parse_arguments(ARG "QT" "" "DIRS;SOURCES;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(s IN LISTS ARG_SOURCES)
    get_filename_component(s ${s} ABSOLUTE)
    list(APPEND sources ${s})
  endforeach()
  set(exposed)
  foreach(d IN LISTS ARG_DIRS)
    get_filename_component(d ${d} ABSOLUTE)
    list(APPEND exposed ${d})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    if(ARG_DEPS)
      target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
  else()
    # Nothing to compile yet (headers only, or a folder still empty).
    add_library(${name} INTERFACE)
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
  endif()
  # SOURCES outside DIRS are exposed one by one (the engine's facade).
  foreach(s IN LISTS ARG_SOURCES)
    get_filename_component(s ${s} ABSOLUTE)
    if(s MATCHES "\\.h$")
      list(APPEND exposed ${s})
    endif()
  endforeach()
  velorin_expose(${name} PATHS ${exposed} EXCLUDE ${ARG_EXCLUDE})
endfunction()

# velorin_test(NAME SOURCES ... LIBS ... [QT] [TIMEOUT s]): one GoogleTest
# executable, its cases discovered by CTest. Every case has a time-out, so a
# modal window that nobody answers cannot hang the run; Qt tests run offscreen.
function(velorin_test name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    VELORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VELORIN_BINARY_DIR="${PROJECT_BINARY_DIR}"
    VELORIN_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  set(env "QT_QPA_PLATFORM=offscreen")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# velorin_bench(NAME SOURCES ... LIBS ...): a Google Benchmark executable.
function(velorin_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# velorin_subdirectories(DIR ...): adds each folder, in the order given. A
# folder without a CMakeLists.txt is a configure error, so that a folder
# that is renamed or loses its build file cannot drop out of the build
# unnoticed.
function(velorin_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
