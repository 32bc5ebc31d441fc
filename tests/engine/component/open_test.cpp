// Opening a table component: defaults, file name, creation from DbfFields
// with its corrections and messages, open errors, the closed component.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "component_test_support.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_progress_view.h"
#include "engine/workarea/work_area.h"
#include "platform/file.h"

namespace component_test {
namespace {

using platform::DialogKind;

// Gathers the text of each dialog the scripted service was asked to show, in call order, so a test
// can compare every message at once or print the first one when an expectation fails.
std::vector<std::string> Messages(const platform::ScriptedDialogService& d) {
  std::vector<std::string> texts;
  for (const auto& call : d.calls()) texts.push_back(call.text);
  return texts;
}

// Adds nothing to ComponentTest. The tests use its engine_, dialogs_ and dir_ members, and
// MakeTable("TzDbf2") gives a component whose open creates org.dbf with six fields and an index.
class OpenTest : public ComponentTest {};

// A new component is inactive and has no file name, fields or index list. It is shared, OEM,
// writable and set to create a missing table, and its index mode is ciNotFound.
TEST_F(OpenTest, NewComponentHasTheDocumentedDefaults) {
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  EXPECT_EQ(table.DbfFileName(), "");
  EXPECT_TRUE(table.DbfFields().empty());
  EXPECT_FALSE(table.HideDeletedRecs());
  EXPECT_TRUE(table.ShowProgress());
  EXPECT_EQ(table.TableLanguage(), tlOem);
  EXPECT_FALSE(table.ReadOnly());
  EXPECT_FALSE(table.AutoFixRecCount());
  EXPECT_EQ(table.CreateIndex(), ciNotFound);
  EXPECT_TRUE(table.CreateIfNotFound());
  EXPECT_FALSE(table.Exclusive());
  EXPECT_TRUE(table.IndexList().empty());
  EXPECT_FALSE(table.Active());
}

// Blanks around the name are trimmed. .DBF is added only when the name has no extension:
// "books.dat" keeps its own, and a trailing dot counts as an extension, so "books." stays as
// given.
TEST_F(OpenTest, FileNameIsTrimmedAndGetsTheTableExtension) {
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  table.SetDbfFileName("  " + dir_.File("books") + " ");
  EXPECT_EQ(table.DbfFileName(), dir_.File("books.DBF"));
  table.SetDbfFileName(dir_.File("books.dat"));
  EXPECT_EQ(table.DbfFileName(), dir_.File("books.dat"));
  table.SetDbfFileName(dir_.File("books."));
  EXPECT_EQ(table.DbfFileName(), dir_.File("books."));
}

// The open must raise engine error 1404 with this exact text and leave the component inactive.
TEST_F(OpenTest, OpenWithoutFileNameRaisesMissingFileName) {
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  try {
    table.Open();
    FAIL() << "opened without a file name";
  } catch (const ETzDatasetError& error) {
    EXPECT_EQ(error.number(), 1404);
    EXPECT_STREQ(error.what(), "Missing DbfFilename property");
  }
  EXPECT_FALSE(table.Active());
}

TEST_F(OpenTest, MissingTableIsCreatedWithIndexAndMemoFileSilently) {
  auto table = MakeTable("TzDbf2");
  table->Open();
  EXPECT_TRUE(table->Active());
  EXPECT_TRUE(std::filesystem::exists(dir_.File("org.dbf")));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("org.dbt")));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("org.mdx")));
  EXPECT_EQ(table->FieldCount(), 6);
  // The memo defined with width 1 gets 10, and that is no correction.
  const TDbfFieldProps& props = table->DbfFieldProps();
  ASSERT_EQ(props.Count(), 6);
  // Items counts from zero, so Items(5) is the sixth definition. FieldLen counts from one, so
  // FieldLen(6) below is the same O_REMARKS field.
  EXPECT_EQ(props.Items(5).name, "O_REMARKS");
  EXPECT_EQ(props.Items(5).type, 'M');
  EXPECT_EQ(props.Items(5).width, 10);
  EXPECT_EQ(table->FieldLen(6), 10);
  // The streamed front() is evaluated only when the expectation fails, which is when at least one
  // call exists, so it never reads an empty vector.
  EXPECT_TRUE(dialogs_.calls().empty()) << Messages(dialogs_).front();
  EXPECT_TRUE(table->IsEmpty());
  EXPECT_TRUE(table->Bof());
  EXPECT_TRUE(table->Eof());
}

