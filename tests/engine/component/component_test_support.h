// Helpers for the table-component tests: a scratch folder, an engine with a
// scripted dialog service, and the tables of the address book in small.

#ifndef VELORIN_TESTS_ENGINE_COMPONENT_COMPONENT_TEST_SUPPORT_H_
#define VELORIN_TESTS_ENGINE_COMPONENT_COMPONENT_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/component/tz_dbf.h"
#include "engine/engine.h"
#include "platform/scripted_dialog_service.h"
#include "tests/common/scratch_dir.h"

namespace component_test {

using test_common::ScratchDir;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Organizations in small: an identifier, the book it belongs to, a name, a
// place, a logical and remarks; tag INDEX01 on book + upper-case name.
inline std::vector<std::string> OrganizationFields() {
  return {"o_id,C,38,0",  "o_a_id,C,38,0", "o_name_1,C,50,0",
          "o_pa_pl,C,40,0", "o_std,L,1,0",  "o_remarks,M,1,0"};
}
inline std::vector<std::string> OrganizationTags() {
  return {"INDEX01,F,F,UPPER(o_a_id + o_name_1)", ""};
}

// 38-character identifiers in the registry form.
inline std::string Id(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-0000-0000-0000-000000000000}", n);
  return text;
}

class ComponentTest : public ::testing::Test {
 protected:
  // A component on `file` in the scratch folder, set up as the data module
  // sets its tables up (shared, deleted records hidden, OEM text).
  std::unique_ptr<TTzDbf> MakeTable(const std::string& name,
                                    const std::string& file = "org.dbf") {
    auto table = std::make_unique<TTzDbf>(engine_, dialogs_, name);
    table->SetDbfFileName(dir_.File(file));
    table->DbfFields() = OrganizationFields();
    table->IndexList() = OrganizationTags();
    table->SetCreateIndex(ciVerifyHeader);
    table->SetHideDeletedRecs(true);
    table->SetShowProgress(false);
    return table;
  }

  // Appends one organization through the record interface.
  static void AddOrganization(TTzDbf& table, int id, int book,
                              const std::string& name,
                              const std::string& place = "") {
    ASSERT_TRUE(table.ALock());
    table.ClearRecord();
    table.PutFieldStr("o_id", Id(id));
    table.PutFieldStr("o_a_id", Id(book));
    table.PutFieldStr("o_name_1", name);
    table.PutFieldStr("o_pa_pl", place);
    table.AppendRec();
    table.UnLock();
  }

  static std::string Trimmed(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  ScratchDir dir_;
  engine::Engine engine_;
  platform::ScriptedDialogService dialogs_;
};

}  // namespace component_test

#endif  // VELORIN_TESTS_ENGINE_COMPONENT_COMPONENT_TEST_SUPPORT_H_
