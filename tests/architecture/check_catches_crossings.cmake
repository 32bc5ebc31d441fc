# Builds a small tree in WORK, with a docs/architecture.md of its own and
# sources that keep or cross its rules, runs the part check on it and
# expects exactly the crossings to be reported. A second run with a table
# that names a part above its own row and a stale graph expects those.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
function(source path text)
  file(WRITE ${WORK}/${path} "${text}")
endfunction()
function(include_of path)
  set(text "")
  foreach(included IN LISTS ARGN)
    string(APPEND text "#include ${included}\n")
  endforeach()
  source(${path} "${text}")
endfunction()

# Runs the check on WORK; its output goes to `out`, whether it failed to
# `failed`.
function(run_check out failed)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} ${ARGN} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  if(NOT ARGN)
    # CMake wraps long messages: their words joined again.
    string(REGEX REPLACE "\n  +" " " text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
  if(result EQUAL 0)
    set(${failed} FALSE PARENT_SCOPE)
  else()
    set(${failed} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(expect_reported out)
  foreach(line IN LISTS ARGN)
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "not reported: ${line}\n${out}")
    endif()
  endforeach()
endfunction()

set(parts "## Parts and what they may use

| part | libraries | may use | Qt |
|---|---|---|---|
| `base/` | `lib_base` | | |
| `engine/` | `lib_engine`, `lib_engine_*` | `base/` | |
| `low/` | `lib_low` | `base/` | |
| `mid/` | `lib_mid` | `low/` | |
| `mid/sub/` | `lib_sub` | `engine/` | |
| `top/` | `lib_top` | `mid/`, `mid/sub/` | yes |
| `browser/` | `lib_browser` | `low/` | yes |
| `addin/` | `lib_addin` | `browser/` | yes |
")
set(layers "## The engine's layers

| layer | folder | library | what it is |
|---|---|---|---|
| errors | `engine/errors/` | `lib_engine_errors` | errors; with a semicolon |
| table files | `engine/dbf/` | `lib_engine_dbf` | files |
| expressions | `engine/expr/` | `lib_engine_expr` | expressions |
| work areas | `engine/workarea/` | `lib_engine_workarea` | areas |
| index | `engine/index/` | `lib_engine_index` | index |
| locking | `engine/lock/` | `lib_engine_lock` | locks |
| the engine | `engine/engine.h` | `lib_engine_facade` | the facade |
| table component | `engine/component/` | `lib_engine_component` | the component |
")
set(marker "<!-- part graph: cmake -DROOT=. -DPRINT=graph -P cmake/CheckParts.cmake -->")

# The document with the graph the check prints for it.
source(docs/architecture.md "# Architecture\n\n${parts}\n${marker}\n```mermaid\n```\n\n${layers}")
run_check(graph failed -DPRINT=graph)
string(STRIP "${graph}" graph)
source(docs/architecture.md
       "# Architecture\n\n${parts}\n${marker}\n```mermaid\n${graph}\n```\n\n${layers}")

# Within a part, down the table directly or through a used part: allowed.
include_of(base/ok.h "<vector>" "\"base/b.h\"")
include_of(mid/ok.cpp "\"low/a.h\"" "\"base/b.h\"" "\"mid/m.h\"")
include_of(mid/sub/ok.cpp "\"engine/engine.h\"" "\"base/b.h\"")
include_of(top/ok.cpp "<QString>" "\"mid/sub/c.h\"" "\"engine/component/x.h\"" "\"low/a.h\"")
include_of(low/system.cpp "<sys/stat.h>" "\"zlib.h\"")
# Engine layers, down or within.
include_of(engine/errors/ok.h "\"engine/errors/engine_error.h\"" "\"base/b.h\"")
include_of(engine/workarea/ok.cpp "\"engine/dbf/dbf_file.h\"" "\"engine/expr/expr_types.h\"")
include_of(engine/component/ok.cpp "\"engine/engine.h\"" "<engine/lock/semaphore.h>")
include_of(engine/engine.cpp "\"engine/lock/semaphore.h\"")

# Crossings of parts.
include_of(low/up.h "\"mid/m.h\"")
include_of(mid/up.cpp "\"mid/sub/c.h\"")
include_of(mid/sub/up.cpp "\"top/t.h\"")
include_of(low/qt.cpp "<QWidget>")
include_of(browser/other.cpp "\"addin/other.h\"")
include_of(browser/window.cpp "\"addin/addin_state.h\"")
include_of(engine/dbf/down.cpp "\"low/a.h\"")
include_of(low/tests.cpp "\"tests/common/x.h\"")
source(tests/common/x.h "\n")
source(addin/addin_state.h "\n")
source(addin/other.h "\n")
source(stray/x.cpp "\n")
# Crossings of the engine's layers.
include_of(engine/dbf/up.h "\"engine/workarea/work_area.h\"")
source(engine/index/up.cpp "  #  include <engine/lock/semaphore.h>\n")
include_of(engine/lock/up.cpp "\"engine/engine.h\"")
include_of(engine/engine.h "\"engine/component/tz_dbf.h\"")
include_of(engine/expr/stray.cpp "\"engine/nowhere/x.h\"")
source(engine/extra/stray.h "\n")

run_check(out failed)
if(NOT failed)
  message(FATAL_ERROR "the check passed a tree with crossings:\n${out}")
endif()
expect_reported("${out}"
  "low/up.h: includes mid/m.h: low/ may not use mid/"
  "mid/up.cpp: includes mid/sub/c.h: mid/ may not use mid/sub/"
  "mid/sub/up.cpp: includes top/t.h: mid/sub/ may not use top/"
  "low/qt.cpp: includes QWidget: low/ may not use Qt"
  "browser/other.cpp: includes addin/other.h: browser/ may not use addin/"
  "browser/window.cpp: includes addin/addin_state.h: browser/ may not use addin/"
  "engine/dbf/down.cpp: includes low/a.h: engine/ may not use low/"
  "low/tests.cpp: includes tests/common/x.h, which is in no part"
  "stray/x.cpp: in no part of the table"
  "engine/dbf/up.h: includes engine/workarea/work_area.h: the engine/dbf layer may not use the engine/workarea layer above it"
  "engine/index/up.cpp: includes engine/lock/semaphore.h: the engine/index layer may not use the engine/lock layer above it"
  "engine/lock/up.cpp: includes engine/engine.h: the engine/lock layer may not use the engine/engine.h layer above it"
  "engine/engine.h: includes engine/component/tz_dbf.h: the engine/engine.h layer may not use the engine/component layer above it"
  "engine/expr/stray.cpp: includes engine/nowhere/x.h, which is in no layer of the engine"
  "engine/extra/stray.h: not in a layer of the engine")
foreach(allowed base/ok.h mid/ok.cpp mid/sub/ok.cpp top/ok.cpp low/system.cpp
        engine/errors/ok.h engine/workarea/ok.cpp engine/component/ok.cpp engine/engine.cpp
        "part graph")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported although it keeps the rules: ${allowed}\n${out}")
  endif()
endforeach()

# The table itself: a part that names one listed after it, and a graph that
# no longer matches the table.
file(REMOVE_RECURSE ${WORK}/low ${WORK}/mid ${WORK}/top ${WORK}/browser ${WORK}/engine
     ${WORK}/stray)
string(REPLACE "| `base/` | `lib_base` | | |" "| `base/` | `lib_base` | `low/` | |" parts "${parts}")
string(REPLACE "| `low/` | `lib_low` | `base/` | |" "| `low/` | `lib_low` | `engine/` | |"
       parts "${parts}")
source(docs/architecture.md
       "# Architecture\n\n${parts}\n${marker}\n```mermaid\n${graph}\n```\n\n${layers}")
run_check(out failed)
if(NOT failed)
  message(FATAL_ERROR "the check passed a table out of order:\n${out}")
endif()
expect_reported("${out}"
  "the table: base/ may use low/, which is no part listed before it"
  "docs/architecture.md: the part graph differs from the table")