// Traced corrections: a numeric width of 25 is cut to 20. Decimals that do not fit become width
// minus 2 (5,20 gives 5,3 and 3,2 gives 3,1). A character width of 255 becomes 254. The X line is
// dropped with no message. Each correction is shown once, in definition order, and names the
// component.
TEST_F(OpenTest, InvalidDefinitionsAreCorrectedAndEachCorrectionShown) {
  TTzDbf table(engine_, dialogs_, "TzDbf9");
  table.SetDbfFileName(dir_.File("wide.dbf"));
  table.DbfFields() = {"amount,N,25,2", "ratio,N,5,20", "code,C,255,0",
                       "small,N,3,2",   "plain,C,10,0", "skip,X,10,0"};
  table.Open();
  EXPECT_EQ(Messages(dialogs_),
            (std::vector<std::string>{
                "Invalid field definition for TzDbf9: amount,N,25,2. Will use "
                "corrected definition: amount,N,20,2",
                "Invalid field definition for TzDbf9: ratio,N,5,20. Will use "
                "corrected definition: ratio,N,5,3",
                "Invalid field definition for TzDbf9: code,C,255,0. Will use "
                "corrected definition: code,C,254,0",
                "Invalid field definition for TzDbf9: small,N,3,2. Will use "
                "corrected definition: small,N,3,1"}));
  ASSERT_EQ(table.FieldCount(), 5);  // the X line is skipped
  // After the X line is skipped, FieldLen(1) is amount while Items(1) is ratio. FieldLen(3) is
  // code while Items(3) is small, so widths and decimals of the corrected fields are each checked
  // once.
  EXPECT_EQ(table.FieldLen(1), 20);
  EXPECT_EQ(table.DbfFieldProps().Items(1).decimals, 3);
  EXPECT_EQ(table.FieldLen(3), 254);
  EXPECT_EQ(table.DbfFieldProps().Items(3).decimals, 1);
  EXPECT_EQ(table.FieldLen(5), 10);
}

// "a_name,C,20" lacks its decimals part, so the creation fails. That shows a "Could not create"
// dialog, and the open that follows raises error 2 because no file was written.
TEST_F(OpenTest, LineWithTwoCommasFailsTheCreation) {
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  table.SetDbfFileName(dir_.File("books.dbf"));
  table.DbfFields() = {"a_id,C,38,0", "a_name,C,20"};
  try {
    table.Open();
    FAIL() << "opened a table that could not be created";
  } catch (const ETzDatasetError& error) {
    EXPECT_EQ(error.number(), 2);
    // rfind with position 0 returns 0 only when the message starts with this prefix. Whatever
    // follows the CR LF is left unchecked.
    EXPECT_EQ(std::string(error.what()).rfind("Dataset error: Error # 2 (File not found)\r\n", 0),
              0u)
        << error.what();
  }
  EXPECT_EQ(Messages(dialogs_),
            std::vector<std::string>{"Could not create \"" +
                                     dir_.File("books.dbf") + "\""});
  EXPECT_FALSE(std::filesystem::exists(dir_.File("books.dbf")));
  EXPECT_FALSE(table.Active());
  // Work area 0 means the failed open left the component holding no area.
  EXPECT_EQ(table.WorkAreaNumber(), 0);
  // The open turns reporting off only for its own duration.
  EXPECT_TRUE(engine_.errors().reporting());
}

// With no definitions at all, two dialogs appear in order: the count complaint first, then the
// same "Could not create" message, and Open throws.
TEST_F(OpenTest, EmptyFieldListSaysSoBeforeCouldNotCreate) {
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  table.SetDbfFileName(dir_.File("books.dbf"));
  EXPECT_THROW(table.Open(), ETzDatasetError);
  EXPECT_EQ(Messages(dialogs_),
            (std::vector<std::string>{
                "FieldList.Count is <= 0 trying to create a database",
                "Could not create \"" + dir_.File("books.dbf") + "\""}));
}

