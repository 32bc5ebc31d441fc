// Tables that cannot be opened read/write are opened read-only and make no
// semaphore file anywhere, not even in the temporary folder. Runs the data
// module as an unprivileged user, since root may write to any file.

#include "data/data_module.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/scripted_dialog_service.h"
#include "settings/language.h"
#include "tests/data/data_test_support.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using data_test::ScratchFolder;

struct ReadOnlyCase {
  const char* name;
  std::vector<std::string> readOnlyFiles;  // made read-only after creation
  bool readOnlyFolder;
  std::array<bool, kTableCount> expectReadOnly;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyOpenTest : public ::testing::TestWithParam<ReadOnlyCase> {
 protected:
  void SetUp() override {
    folder_ = scratch_ / "db";
    temp_ = scratch_ / "temp";
    fs::create_directories(temp_);
    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<TfrmDM> module;
    ASSERT_EQ(CreateDataModule(module, engine, dialogs, folder_.string(), kDutch), "");
    // One record per table, so the read-only ones have something to show.
    data_test::AppendRecord(module->TzDbf2, {{"o_id", "{O}"}, {"o_name_1", "Velorin BV"}});
  }

  ScratchFolder scratch_;
  fs::path folder_;
  fs::path temp_;
};

// The semaphore files (*.@S@) in `folder`.
std::string SemaphoreFiles(const fs::path& folder) {
  std::string names;
  for (const std::string& name : data_test::FileNames(folder)) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".@S@") names += name + " ";
  }
  return names;
}

TEST_P(ReadOnlyOpenTest, RefusedTablesOpenReadOnlyAndTheOthersReadWrite) {
  const ReadOnlyCase& c = GetParam();
  for (const std::string& file : c.readOnlyFiles) {
    fs::permissions(folder_ / file, fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
  }
  data_test::GiveToNobody(scratch_.path());
  if (c.readOnlyFolder) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ::setenv("TEMP", temp_.c_str(), 1);

  const std::string problems = data_test::RunUnprivileged([&]() -> std::string {
    std::ostringstream out;
    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<TfrmDM> module;
    const std::string result =
        CreateDataModule(module, engine, dialogs, folder_.string(), kDutch);
    if (!result.empty()) return "result: " + result;
    std::string expectedBeside;
    for (Table table : kAllTables) {
      const int n = TableNumber(table);
      if (!module->TableOf(table).Active()) out << "table " << n + 1 << " closed; ";
      if (module->TableReadOnly(table) != c.expectReadOnly[n]) {
        out << "TableReadOnly of table " << n + 1 << " is "
            << module->TableReadOnly(table) << "; ";
      }
      if (!c.expectReadOnly[n]) {
        expectedBeside += "vrTable" + std::to_string(n + 1) + ".@S@ ";
      }
    }
    // The read/write tables log in beside the table, where every
    // workstation finds them, also after a read-only fallback.
    if (SemaphoreFiles(folder_) != expectedBeside) {
      out << "semaphore files beside the tables: [" << SemaphoreFiles(folder_)
          << "] expected [" << expectedBeside << "]; ";
    }
    if (!data_test::FileNames(temp_).empty()) {
      out << "files made in TEMP: " << data_test::FileNames(temp_).size() << "; ";
    }
    if (!engine.settings().semaphore_folder.empty()) {
      out << "SemaphoreFolder left at " << engine.settings().semaphore_folder << "; ";
    }
    if (engine.settings().open_mode_override != engine::kNoOpenModeOverride) {
      out << "OpenModeOverride left at " << engine.settings().open_mode_override << "; ";
    }
    if (!engine.errors().reporting()) out << "error reporting left off; ";
    // The read-only organization table shows its record and refuses writes.
    if (c.expectReadOnly[TableNumber(Table::Organizations)]) {
      if (module->TzDbf2.GetFieldStr("o_name_1").rfind("Velorin BV", 0) != 0) {
        out << "read-only table does not show its record; ";
      }
      engine.errors().set_reporting(false);
      bool refused = false;
      try {
        data_test::AppendRecord(module->TzDbf2, {{"o_id", "{X}"}});
      } catch (const std::exception&) {
        refused = true;
      }
      if (!refused) out << "append to a read-only table succeeded; ";
    }
    return out.str();
  });
  EXPECT_EQ(problems, "");
  ::unsetenv("TEMP");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyOpenTest,
    ::testing::Values(
        // The first table falls back; the later ones are still read/write,
        // with their semaphore files beside them.
        ReadOnlyCase{"FirstTableFile", {"vrTable1.dbf"}, false, {true, false, false, false}},
        ReadOnlyCase{"OrganizationFile", {"vrTable2.dbf"}, false, {false, true, false, false}},
        // A folder nobody may write to: no semaphore file can be made beside
        // any table, so all four open read-only.
        ReadOnlyCase{"Folder", {}, true, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace data
