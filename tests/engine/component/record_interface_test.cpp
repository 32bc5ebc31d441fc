// The record interface: fields by name in their stored width, logicals,
// memos, UTF-8 in and out, characters the table cannot hold, and the write
// rules of a shared table.

#include <string>
#include <vector>

#include "component_test_support.h"
#include "engine/component/tz_errors.h"
#include "engine/workarea/work_area.h"

namespace component_test {
namespace {

// Each test starts with the org table created and open in shared mode, with no records.
class RecordInterfaceTest : public ComponentTest {
 protected:
  void SetUp() override {
    table_ = MakeTable("TzDbf2");
    table_->Open();
  }
  std::unique_ptr<TTzDbf> table_;
};

TEST_F(RecordInterfaceTest, FieldsComeBackInTheirStoredWidth) {
  // On a shared table an append needs the append lock that ALock takes, as
  // SharedTableWritesNeedTheirLocks shows. Only the name is set before AppendRec.
  ASSERT_TRUE(table_->ALock());
  table_->ClearRecord();
  table_->PutFieldStr("o_name_1", "Anna");
  table_->AppendRec();
  table_->UnLock();
  // A blank identifier is still 38 characters.
  EXPECT_EQ(table_->GetFieldStr("o_id"), std::string(38, ' '));
  // Lookup ignores case and surrounding blanks. Character fields are padded with blanks to their
  // width, 50 for o_name_1 and 40 for o_pa_pl, a cleared logical reads "F", and an empty memo
  // reads "" with no padding.
  EXPECT_EQ(table_->GetFieldStr("O_NAME_1"), "Anna" + std::string(46, ' '));
  EXPECT_EQ(table_->GetFieldStr(" o_pa_pl "), std::string(40, ' '));
  EXPECT_EQ(table_->GetFieldStr("o_std"), "F");
  EXPECT_EQ(table_->GetFieldStr("o_remarks"), "");
}

TEST_F(RecordInterfaceTest, LogicalsReadAsTOrF) {
  ASSERT_TRUE(table_->ALock());
  table_->ClearRecord();
  table_->PutFieldBool("o_std", true);
  table_->AppendRec();
  EXPECT_EQ(table_->GetFieldStr("o_std"), "T");
  EXPECT_TRUE(table_->GetFieldBool("o_std"));
  table_->ClearRecord();
  table_->PutFieldStr("o_std", "F");
  table_->AppendRec();
  table_->UnLock();
  EXPECT_EQ(table_->GetFieldStr("o_std"), "F");
  EXPECT_FALSE(table_->GetFieldBool("o_std"));
  // A logical put on a character field throws rather than writing "T".
  EXPECT_THROW(table_->PutFieldBool("o_name_1", true), engine::EngineError);
}

TEST_F(RecordInterfaceTest, UnknownFieldNamesTheFieldTableAndOperation) {
  try {
    table_->GetFieldStr("o_nosuch");
    FAIL();
  } catch (const engine::EngineError& error) {
    EXPECT_EQ(error.number(), 220);
    // The detail holds the name as given, the table's full path and the operation in brackets.
    EXPECT_EQ(error.detail(), "Field \"o_nosuch\" not in \"" +
                                  dir_.File("org.dbf") + "\" [GetFieldStr]");
  }
  // Names are cut to 10 characters before they are looked up.
  try {
    table_->PutFieldStr("o_name_1_and_more", "x");
    FAIL();
  } catch (const engine::EngineError& error) {
    // "o_name_1_and_more" cut to 10 characters gives "o_name_1_a", which matches no field.
    EXPECT_EQ(error.detail(), "Field \"o_name_1_a\" not in \"" +
                                  dir_.File("org.dbf") + "\" [PutFieldStr]");
  }
}

TEST_F(RecordInterfaceTest, Utf8TextIsStoredInTheOemCodePageAndReadBack) {
  AddOrganization(*table_, 1, 1, "Café Müller", "Zürich");
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Café Müller");
  // "é" and "ü" are 0x82 and 0x81 in code page 850.
  EXPECT_NE(ReadFile(dir_.File("org.dbf")).find("Caf\x82 M\x81ller"),
            std::string::npos);
  // The width counts characters, not UTF-8 bytes.
  EXPECT_EQ(table_->GetFieldStr("o_pa_pl"), "Zürich" + std::string(34, ' '));
}

TEST_F(RecordInterfaceTest, TextTheTableCannotHoldIsRefusedAndNothingWritten) {
  AddOrganization(*table_, 1, 1, "Anna");
  const std::string before = ReadFile(dir_.File("org.dbf"));
  const std::string memoBefore = ReadFile(dir_.File("org.dbt"));
  ASSERT_TRUE(table_->RLock());
  // The euro sign is in Windows-1252 but not in code page 850; the Polish
  // l with stroke is in neither.
  for (const std::string& text : {std::string("Prijs 5 €"), std::string("Łeba")}) {
    try {
      table_->PutFieldStr("o_name_1", text);
      FAIL() << text;
    } catch (const ETzCharacterError& error) {
      EXPECT_EQ(error.number(), 220);
      EXPECT_EQ(error.characters(), text == "Łeba" ? "Ł" : "€");
      EXPECT_NE(error.detail().find("o_name_1"), std::string::npos);
    }
  }
  EXPECT_THROW(table_->PutFieldStr("o_remarks", "☺ gezien"), ETzCharacterError);
  EXPECT_EQ(table_->State(), dsBrowse);
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Anna");
  table_->ReplaceRec();
  table_->UnLock();
  EXPECT_EQ(ReadFile(dir_.File("org.dbf")), before);
  EXPECT_EQ(ReadFile(dir_.File("org.dbt")), memoBefore);
  // UnstorableCharacters returns each unstorable character once, in first-seen order: "a€b☺€"
  // yields "€☺".
  EXPECT_EQ(table_->UnstorableCharacters("a€b☺€"), "€☺");
}

TEST_F(RecordInterfaceTest, AnsiTablesStoreWhatWindows1252Holds) {
  // The table language takes effect at open, hence the close and reopen. Here the euro is stored
  // as one byte, while Ł still has no place.
  table_->Close();
  table_->SetTableLanguage(tlAnsi);
  table_->Open();
  AddOrganization(*table_, 1, 1, "Prijs 5 €");
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Prijs 5 €");
  EXPECT_NE(ReadFile(dir_.File("org.dbf")).find("Prijs 5 \x80"), std::string::npos);
  EXPECT_EQ(table_->UnstorableCharacters("€Ł"), "Ł");
}

TEST_F(RecordInterfaceTest, MemoLinesEndAtCrLfCrOrLf) {
  ASSERT_TRUE(table_->ALock());
  table_->ClearRecord();
  // The breaks are CR LF, LF, CR and a final CR LF. GetMField splits at each one, leaves no empty
  // line after the final break, and replaces the vector's earlier contents. GetFieldStr returns
  // the memo exactly as stored.
  table_->PutFieldStr("o_remarks", "eerste\r\ntweede\nderde\rvierde é\r\n");
  table_->AppendRec();
  table_->UnLock();
  std::vector<std::string> lines = {"stale"};
  table_->GetMField("o_remarks", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"eerste", "tweede", "derde", "vierde é"}));
  EXPECT_EQ(table_->GetFieldStr("o_remarks"),
            "eerste\r\ntweede\nderde\rvierde é\r\n");