// The file holds plain text, so the engine rejects it as a table with error 210. The loop then
// checks that every work area from 1 to kAreaCount was left closed by the failed attempt.
TEST_F(OpenTest, FileThatIsNoTableRaisesTheEngineMessageAndFreesTheArea) {
  std::ofstream(dir_.File("junk.dbf")) << "not a table at all, really not";
  TTzDbf table(engine_, dialogs_, "TzDbf1");
  table.SetDbfFileName(dir_.File("junk.dbf"));
  try {
    table.Open();
    FAIL() << "opened a file that is no table";
  } catch (const ETzDatasetError& error) {
    EXPECT_EQ(error.number(), 210);
    EXPECT_EQ(std::string(error.what()).rfind(
                  "Dataset error: Error # 210 (Not a dBASE data file)\r\n", 0),
              0u)
        << error.what();
  }
  for (int n = 1; n <= engine::Engine::kAreaCount; ++n) {
    EXPECT_FALSE(engine_.Area(n).IsOpen()) << "area " << n;
  }
}

// Each operation runs on a component that was never opened, after the error log is cleared. Each
// must throw EngineError 1103 with a detail naming the component and the operation, and the engine
// must also record 1103 as its last error, so the failure arrives as an exception the test can
// catch.
TEST_F(OpenTest, ClosedComponentReportsDatabaseIsNotOpenAndNeverEndsTheProcess) {
  TTzDbf table(engine_, dialogs_, "TzDbf3");
  const std::vector<std::pair<std::string, std::function<void()>>> operations = {
      {"ClearRecord", [&] { table.ClearRecord(); }},
      {"GetFieldStr", [&] { table.GetFieldStr("c_ln"); }},
      {"GetFieldBool", [&] { table.GetFieldBool("c_standard"); }},
      {"PutFieldStr", [&] { table.PutFieldStr("c_ln", "x"); }},
      {"PutFieldBool", [&] { table.PutFieldBool("c_standard", true); }},
      {"AppendRec", [&] { table.AppendRec(); }},
      {"ReplaceRec", [&] { table.ReplaceRec(); }},
      {"DeleteRec", [&] { table.DeleteRec(); }},
      {"FieldCount", [&] { table.FieldCount(); }},
      {"FieldLen", [&] { table.FieldLen(1); }},
      {"GetMField", [&] {
         // GetMField needs an output vector, so this entry is a block rather than a one-line call.
         std::vector<std::string> lines;
         table.GetMField("c_remarks", lines);
       }},
      {"GetFilteredCount", [&] { table.GetFilteredCount(); }},
      {"First", [&] { table.First(); }},
      {"SetWhileTo", [&] { table.SetWhileTo(""); }},
      {"SetOrderToTag", [&] { table.SetOrderToTag("INDEX01"); }},
      {"Find", [&] { table.Find("x"); }},
      {"FindExact", [&] { table.FindExact("x"); }},
      {"FindNear", [&] { table.FindNear("x"); }},
      {"ALock", [&] { table.ALock(); }},
      {"RLock", [&] { table.RLock(); }},
      {"UnLock", [&] { table.UnLock(); }},
  };
  for (const auto& [name, operation] : operations) {
    engine_.errors().Clear();
    try {
      operation();
      ADD_FAILURE() << name << " ran on a closed table";
    } catch (const engine::EngineError& error) {
      EXPECT_EQ(error.number(), 1103) << name;
      EXPECT_EQ(error.detail(), "Database is not open [TzDbf3." + name + "]");
      EXPECT_EQ(engine_.errors().LastErrorNumber(), 1103) << name;
    }
  }
}

