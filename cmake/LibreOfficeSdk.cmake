# The LibreOffice UNO SDK as Debian installs it (libreoffice-dev): headers,
# the three UNO libraries, and cppumaker, which writes the C++ headers of
# the office's types into the build tree once.
#
# Defines LIBREOFFICE_SDK_FOUND, LIBREOFFICE_PROGRAM_DIR and the interface
# target velorin_libreoffice_uno.
if(TARGET velorin_libreoffice_uno)
  return()
endif()

set(LIBREOFFICE_DIR /usr/lib/libreoffice CACHE PATH "LibreOffice installation")
set(LIBREOFFICE_PROGRAM_DIR ${LIBREOFFICE_DIR}/program)
set(LIBREOFFICE_SDK_DIR ${LIBREOFFICE_DIR}/sdk)
find_program(LIBREOFFICE_CPPUMAKER cppumaker PATHS ${LIBREOFFICE_SDK_DIR}/bin NO_DEFAULT_PATH)
find_path(LIBREOFFICE_INCLUDE_DIR sal/types.h PATHS /usr/include/libreoffice ${LIBREOFFICE_SDK_DIR}/include)

if(NOT LIBREOFFICE_CPPUMAKER OR NOT LIBREOFFICE_INCLUDE_DIR
   OR NOT EXISTS ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb)
  set(LIBREOFFICE_SDK_FOUND FALSE)
  return()
endif()
set(LIBREOFFICE_SDK_FOUND TRUE)

# cppumaker needs an absolute output folder.
set(uno_headers ${PROJECT_BINARY_DIR}/uno-headers)
set(uno_stamp ${uno_headers}/.generated)
add_custom_command(
  OUTPUT ${uno_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${uno_headers}
  COMMAND ${LIBREOFFICE_CPPUMAKER} -Gc -O${uno_headers}
          ${LIBREOFFICE_PROGRAM_DIR}/types.rdb ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb
  COMMAND ${CMAKE_COMMAND} -E touch ${uno_stamp}
  DEPENDS ${LIBREOFFICE_PROGRAM_DIR}/types.rdb ${LIBREOFFICE_PROGRAM_DIR}/types/offapi.rdb
  COMMENT "Generating the C++ headers of the office's UNO types"
  VERBATIM)
add_custom_target(velorin_uno_headers DEPENDS ${uno_stamp})

add_library(velorin_libreoffice_uno INTERFACE)
add_dependencies(velorin_libreoffice_uno velorin_uno_headers)
# -isystem: the generated and SDK headers are not ours to keep warning-free.
target_include_directories(velorin_libreoffice_uno SYSTEM INTERFACE
  ${LIBREOFFICE_INCLUDE_DIR} ${uno_headers})
target_compile_definitions(velorin_libreoffice_uno INTERFACE LINUX UNX CPPU_ENV=gcc3
  VELORIN_LIBREOFFICE_PROGRAM_DIR="${LIBREOFFICE_PROGRAM_DIR}")
# UNO's bridge makes proxies of remote objects with vtables it builds at run
# time; UndefinedBehaviorSanitizer's vptr check takes them for broken objects.
if(VELORIN_SANITIZE)
  target_compile_options(velorin_libreoffice_uno INTERFACE -fno-sanitize=vptr)
endif()
target_link_directories(velorin_libreoffice_uno INTERFACE ${LIBREOFFICE_SDK_DIR}/lib)
target_link_libraries(velorin_libreoffice_uno INTERFACE uno_cppuhelpergcc3 uno_cppu uno_sal)
# The UNO libraries pull in others from the office's program folder.
target_link_options(velorin_libreoffice_uno INTERFACE
  "LINKER:-rpath,${LIBREOFFICE_PROGRAM_DIR}")
