// Helpers for the production-index tests: a scratch folder, an engine with
// an organization-like table, and walks in the current order.

#ifndef VELORIN_TESTS_ENGINE_INDEX_INDEX_TEST_SUPPORT_H_
#define VELORIN_TESTS_ENGINE_INDEX_INDEX_TEST_SUPPORT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/index_seek.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace index_test {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;

// Book identifiers: 38 characters like the real ones.
inline std::string BookId(int n) {
  char id[40];
  std::snprintf(id, sizeof id, "{%08X-0000-4000-8000-%012X}", n, n * 7);
  return id;
}

inline std::vector<std::string> OrganizationTags() {
  return {"INDEX01,F,F,UPPER(o_a_id + o_name_1)", "",
          "INDEX02,F,F,UPPER(o_a_id + o_grid_pl)", ""};
}

// An engine with the table org.dbf (created on first use) in a scratch folder.
class OrgTable {
 public:
  OrgTable() { path_ = dir_.File("org.dbf"); }

  engine::Engine& engine() { return engine_; }
  engine::WorkArea& area() { return engine_.CurrentArea(); }
  const std::string& path() const { return path_; }
  std::string index_path() const { return dir_.File("org.mdx"); }
  ScratchDir& dir() { return dir_; }

  void Create() {
    engine_.CreateDBF(path_, {{"o_id", 'C', 38, 0},
                              {"o_a_id", 'C', 38, 0},
                              {"o_name_1", 'C', 50, 0},
                              {"o_grid_pl", 'C', 40, 0}});
  }

  // Opens the table exclusively (creating it first when missing) and its
  // index.
  void Open(std::vector<std::string> tags = OrganizationTags(),
            engine::TCreateIndexType mode = engine::ciNotFound) {
    if (!std::filesystem::exists(path_)) Create();
    engine_.USE(path_ + " EXCLUSIVE");
    list_ = std::move(tags);
    engine::IndexOpenRequest request;
    request.create_index = mode;
    request.index_list = &list_;
    request.on_before_make_index = [this](const std::string&, bool& can_make) {
      ++builds_;
      can_make = allow_build_;
    };
    engine::OpenIndexWithTable(area(), request);
  }
  void Close() { engine_.USE(""); }

  void Append(const std::string& book, const std::string& name,
              const std::string& place = "") {
    engine_.ClearRecord();
    engine_.PutField("o_id", "{ID-" + std::to_string(engine_.RecCount() + 1) + "}");
    engine_.PutField("o_a_id", book);
    engine_.PutField("o_name_1", name);
    engine_.PutField("o_grid_pl", place);
    engine_.AppendRec();
  }

  std::string Name() {
    std::string name = engine_.GetField("o_name_1");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
  }

  // Record numbers from the top of the current order.
  std::vector<std::uint32_t> Walk() {
    std::vector<std::uint32_t> seen;
    for (engine_.GoTop(); !engine_.dEOF(); engine_.SKIP()) seen.push_back(engine_.RecNo());
    return seen;
  }
  std::vector<std::uint32_t> WalkBack() {
    std::vector<std::uint32_t> seen;
    for (engine_.GoBottom(); !engine_.dBOF() && !engine_.dEOF(); engine_.SKIP(-1)) {
      seen.push_back(engine_.RecNo());
    }
    return seen;
  }

  int builds() const { return builds_; }
  void set_allow_build(bool on) { allow_build_ = on; }
  std::vector<std::string>& list() { return list_; }

 private:
  ScratchDir dir_;
  engine::Engine engine_;
  std::string path_;
  std::vector<std::string> list_;
  int builds_ = 0;
  bool allow_build_ = true;
};

}  // namespace index_test

#endif  // VELORIN_TESTS_ENGINE_INDEX_INDEX_TEST_SUPPORT_H_