TEST_F(OpenTest, RecordCountIsRepairedFromTheFileSizeOnlyWhenAsked) {
  {
    // The inner block ends this component's life before the file's bytes are read and rewritten.
    auto table = MakeTable("TzDbf2");
    table->Open();
    for (int i = 1; i <= 3; ++i) AddOrganization(*table, i, 1, "Org " + std::to_string(i));
  }
  // Another program left a header that counts one record.
  std::string bytes = ReadFile(dir_.File("org.dbf"));
  // In a dBASE header the record count is a little-endian 32-bit value at offset 4. With three
  // records only its low byte is nonzero, so writing 1 there makes the header claim one record
  // while the file still holds three.
  bytes[4] = 1;
  std::ofstream(dir_.File("org.dbf"), std::ios::binary) << bytes;

  auto table = MakeTable("TzDbf2");
  table->SetExclusive(true);  // a shared table recounts at every count
  table->Open();
  // Without AutoFixRecCount the header's count of 1 is believed. After reopening with it set, the
  // count is derived from the file size, giving 3.
  EXPECT_EQ(table->RecordCount(), 1);
  table->Close();
  table->SetAutoFixRecCount(true);
  table->Open();
  EXPECT_EQ(table->RecordCount(), 3);
  // The engine's switch is the component's only while it opens.
  EXPECT_FALSE(engine_.settings().repair_record_count);
}

TEST_F(OpenTest, ReadOnlyTableCannotBeModified) {
  // This temporary component only creates the table. The second component opens the same file
  // read-only, and its dataset layer refuses Append and ClearRecord with EDatabaseError.
  MakeTable("TzDbf2")->Open();
  auto table = MakeTable("TzDbf2");
  table->SetReadOnly(true);
  table->Open();
  EXPECT_FALSE(table->CanModify());
  EXPECT_THROW(table->Append(), EDatabaseError);
  EXPECT_THROW(table->ClearRecord(), EDatabaseError);
}

TEST_F(OpenTest, ChangingExclusiveOrTheFileNameReopensTheTable) {
  auto table = MakeTable("TzDbf2");
  table->Open();
  AddOrganization(*table, 1, 1, "Anna");
  // Setting Exclusive on an open table reopens it at once: it stays active and its work area
  // becomes exclusive. The new fields, index list and file name then reopen it on books.dbf, which
  // is created with two fields.
  table->SetExclusive(true);
  EXPECT_TRUE(table->Active());
  EXPECT_TRUE(engine_.Area(table->WorkAreaNumber()).exclusive());
  table->DbfFields() = {"a_id,C,38,0", "a_name,C,20,0"};
  table->IndexList() = {"INDEX01,F,F,a_id", ""};
  table->SetDbfFileName(dir_.File("books.dbf"));
  EXPECT_TRUE(table->Active());
  EXPECT_EQ(table->FieldCount(), 2);
}

