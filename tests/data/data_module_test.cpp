// The data module: a fresh database folder, the stored layouts, the index
// tags, the list columns, and the errors that stop the opening.

#include "data/data_module.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "data/database_folder.h"
#include "data/table_damage.h"
#include "data/table_record.h"
#include "data/table_schema.h"
#include "engine/engine.h"
#include "engine/index/production_index.h"
#include "engine/index/tag_definition.h"
#include "platform/db/field.h"
#include "platform/scripted_dialog_service.h"
#include "settings/language.h"
#include "tests/data/data_test_support.h"

namespace data {
namespace {

using data_test::ScratchFolder;
namespace fs = std::filesystem;

class DataModuleTest : public ::testing::Test {
 protected:
  std::string Create(const fs::path& folder, int language = kDutch) {
    return CreateDataModule(module_, engine_, dialogs_, folder.string(), language);
  }

  ScratchFolder scratch_;
  engine::Engine engine_;
  platform::ScriptedDialogService dialogs_;
  std::unique_ptr<TfrmDM> module_;
};

// What every table must look like on disk, counted from the field tables of
// the schema: fields, record length (deleted flag + widths, memos 10) and
// index tags.
struct StoredTable {
  Table table;
  const char* base;
  int fieldCount;
  int recordLength;
  int tagCount;
  bool memo;
};

constexpr StoredTable kStoredTables[] = {
    {Table::AddressBooks, "vrTable1", 2, 59, 1, false},
    {Table::Organizations, "vrTable2", 30, 832, 4, true},
    {Table::Contacts, "vrTable3", 33, 948, 5, true},
    {Table::PrivatePersons, "vrTable4", 24, 652, 4, true},
};

// The folder's names hold the words of the USE command's options: the
// tables open by their paths all the same, and the engine's settings stay.
TEST_F(DataModuleTest, FreshFolderIsMadeWithItsParentsAndHoldsFourEmptyTables) {
  const fs::path folder = scratch_ / "a ALIAS b" / "c exclusive" / "vr Alias Database exclusive";
  ASSERT_EQ(Create(folder), "");
  for (Table table : kAllTables) {
    EXPECT_TRUE(module_->TableOf(table).Active());
    EXPECT_FALSE(module_->TableReadOnly(table));
    EXPECT_EQ(module_->TableOf(table).DbfFileName(),
              (folder / SchemaOf(table).fileName).string());
  }
  EXPECT_EQ(engine_.settings().open_mode_override, engine::kNoOpenModeOverride);
  EXPECT_EQ(engine_.settings().semaphore_folder, "");
  EXPECT_TRUE(engine_.errors().reporting());
  module_.reset();  // closed: the semaphore files are gone
  EXPECT_EQ(data_test::FileNames(scratch_.path()), std::set<std::string>{"a ALIAS b"});

  std::set<std::string> expected;
  for (const StoredTable& t : kStoredTables) {
    expected.insert(std::string(t.base) + ".dbf");
    expected.insert(std::string(t.base) + ".mdx");
    if (t.memo) expected.insert(std::string(t.base) + ".dbt");
  }
  EXPECT_EQ(data_test::FileNames(folder), expected);

  for (const StoredTable& t : kStoredTables) {
    SCOPED_TRACE(t.base);
    const fs::path dbf = folder / (std::string(t.base) + ".dbf");
    const data_test::StoredLayout layout = data_test::ReadStoredLayout(dbf);
    EXPECT_EQ(layout.version, t.memo ? 0x8B : 0x03);
    EXPECT_EQ(layout.recordCount, 0u);
    EXPECT_EQ(static_cast<int>(layout.fields.size()), t.fieldCount);
    EXPECT_EQ(layout.recordLength, t.recordLength);
    EXPECT_EQ(layout.headerLength, 32 * (t.fieldCount + 1) + 1);
    // Header and the end-of-file mark.
    EXPECT_EQ(fs::file_size(dbf), static_cast<uintmax_t>(layout.headerLength + 1));
    // The fields in the schema's order, names stored in capitals, memos
    // with width 10.
    std::vector<std::string> schemaFields;
    for (std::string line : FieldLines(SchemaOf(t.table))) {
      line = ascii::ToUpper(line);
      if (line.find(",M,") != std::string::npos) line.replace(line.find(",M,"), 5, ",M,10,");
      schemaFields.push_back(line);
    }
    EXPECT_EQ(layout.fields, schemaFields);
    // The 2048-byte file header, then per tag an empty root node and the
    // tag header of 1024 bytes each.
    EXPECT_EQ(fs::file_size(folder / (std::string(t.base) + ".mdx")),
              static_cast<uintmax_t>(2048 + 2048 * t.tagCount));
    if (t.memo) {
      EXPECT_EQ(fs::file_size(folder / (std::string(t.base) + ".dbt")), 24u);
    }
  }
}

TEST_F(DataModuleTest, MiddleNamesDifferInWidthBetweenThePersonTables) {
  ASSERT_EQ(Create(scratch_ / "db"), "");
  EXPECT_EQ(module_->TzDbf3.GetFieldStr("c_mn").size(), 50u);
  EXPECT_EQ(module_->TzDbf4.GetFieldStr("pp_mn").size(), 30u);
}

// The tags of the open table as its index file holds them.
std::vector<engine::TagDefinition> StoredTags(engine::Engine& engine, TTzDbf& table) {
  engine::ProductionIndex* index =
      engine::ProductionIndex::Of(engine.Area(table.WorkAreaNumber()));
  return index ? index->file().Definitions() : std::vector<engine::TagDefinition>{};
}

std::vector<std::string> TagLines(const std::vector<engine::TagDefinition>& tags) {
  return engine::FormatIndexList(tags);
}

TEST_F(DataModuleTest, IndexDefinedDifferentlyIsRebuiltWithTheModulesTags) {
  const fs::path folder = scratch_ / "db";
  fs::create_directories(folder);
  {
    // An organization table whose index has other tags: one of them under
    // a name the module uses, with another key.
    TTzDbf table(engine_, dialogs_, "Old");
    table.SetDbfFileName(TableFilePath(folder.string(), "vrTable2.dbf"));
    table.SetDbfFields(FieldLines(SchemaOf(Table::Organizations)));
    table.SetIndexList({"INDEX01,F,F,o_id", "", "OLDTAG,F,F,o_name_1", ""});
    table.SetShowProgress(false);
    table.SetActive(true);
    data_test::AppendRecord(table, {{"o_id", "{1}"}, {"o_a_id", "{BOOK}"}, {"o_name_1", "zeta"}});
    data_test::AppendRecord(table, {{"o_id", "{2}"}, {"o_a_id", "{BOOK}"}, {"o_name_1", "Alpha"}});
    ASSERT_EQ(TagLines(StoredTags(engine_, table)).size(), 4u);
    table.SetActive(false);
  }

  ASSERT_EQ(Create(folder), "");
  EXPECT_TRUE(engine::IndexListsMatch(
      TagLines(StoredTags(engine_, module_->TzDbf2)),
      IndexLines(SchemaOf(Table::Organizations))));
  // The rebuilt INDEX01 holds the existing records by book and name.
  module_->TzDbf2.SetOrderToTag("INDEX01");
  module_->TzDbf2.First();
  EXPECT_EQ(module_->TzDbf2.GetFieldStr("o_id").substr(0, 3), "{2}");
  EXPECT_TRUE(module_->TzDbf2.Find("{BOOK}"));
}

// An organization table whose index lost three of its tags while another
// workstation has it open: the module names the lost tags instead of
// rebuilding under the other; once the other is gone it rebuilds them.
TEST_F(DataModuleTest, IndexThatLostTagsIsRebuiltOnlyWhenNobodyElseHasTheTable) {
  const fs::path folder = scratch_ / "db";
  fs::create_directories(folder);
  const std::string path = TableFilePath(folder.string(), "vrTable2.dbf");
  {
    TTzDbf table(engine_, dialogs_, "Old");
    table.SetDbfFileName(path);
    table.SetDbfFields(FieldLines(SchemaOf(Table::Organizations)));
    table.SetIndexList({"INDEX01,F,F,UPPER(o_a_id + o_name_1)", ""});
    table.SetShowProgress(false);
    table.SetActive(true);
    table.SetActive(false);
  }
  engine::Engine elsewhere;
  platform::ScriptedDialogService elsewhere_dialogs;
  TTzDbf other(elsewhere, elsewhere_dialogs, "Other");
  other.SetDbfFileName(path);
  other.SetCreateIndex(ciNever);
  other.SetActive(true);

  const std::string result = Create(folder);
  EXPECT_NE(result.find("the index of " + path + " lacks tag INDEX02, INDEX03, INDEX04"),
            std::string::npos)
      << result;
  EXPECT_NE(result.find("velorin-db reindex --schema addressbook"), std::string::npos) << result;
  EXPECT_TRUE(engine_.errors().reporting());
  module_.reset();

  other.SetActive(false);
  ASSERT_EQ(Create(folder), "");
  EXPECT_TRUE(engine::IndexListsMatch(TagLines(StoredTags(engine_, module_->TzDbf2)),
                                      IndexLines(SchemaOf(Table::Organizations))));
}

TEST_F(DataModuleTest, EveryTableHasItsTagsAfterCreation) {
  ASSERT_EQ(Create(scratch_ / "db"), "");
  for (Table table : kAllTables) {
    SCOPED_TRACE(SchemaOf(table).fileName);
    EXPECT_EQ(TagLines(StoredTags(engine_, module_->TableOf(table))),
              IndexLines(SchemaOf(table)));
  }
}

struct ColumnCase {
  const char* name;
  int language;
  Table table;
  std::vector<std::string> fields;  // visible, in column order
  std::vector<std::string> titles;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class DataModuleColumnsTest : public DataModuleTest,
                              public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(DataModuleColumnsTest, ListShowsOnlyItsColumnsTitledInTheLanguageOfCreation) {
  const ColumnCase& c = GetParam();
  ASSERT_EQ(Create(scratch_ / "db", c.language), "");
  TDataSet& set = module_->TableOf(c.table);
  std::vector<std::string> fields, titles;
  for (int i = 0; i < set.FieldCount(); ++i) {
    const TField& field = set.Fields(i);
    if (!field.Visible()) continue;
    fields.push_back(ascii::ToUpper(field.FieldName()));
    titles.push_back(field.DisplayLabel());
  }
  EXPECT_EQ(fields, c.fields);
  EXPECT_EQ(titles, c.titles);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DataModuleColumnsTest,
    ::testing::Values(
        ColumnCase{"OrganizationsDutch", kDutch, Table::Organizations,
                   {"O_NAME_1", "O_GRID_S", "O_GRID_PC", "O_GRID_PL"},
                   {"Organisaties", "Straat", "Postcode", "Plaats"}},
        ColumnCase{"OrganizationsEnglish", kEnglish, Table::Organizations,
                   {"O_NAME_1", "O_GRID_S", "O_GRID_PC", "O_GRID_PL"},
                   {"Organizations", "Street", "Zipcode", "Place"}},
        ColumnCase{"ContactsDutch", kDutch, Table::Contacts,
                   {"C_LN", "C_MN", "C_INIT", "C_FN", "C_OCC"},
                   {"Achternaam", "Tussenvoegsel", "Voorletter(s)", "Voornaam",
                    "Functie"}},
        ColumnCase{"PrivatePersonsEnglish", kEnglish, Table::PrivatePersons,
                   {"PP_LN", "PP_MN", "PP_INIT", "PP_FN"},
                   {"Last name", "Middle name", "Initial(s)", "First name"}},
        // The address-book table keeps every field, titled with its name as
        // the file stores it.
        ColumnCase{"AddressBooksEnglish", kEnglish, Table::AddressBooks,
                   {"A_ID", "A_NAME"},
                   {"A_ID", "A_NAME"}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return info.param.name; });

TEST_F(DataModuleTest, FolderThatCannotBeMadeGivesTheForceDirectoriesText) {
  // A file stands where a parent folder would have to be made.
  data_test::WriteBytes(scratch_ / "file", "x");
  const fs::path folder = scratch_ / "file" / "vrDatabase";
  EXPECT_EQ(Create(folder),
            "Error: ForceDirectories\rCannot create the following directory: " +
                folder.string());
  for (Table table : kAllTables) EXPECT_FALSE(module_->TableOf(table).Active());
}

TEST_F(DataModuleTest, TableThatCannotBeOpenedStopsTheOpeningWithTheEngineText) {
  const fs::path folder = scratch_ / "db";
  fs::create_directories(folder);
  data_test::WriteBytes(folder / "vrTable2.dbf", "not a table");

  const std::string result = Create(folder, kEnglish);
  // The damaged file is named, with the engine's own text at the end.
  EXPECT_EQ(result.rfind("The table file " + (folder / "vrTable2.dbf").string() + " is damaged", 0),
            0u)
      << result;
  EXPECT_NE(result.find("\rDataset error: Error # 210 "), std::string::npos) << result;
  EXPECT_TRUE(module_->TzDbf1.Active());
  EXPECT_FALSE(module_->TzDbf2.Active());
  EXPECT_FALSE(module_->TzDbf3.Active());
  EXPECT_FALSE(module_->TzDbf4.Active());
  // The tables after it are not even created, and the damaged file is kept.
  EXPECT_FALSE(fs::exists(folder / "vrTable3.dbf"));
  EXPECT_EQ(data_test::ReadBytes(folder / "vrTable2.dbf"), "not a table");
  EXPECT_TRUE(engine_.errors().reporting());
}

// A table cut short opens (its record count comes from its size), but its
// index still knows the records it lost: the first step through it fails.
// The message names the table, not its index, with the commands that check
// and repair it, in the installation's language.
TEST_F(DataModuleTest, TableCutShortIsNamedWithTheRepairCommands) {
  for (int language : {kEnglish, kDutch}) {
    SCOPED_TRACE(language);
    const fs::path folder = scratch_ / ("db" + std::to_string(language));
    ASSERT_EQ(Create(folder, language), "");
    for (const char* id : {"{1}", "{2}", "{3}"}) {
      data_test::AppendRecord(module_->TzDbf2, {{"o_id", id}, {"o_name_1", id}});
    }
    module_.reset();
    const fs::path table = folder / "vrTable2.dbf";
    fs::resize_file(table, fs::file_size(table) - 832 - 400);  // a record and a half
    ASSERT_EQ(Create(folder, language), "");

    int number = 0;
    std::string engineText;
    try {
      module_->TzDbf2.GetFilteredCount();
    } catch (const engine::EngineError& error) {
      number = error.number();
      engineText = error.what();
    }
    ASSERT_NE(number, 0) << "the step through the index did not fail";
    EXPECT_EQ(DamageOf(table.string(), number), TableDamage::Table);
    EXPECT_EQ(DamagedTableFile(*module_, number), table.string());
    const std::string result = OpenFailureText(table.string(), number, engineText, language);
    SCOPED_TRACE(result);
    EXPECT_EQ(result.rfind(language == kDutch ? "Het tabelbestand " + table.string()
                                              : "The table file " + table.string(),
                           0),
              0u);
    EXPECT_NE(result.find("velorin-db check " + table.string()), std::string::npos);
    EXPECT_NE(result.find("velorin-db reindex " + table.string()), std::string::npos);
    EXPECT_EQ(result.substr(result.size() - engineText.size()), engineText);
    engine_.errors().Clear();
  }
}

// Whole table, index that does not fit it: the index is named. Errors that
// are no damage keep the engine's text alone.
TEST_F(DataModuleTest, DamageOfAWholeTableIsItsIndexAndOtherFailuresKeepTheEngineText) {
  const fs::path folder = scratch_ / "db";
  ASSERT_EQ(Create(folder), "");
  module_.reset();
  const std::string table = (folder / "vrTable2.dbf").string();
  const std::string engineText = "Dataset error: Error # 222 (Corrupted index file)";
  EXPECT_EQ(DamageOf(table, 222), TableDamage::Index);
  const std::string english = OpenFailureText(table, 222, engineText, kEnglish);
  EXPECT_EQ(english.rfind("The index file " + (folder / "vrTable2.mdx").string() +
                              " of the table " + table + " is damaged",
                          0),
            0u)
      << english;
  EXPECT_NE(english.find("velorin-db reindex " + table), std::string::npos) << english;
  EXPECT_EQ(english.substr(english.size() - engineText.size()), engineText);
  EXPECT_EQ(OpenFailureText(table, 222, engineText, kDutch).rfind("Het indexbestand ", 0), 0u);

  EXPECT_EQ(DamageOf(table, 5), TableDamage::None);  // access denied
  EXPECT_EQ(OpenFailureText(table, 5, "Dataset error: Error # 5", kEnglish),
            "Dataset error: Error # 5");
}

TEST_F(DataModuleTest, DestroyClosesAllTablesAndWritesTheirHeaders) {
  const fs::path folder = scratch_ / "db";
  ASSERT_EQ(Create(folder), "");
  data_test::AppendRecord(module_->TzDbf1, {{"a_id", "{B}"}, {"a_name", "Klanten"}});
  module_->DataModuleDestroy();
  for (Table table : kAllTables) EXPECT_FALSE(module_->TableOf(table).Active());
  EXPECT_EQ(data_test::ReadStoredLayout(folder / "vrTable1.dbf").recordCount, 1u);
  EXPECT_EQ(data_test::FileNames(folder).count("vrTable1.@S@"), 0u);
}

TEST_F(DataModuleTest, ReopenedTablesShowTheirLiveRecordsEvenWithAStaleCount) {
  const fs::path folder = scratch_ / "db";
  ASSERT_EQ(Create(folder), "");
  data_test::AppendRecord(module_->TzDbf4, {{"pp_id", "{GONE}"}, {"pp_ln", "Weg"}});
  ASSERT_TRUE(module_->TzDbf4.RLock());
  module_->TzDbf4.DeleteRec();
  module_->TzDbf4.UnLock();
  data_test::AppendRecord(module_->TzDbf4, {{"pp_id", "{P}"},
                                            {"pp_ln", "Jansen"},
                                            {"pp_remarks", "Eerste regel\r\nTweede regel"}});
  module_.reset();
  // A workstation that stopped before writing the header leaves a record
  // count that is too small.
  std::string bytes = data_test::ReadBytes(folder / "vrTable4.dbf");
  bytes.replace(4, 4, std::string(4, '\0'));
  data_test::WriteBytes(folder / "vrTable4.dbf", bytes);

  ASSERT_EQ(Create(folder), "");
  // The count comes from the file size, and the deleted record is hidden.
  EXPECT_EQ(module_->TzDbf4.GetFilteredCount(), 1);
  ASSERT_FALSE(module_->TzDbf4.IsEmpty());
  EXPECT_EQ(module_->TzDbf4.GetFieldStr("pp_ln").substr(0, 6), "Jansen");
  EXPECT_EQ(module_->TzDbf4.GetFieldStr("pp_remarks"), "Eerste regel\r\nTweede regel");
}

TEST_F(DataModuleTest, TableRecordReadsTheShownRecordAsPaddedUtf8) {
  ASSERT_EQ(Create(scratch_ / "db"), "");
  const TableRecord organization(module_->TzDbf2);
  // An empty table has no current record.
  EXPECT_EQ(organization.FieldValue("o_name_1"), "");

  data_test::AppendRecord(module_->TzDbf2, {{"o_id", "{O}"}, {"o_name_1", "Café Noord"}});
  EXPECT_EQ(organization.FieldValue("o_name_1"),
            "Café Noord" + std::string(50 - 10, ' '));  // padded to 50 characters
  EXPECT_EQ(output::FieldText(&organization, "O_NAME_1"), "Café Noord");
  // A field the table lacks reads as empty, with no error and no message.
  EXPECT_EQ(organization.FieldValue("o_nothing"), "");
  EXPECT_FALSE(engine_.errors().HasError());
  EXPECT_TRUE(dialogs_.calls().empty());

  module_->DataModuleDestroy();
  EXPECT_EQ(organization.FieldValue("o_name_1"), "");
}

}  // namespace
}  // namespace data