  // A record without a memo yields an empty vector. Asking a character field for memo lines raises
  // 220, naming the expected and found type and the width.
  AddOrganization(*table_, 2, 1, "Zonder");
  table_->GetMField("o_remarks", lines);
  EXPECT_TRUE(lines.empty());
  try {
    table_->GetMField("o_name_1", lines);
    FAIL();
  } catch (const engine::EngineError& error) {
    EXPECT_EQ(error.number(), 220);
    EXPECT_EQ(error.detail(),
              "Invalid field type [GetMField] field \"o_name_1\": expected "
              "Memo, found Character, width: 50");
  }
}

TEST_F(RecordInterfaceTest, SharedTableWritesNeedTheirLocks) {
  AddOrganization(*table_, 1, 1, "Anna");
  // Without ALock, AppendRec raises error 5, and Cancel drops the pending record so the count
  // stays 1. Without RLock, ReplaceRec throws and the engine logs 1200, and DeleteRec throws too.
  // Cancel then restores "Anna".
  table_->ClearRecord();
  table_->PutFieldStr("o_name_1", "Bert");
  try {
    table_->AppendRec();
    FAIL();
  } catch (const engine::EngineError& error) {
    EXPECT_EQ(error.number(), 5);
    EXPECT_EQ(error.detail(), "File must be locked to append: " +
                                  dir_.File("org.dbf") + " [APPEND]");
  }
  table_->Cancel();
  EXPECT_EQ(table_->RecordCount(), 1);
  table_->PutFieldStr("o_name_1", "Anja");
  EXPECT_THROW(table_->ReplaceRec(), engine::EngineError);
  EXPECT_EQ(engine_.errors().LastErrorNumber(), 1200);
  EXPECT_THROW(table_->DeleteRec(), engine::EngineError);
  table_->Cancel();
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Anna");
}

TEST_F(RecordInterfaceTest, ReplaceKeepsTheIndexCurrent) {
  AddOrganization(*table_, 1, 1, "Anna");
  AddOrganization(*table_, 2, 1, "Carla");
  // The index key is the book id followed by the upper-cased name. After the replace the old key
  // ANNA is gone and DORA is found. First in index order now shows Carla, since Dora sorts after
  // it.
  ASSERT_TRUE(table_->Find(Id(1) + "ANNA"));
  ASSERT_TRUE(table_->RLock());
  table_->PutFieldStr("o_name_1", "Dora");
  table_->ReplaceRec();
  table_->UnLock();
  EXPECT_FALSE(table_->Find(Id(1) + "ANNA"));
  EXPECT_TRUE(table_->Find(Id(1) + "DORA"));
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_id")), Id(1));
  table_->First();
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Carla");
}

TEST_F(RecordInterfaceTest, FieldPutsShowInTheActiveRecordAtOnce) {
  AddOrganization(*table_, 1, 1, "Anna");
  ASSERT_TRUE(table_->RLock());
  // A put moves the dataset to edit, and the field object shows the new value at once. ClearRecord
  // blanks it, and Cancel brings back the stored value.
  table_->PutFieldStr("o_name_1", "Anja");
  EXPECT_EQ(table_->State(), dsEdit);
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "Anja");
  table_->ClearRecord();
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "");
  table_->Cancel();
  table_->UnLock();
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "Anna");
}

}  // namespace
}  // namespace component_test