// The component's open choices reach the work area as options of this open
// alone: no word of the path is taken for one, and no engine setting moves.
TEST_F(OpenTest, OpenOptionsGoToTheAreaWithoutTouchingTheEngineSettings) {
  // The folder and file names hold the words alias and exclusive, so a path parsed for options
  // would change the outcome.
  std::filesystem::create_directories(dir_.File("a alias b exclusive"));
  const std::string path = dir_.File("a alias b exclusive/org exclusive.dbf");
  const std::string semaphores = dir_.File("semaphores");
  std::filesystem::create_directories(semaphores);
  struct Case {
    const char* name;
    int accessMode;
    bool exclusive;
    std::optional<std::string> semaphoreFolder;
    bool readOnly, sharedArea, semaphoreBeside, semaphoreElsewhere;
  };
  // Columns are component name, access mode, exclusive, semaphore folder, then the expected area
  // read-only flag, area shared flag, and semaphore file beside the table or in the other folder.
  // An explicit shared read-write mode beats exclusive true and puts the semaphore beside the
  // table. Shared read-only gives a read-only shared area with no semaphore. A folder moves the
  // semaphore there.
  const std::vector<Case> cases = {
      {"", engine::kNoOpenModeOverride, false, std::nullopt, false, true, true, false},
      {"With Blanks", engine::kNoOpenModeOverride, true, std::nullopt, false, false, false, false},
      {"TzDbf2", engine::kAccessSharedReadWrite, true, std::nullopt, false, true, true, false},
      {"TzDbf2", engine::kAccessSharedReadOnly, false, std::nullopt, true, true, false, false},
      {"TzDbf2", engine::kNoOpenModeOverride, false, semaphores, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.accessMode));
    auto table = MakeTable(c.name);
    table->SetDbfFileName(path);
    table->SetExclusive(c.exclusive);
    table->SetAccessMode(c.accessMode);
    table->SetSemaphoreFolder(c.semaphoreFolder);
    table->Open();
    engine::WorkArea& area = engine_.Area(table->WorkAreaNumber());
    EXPECT_EQ(area.path(), path);
    // An empty component name makes the alias the file's base name in upper case, blank included.
    // Otherwise the alias is the component name upper-cased, "With Blanks" giving "WITH BLANKS".
    EXPECT_EQ(area.alias(), *c.name ? ascii::ToUpper(c.name) : "ORG EXCLUSIVE");
    EXPECT_EQ(area.read_only(), c.readOnly);
    EXPECT_EQ(area.shared(), c.sharedArea);
    EXPECT_EQ(platform::FileExists(dir_.File("a alias b exclusive/org exclusive.@S@")),
              c.semaphoreBeside);
    EXPECT_EQ(platform::FileExists(semaphores + "/org exclusive.@S@"), c.semaphoreElsewhere);
    // After every case the engine still has no access-mode override and an empty semaphore folder,
    // so the choices were passed per open.
    EXPECT_EQ(engine_.settings().open_mode_override, engine::kNoOpenModeOverride);
    EXPECT_EQ(engine_.settings().semaphore_folder, "");
    table->Close();
  }
}

// Records each Show as "caption|text" and counts Hide calls, so the test can check one indexing
// message and one hide.
struct RecordingProgress : TTzProgressView {
  void Show(const std::string& caption, const std::string& text) override {
    shown.push_back(caption + "|" + text);
  }
  void Hide() override { ++hidden; }
  std::vector<std::string> shown;
  int hidden = 0;
};

TEST_F(OpenTest, IndexBuildRunsTheEventsAndShowsProgressWhenAsked) {
  auto table = MakeTable("TzDbf2");
  std::vector<std::string> events;
  // canMake arrives true, and this handler leaves it so the index is built.
  table->OnBeforeMakeIndex = [&](const std::string& name, bool& canMake) {
    EXPECT_TRUE(canMake);
    events.push_back("before " + name);
  };
  table->OnAfterMakeIndex = [&](const std::string& name) {
    events.push_back("after " + name);
  };
  RecordingProgress progress;
  table->SetProgressView(&progress);
  table->SetShowProgress(true);
  table->Open();
  const std::string index = dir_.File("org.mdx");
  // Both events receive the full path of the index file, the before event first.
  EXPECT_EQ(events, (std::vector<std::string>{"before " + index, "after " + index}));
  EXPECT_EQ(progress.shown,
            std::vector<std::string>{"Progress|Indexing " + index + "..."});
  EXPECT_EQ(progress.hidden, 1);

  // Reopened with the same tags (case aside), nothing is rebuilt.
  table->Close();
  events.clear();
  // This list differs from the built tag only in letter case, so the reopen finds the tag present
  // and fires no build events.
  table->IndexList() = {"index01,f,f,upper(o_a_id + o_name_1)", ""};
  table->Open();
  EXPECT_TRUE(events.empty());
}

TEST_F(OpenTest, RefusedIndexBuildOpensTheTableWithoutIndex) {
  auto table = MakeTable("TzDbf2");
  // Setting canMake to false skips the build. The table still opens, but no .mdx is written and
  // Find, which needs an index order, throws EngineError.
  table->OnBeforeMakeIndex = [](const std::string&, bool& canMake) {
    canMake = false;
  };
  table->Open();
  EXPECT_TRUE(table->Active());
  EXPECT_FALSE(std::filesystem::exists(dir_.File("org.mdx")));
  EXPECT_THROW(table->Find("x"), engine::EngineError);
}

}  // namespace
}  // namespace component_test
