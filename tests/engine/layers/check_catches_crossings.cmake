# Builds a small engine tree in WORK with includes that cross the layers and
# some that do not, runs the layer check on it and expects exactly the
# crossings to be reported.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
function(source path text)
  file(WRITE ${WORK}/${path} "${text}")
endfunction()

# Down or within a layer: allowed.
source(engine/errors/ok.h "#include \"engine/errors/engine_error.h\"\n")
source(engine/workarea/ok.cpp "#include \"engine/dbf/dbf_file.h\"\n#include \"engine/expr/expr_types.h\"\n")
source(engine/component/ok.cpp "#include \"engine/engine.h\"\n#include <engine/lock/semaphore.h>\n")
source(engine/engine.cpp "#include \"engine/lock/semaphore.h\"\n")
# Up: each must be reported.
source(engine/dbf/up.h "#include \"engine/workarea/work_area.h\"\n")
source(engine/index/up.cpp "  #  include <engine/lock/semaphore.h>\n")
source(engine/lock/up.cpp "#include \"engine/engine.h\"\n")
source(engine/engine.h "#include \"engine/component/tz_dbf.h\"\n")
# Outside the known layers.
source(engine/expr/stray.cpp "#include \"engine/nowhere/x.h\"\n")
source(engine/extra/stray.h "\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with crossings:\n${out}")
endif()
set(expected
  "engine/dbf/up.h: includes engine/workarea/work_area.h: the dbf layer may not use the workarea layer"
  "engine/index/up.cpp: includes engine/lock/semaphore.h: the index layer may not use the lock layer"
  "engine/lock/up.cpp: includes engine/engine.h: the lock layer may not use the facade layer"
  "engine/engine.h: includes engine/component/tz_dbf.h: the facade layer may not use the component layer"
  "engine/expr/stray.cpp: includes engine/nowhere/x.h, which is in no layer"
  "engine/extra/stray.h: not in a layer")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\n${out}")
  endif()
endforeach()
foreach(allowed engine/errors/ok.h engine/workarea/ok.cpp engine/component/ok.cpp engine/engine.cpp)
  string(FIND "${out}" "${allowed}:" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported although it keeps the order: ${allowed}\n${out}")
  endif()
endforeach()
