# Helpers shared by every folder.

# velorin_library(NAME [DIRS ...] [SOURCES ...] [QT] [DEPS ...]): a static
# library from every .cpp below DIRS (recursively) and the files SOURCES
# names, with the project root as include root.
function(velorin_library name)
  cmake_parse_arguments(ARG "QT" "" "DIRS;SOURCES;DEPS;EXCLUDE" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(d IN LISTS ARG_DIRS)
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
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
  else()
    # Nothing to compile yet (headers only, or a folder still empty).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
  endif()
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
