// The table component as a TDataSet: movement, bookmarks, field values and
// their classes, data sources and links, editing with the automatic lock,
// Locate through the index, memo streams.

#include <string>
#include <vector>

#include "component_test_support.h"
#include "engine/component/tz_date_field.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_float_field.h"
#include "engine/component/tz_integer_field.h"
#include "engine/workarea/work_area.h"
#include "platform/db/data_link.h"
#include "platform/db/data_source.h"

namespace component_test {
namespace {

class DataSetTest : public ComponentTest {
 protected:
  // Records 1 to 5 are Emma, Anna, Dora, Bert and Carla, all in book 1. INDEX01 orders them by
  // book plus the upper-case name, so index order differs from record order in every test here.
  void SetUp() override {
    table_ = MakeTable("TzDbf2");
    table_->Open();
    const char* names[] = {"Emma", "Anna", "Dora", "Bert", "Carla"};
    for (int i = 0; i < 5; ++i) AddOrganization(*table_, i + 1, 1, names[i]);
  }
  std::string Name() { return table_->FieldByName("o_name_1").AsString(); }
  // The engine work area behind the table, used to inspect its lock state and raw field values.
  engine::WorkArea& Area() { return engine_.Area(table_->WorkAreaNumber()); }

  std::unique_ptr<TTzDbf> table_;
};

TEST_F(DataSetTest, MovesInIndexOrderAndReturnsToBookmarks) {
  table_->First();
  std::vector<std::string> seen;
  for (; !table_->Eof(); table_->Next()) seen.push_back(Name());
  EXPECT_EQ(seen, (std::vector<std::string>{"Anna", "Bert", "Carla", "Dora", "Emma"}));
  table_->Last();
  EXPECT_EQ(Name(), "Emma");
  table_->Prior();
  EXPECT_EQ(Name(), "Dora");
  // Dora was the third record appended. Prior moved by index order, but RecNo still reports record
  // 3.
  EXPECT_EQ(table_->RecNo(), 3);  // the record number, not the position
  EXPECT_EQ(table_->RecordCount(), 5);

  const TBookmark dora = table_->GetBookmark();
  table_->First();
  const TBookmark anna = table_->GetBookmark();
  // Bookmarks compare as record numbers: Dora is record 3, Anna record 2.
  EXPECT_GT(table_->CompareBookmarks(dora, anna), 0);
  table_->GotoBookmark(dora);
  EXPECT_EQ(Name(), "Dora");
  // SetRecNo jumps by record number: record 4 is Bert, even though Bert is second in index order.
  table_->SetRecNo(4);
  EXPECT_EQ(Name(), "Bert");
  EXPECT_TRUE(table_->BookmarkValid(anna));
  // There are only 5 records, so bookmark 99 is invalid.
  EXPECT_FALSE(table_->BookmarkValid(Int32Bookmark(99)));
}

TEST_F(DataSetTest, FieldsHaveTheTypesAndValuesOfTheTable) {
  // Keys are book plus the upper-case name, so Emma is found as Id(1)+"EMMA". The record interface
  // needs its own RLock before it writes.
  table_->FindExact(Id(1) + "EMMA");
  ASSERT_TRUE(table_->RLock());
  table_->PutFieldStr("o_pa_pl", "Zürich");
  table_->PutFieldBool("o_std", true);
  table_->PutFieldStr("o_remarks", "één\r\ntwee");
  table_->ReplaceRec();
  table_->UnLock();
  TField& name = table_->FieldByName("O_NAME_1");
  EXPECT_EQ(name.DataType(), ftString);
  EXPECT_EQ(name.Size(), 50);
  // The field is 50 characters wide, but AsString drops the padding.
  EXPECT_EQ(name.AsString(), "Emma");  // without trailing spaces
  EXPECT_EQ(table_->FieldByName("o_pa_pl").AsString(), "Zürich");
  EXPECT_EQ(table_->FieldByName("o_std").DataType(), ftBoolean);
  EXPECT_TRUE(table_->FieldByName("o_std").AsBoolean());
  EXPECT_EQ(table_->FieldByName("o_remarks").DataType(), ftMemo);
  EXPECT_EQ(table_->FieldByName("o_remarks").AsString(), "één\r\ntwee");
}

TEST_F(DataSetTest, NumbersAndDatesUseTheComponentsFieldClasses) {
  engine_.SetShortDateFormat("dd-MM-yyyy");
  TTzDbf table(engine_, dialogs_, "TzDbf5");
  table.SetDbfFileName(dir_.File("amounts.dbf"));
  table.DbfFields() = {"count,N,10,0", "price,N,12,2", "since,D,8,0"};
  table.Open();
  auto* count = dynamic_cast<TTzIntegerField*>(&table.FieldByName("count"));
  auto* price = dynamic_cast<TTzFloatField*>(&table.FieldByName("price"));
  auto* since = dynamic_cast<TTzDateField*>(&table.FieldByName("since"));
  ASSERT_NE(count, nullptr);
  ASSERT_NE(price, nullptr);
  ASSERT_NE(since, nullptr);
  EXPECT_EQ(price->Decimals(), 2);
  EXPECT_EQ(since->DisplayFormat(), "dd-mm-yyyy");

  table.Append();
  count->SetAsInteger(42);
  price->SetAsFloat(12.5);
  since->SetAsString("03-02-2001");
  table.Post();
  // Numbers are stored right-aligned in the field width: 42 in width 10 takes 8 spaces, and 12.50
  // in width 12 takes 7. Under dd-MM-yyyy, "03-02-2001" is 3 February 2001, hence 20010203.
  EXPECT_EQ(table.GetFieldStr("count"), "        42");
  EXPECT_EQ(table.GetFieldStr("price"), "       12.50");
  EXPECT_EQ(table.GetFieldStr("since"), "03-02-2001");
  EXPECT_EQ(count->AsInteger(), 42);
  EXPECT_DOUBLE_EQ(price->AsFloat(), 12.5);
  int y = 0, m = 0, d = 0;
  DecodeDate(since->AsDateTime(), y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20010203);

  table.Edit();
  since->Clear();
  table.Post();
  EXPECT_TRUE(since->IsNull());
  // A cleared date keeps only the separators, padded with blanks.
  EXPECT_EQ(table.GetFieldStr("since"), "  -  -    ");
  // A width of 21 for an integer field and a negative width for a float field are both refused.
  EXPECT_THROW(TTzIntegerField("wide", 21), EDatabaseError);
  EXPECT_THROW(TTzFloatField("wide", -1, 2), EDatabaseError);
}

TEST_F(DataSetTest, RecordInterfaceReadsTheRecordShownNotTheWindowsLast) {
  TDataSource source(table_.get());
  TDataLink grid;
  grid.SetDataSource(&source);
  grid.SetBufferCount(4);
  table_->First();
  // With 4 buffers the link reads ahead from Anna through Dora. The record interface must still
  // read Anna, the shown record, not Dora, the last one read into the window.
  ASSERT_EQ(grid.RecordCount(), 4);  // read ahead to Dora
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_name_1")), "Anna");
  ASSERT_TRUE(table_->RLock());
  EXPECT_TRUE(table_->IsLocked(2));  // Anna is record 2
  table_->PutFieldStr("o_name_1", "Anja");
  table_->ReplaceRec();
  table_->UnLock();
  table_->First();
  EXPECT_EQ(Name(), "Anja");
  // Row 1 of the window is the second buffered record, Bert.
  EXPECT_EQ(grid.RowText(1, table_->FieldByName("o_name_1")), "Bert");
}

TEST_F(DataSetTest, ReenablingControlsSendsExactlyOneDataChange) {
  TDataSource source(table_.get());
  int changes = 0;
  source.OnDataChange = [&](TField*) { ++changes; };
  // While controls are disabled, moves and appends send no change. Enabling sends a single one for
  // all of them.
  table_->DisableControls();
  table_->SetWhileTo("");
  table_->Find(Id(1) + "C");
  table_->SetWhileTo("o_a_id='" + Id(1) + "'");
  AddOrganization(*table_, 9, 1, "Fred");
  table_->First();
  table_->Next();
  EXPECT_EQ(changes, 0);
  table_->EnableControls();
  EXPECT_EQ(changes, 1);
  changes = 0;
  table_->Next();
  EXPECT_EQ(changes, 1);  // one scroll, one change
}

TEST_F(DataSetTest, InsertPostAndDeleteTakeAndReleaseTheirLocks) {
  table_->Append();
  table_->FieldByName("o_a_id").SetAsString(Id(1));
  table_->FieldByName("o_name_1").SetAsString("Fien");
  table_->Post();
  EXPECT_EQ(table_->RecordCount(), 6);
  EXPECT_EQ(Name(), "Fien");
  // Append and Post take the lock on their own and release it, asking the user nothing.
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  EXPECT_TRUE(table_->FindExact(Id(1) + "FIEN"));

  table_->Edit();
  table_->FieldByName("o_name_1").SetAsString("Fenna");
  table_->Post();
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  // Renaming the record removes its old key from the index and adds the new one.
  EXPECT_FALSE(table_->FindExact(Id(1) + "FIEN"));
  EXPECT_TRUE(table_->FindExact(Id(1) + "FENNA"));

  table_->Delete();
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  // HideDeletedRecs keeps the record out of searches, yet RecordCount still counts 6.
  EXPECT_FALSE(table_->FindExact(Id(1) + "FENNA"));  // hidden now
  EXPECT_EQ(table_->RecordCount(), 6);
  EXPECT_TRUE(dialogs_.calls().empty());
}

TEST_F(DataSetTest, TextTheTableCannotHoldIsRefusedThroughFieldsToo) {
  table_->First();
  table_->Edit();
  // The euro sign is text the table cannot hold, so the field rejects it before Post.
  EXPECT_THROW(table_->FieldByName("o_name_1").SetAsString("5 €"),
               EDatabaseError);
  // Fifty accented letters fit a field of fifty.
  const std::string accents = [] {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "é";
    return s;
  }();
  // Each "é" is two UTF-8 bytes but counts as one character, so fifty of them fill the 50-wide
  // field exactly.
  table_->FieldByName("o_name_1").SetAsString(accents);
  table_->Post();
  EXPECT_EQ(Name(), accents);
}

TEST_F(DataSetTest, LocateComparesWithTheTagKeyOrSearchesRecords) {
  // With the tag active, Locate compares against the tag key, so the value carries the book Id.
  // "CAR" matches Carla only as a partial key.
  EXPECT_TRUE(table_->Locate("o_name_1", {Id(1) + "CAR"}, loPartialKey));
  EXPECT_EQ(Name(), "Carla");
  EXPECT_FALSE(table_->Locate("o_name_1", {Id(1) + "CAR"}));
  EXPECT_EQ(Name(), "Carla");  // nothing moved
  // Lookup returns Dora's o_id without moving the cursor.
  EXPECT_EQ(table_->Lookup("o_name_1", {Id(1) + "DORA"}, "o_id"),
            TFieldValue(Id(3)));
  EXPECT_EQ(Name(), "Carla");

  // Without a tag, Locate compares the field itself record by record: Bert is record 4.
  table_->SetOrderToTag("");
  EXPECT_TRUE(table_->Locate("o_name_1", {std::string("Bert")}));
  EXPECT_EQ(table_->RecNo(), 4);
}

TEST_F(DataSetTest, MemoStreamsReadAndStoreTheText) {
  table_->First();
  table_->Edit();
  TField& remarks = table_->FieldByName("o_remarks");
  {
    // The stream is in its own block so it is destroyed before Post. It writes Windows-1252 bytes,
    // and AsString returns them as "Café".
    auto stream = table_->CreateBlobStream(remarks, bmWrite);
    const std::string text = "Caf\xE9";  // Windows-1252
    stream->Write(text.data(), text.size());
  }
  table_->Post();
  EXPECT_EQ(remarks.AsString(), "Café");
  auto reader = table_->CreateBlobStream(remarks, bmRead);
  EXPECT_EQ(reader->Text(), "Caf\xE9");
  char first[3] = {};
  EXPECT_EQ(reader->Read(first, 2), 2u);
  EXPECT_EQ(std::string(first), "Ca");
  // The text is 4 bytes, so one byte back from the end is position 3.
  EXPECT_EQ(reader->Seek(-1, soEnd), 3u);

  table_->Edit();
  // Closing a write stream that wrote nothing empties the memo. The work area's value for the
  // sixth field, o_remarks, becomes 0.
  table_->CreateBlobStream(remarks, bmWrite)->Close();  // nothing written
  table_->Post();
  EXPECT_EQ(table_->GetFieldStr("o_remarks"), "");
  EXPECT_EQ(Area().value(6).integer, 0);
  // o_id is a character field, so it cannot give a blob stream.
  EXPECT_THROW(table_->CreateBlobStream(table_->FieldByName("o_id"), bmRead),
               EDatabaseError);
}

}  // namespace
}  // namespace component_test
