// A small table made through the engine for the tests of expressions and
// while-conditions on real work areas.

#ifndef VELORIN_TESTS_ENGINE_EXPR_ENGINE_TABLE_H_
#define VELORIN_TESTS_ENGINE_EXPR_ENGINE_TABLE_H_

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/common/scratch_dir.h"

namespace engine::testing {

using ScratchTables = test_common::ScratchDir;

using Row = std::map<std::string, std::string>;

// Creates `path` with `fields`, opens it exclusively in the current area
// (no locks needed for the writes) and appends
// `rows` (field name -> text, in the engine's put form).
inline void MakeTable(Engine& engine, const std::string& path,
                      const std::vector<FieldRequest>& fields, const std::vector<Row>& rows,
                      const std::string& alias = "") {
  engine.CreateDBF(path, fields);
  engine.USE(path + " EXCLUSIVE" + (alias.empty() ? "" : " ALIAS " + alias));
  for (const Row& row : rows) {
    engine.ClearRecord();
    for (const auto& [name, text] : row) engine.PutField(name, text);
    engine.AppendRec();
  }
}

}  // namespace engine::testing

#endif  // VELORIN_TESTS_ENGINE_EXPR_ENGINE_TABLE_H_
