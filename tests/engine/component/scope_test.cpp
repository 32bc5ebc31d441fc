// Seeks, the while-condition and repositioning after a write: a list limited
// to one address book, as the main window keeps it.

#include <string>

#include "component_test_support.h"
#include "engine/workarea/work_area.h"

namespace component_test {
namespace {

class ScopeTest : public ComponentTest {
 protected:
  void SetUp() override {
    table_ = MakeTable("TzDbf2");
    table_->Open();
    AddOrganization(*table_, 10, 1, "Carla");
    AddOrganization(*table_, 11, 1, "Anna");
    AddOrganization(*table_, 20, 2, "Bert");
    AddOrganization(*table_, 21, 2, "Dirk");
  }

  // Positions on the first organization of `book` and limits the list to it.
  void ShowBook(int book) {
    table_->SetWhileTo("");
    table_->Find(Id(book));
    table_->SetWhileTo("o_a_id='" + Id(book) + "'");
  }

  std::string Name() { return Trimmed(table_->GetFieldStr("o_name_1")); }
  engine::WorkArea& Area() { return engine_.Area(table_->WorkAreaNumber()); }

  std::unique_ptr<TTzDbf> table_;
};

TEST_F(ScopeTest, FindOfABookLandsOnItsFirstNameAndTheScopeCountsIt) {
  ShowBook(1);
  EXPECT_EQ(Name(), "Anna");
  EXPECT_EQ(table_->GetFilteredCount(), 2);
  EXPECT_EQ(Name(), "Anna");  // counting came back to the same record
  table_->Next();
  EXPECT_EQ(Name(), "Carla");
  table_->Next();
  EXPECT_TRUE(table_->Eof());
  table_->First();
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "Anna");
}

TEST_F(ScopeTest, AppendOutsideTheWhileConditionStaysOnANeighbourOfTheScope) {
  ShowBook(1);
  ASSERT_TRUE(table_->ALock());
  table_->ClearRecord();
  table_->PutFieldStr("o_id", Id(22));
  table_->PutFieldStr("o_a_id", Id(2));  // another book
  table_->PutFieldStr("o_name_1", "Aaron");
  table_->AppendRec();
  // The new record sorts right after the scope; the list stays inside it.
  EXPECT_EQ(Name(), "Carla");
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "Carla");
  EXPECT_EQ(table_->State(), dsBrowse);
  EXPECT_EQ(table_->GetFilteredCount(), 2);
  // Leaving the scope released the append lock.
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  EXPECT_EQ(table_->RecordCount(), 5);

  // Inside the scope nothing moves and the lock stays.
  ASSERT_TRUE(table_->ALock());
  table_->ClearRecord();
  table_->PutFieldStr("o_a_id", Id(1));
  table_->PutFieldStr("o_name_1", "Berta");
  table_->AppendRec();
  EXPECT_EQ(Name(), "Berta");
  EXPECT_EQ(Area().locks().state, engine::LockState::AppendLock);
  table_->UnLock();
  EXPECT_EQ(table_->GetFilteredCount(), 3);
}

TEST_F(ScopeTest, FindNearStopsOnTheNextNameAndReportsNotFound) {
  EXPECT_FALSE(table_->FindNear(Id(1) + "B"));
  EXPECT_EQ(Name(), "Carla");
  EXPECT_TRUE(table_->FindNear(Id(1) + "C"));
  EXPECT_EQ(Name(), "Carla");
  EXPECT_TRUE(table_->FindExact(Id(2) + "BERT"));
  EXPECT_FALSE(table_->FindExact(Id(2) + "BER"));
}

TEST_F(ScopeTest, FailedFindShowsTheLastRecordOfTheScope) {
  EXPECT_FALSE(table_->Find(Id(9)));
  EXPECT_FALSE(table_->Eof() && table_->Bof());
  EXPECT_EQ(Name(), "Dirk");
  EXPECT_EQ(table_->FieldByName("o_name_1").AsString(), "Dirk");
  EXPECT_TRUE(table_->Eof());  // Last was run
}

TEST_F(ScopeTest, EmptyScopeShowsNoRecordAndBlankFields) {
  ShowBook(3);
  EXPECT_TRUE(table_->IsEmpty());
  EXPECT_TRUE(table_->Bof());
  EXPECT_TRUE(table_->Eof());
  EXPECT_EQ(table_->GetFilteredCount(), 0);
  EXPECT_EQ(table_->GetFieldStr("o_name_1"), std::string(50, ' '));
  EXPECT_EQ(table_->GetFieldStr("o_std"), "F");
  EXPECT_FALSE(table_->RLock());
  EXPECT_THROW(table_->DeleteRec(), engine::EngineError);
}

TEST_F(ScopeTest, DeletingMovesToTheNextRecordAndAtTheEndToThePriorOne) {
  ShowBook(2);
  ASSERT_EQ(Name(), "Bert");
  ASSERT_TRUE(table_->RLock());
  table_->DeleteRec();
  EXPECT_EQ(Name(), "Dirk");
  EXPECT_EQ(table_->GetFilteredCount(), 1);
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  ASSERT_TRUE(table_->RLock());
  table_->DeleteRec();
  // The last record of the scope is gone: nothing of book 2 is left.
  EXPECT_TRUE(table_->IsEmpty());
  EXPECT_EQ(table_->RecordCount(), 4);  // deleted records still count

  ShowBook(1);
  table_->Next();
  ASSERT_EQ(Name(), "Carla");
  ASSERT_TRUE(table_->RLock());
  table_->DeleteRec();
  EXPECT_EQ(Name(), "Anna");
}

TEST_F(ScopeTest, ShowingDeletedRecordsAgainAndRestoringOne) {
  ShowBook(1);
  ASSERT_TRUE(table_->RLock());
  table_->DeleteRec();
  EXPECT_EQ(Name(), "Carla");
  table_->SetWhileTo("");
  table_->SetHideDeletedRecs(false);
  ASSERT_TRUE(table_->FindExact(Id(1) + "ANNA"));
  EXPECT_TRUE(table_->RecordDeleted());
  int before = 0, after = 0;
  table_->BeforeRestore = [&](TDataSet&) { ++before; };
  table_->AfterRestore = [&](TDataSet&) { ++after; };
  table_->Restore();
  EXPECT_FALSE(table_->RecordDeleted());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Area().locks().state, engine::LockState::None);
  table_->SetHideDeletedRecs(true);
  ShowBook(1);
  EXPECT_EQ(table_->GetFilteredCount(), 2);
}

TEST_F(ScopeTest, HidingDeletedRecordsRepositionsAsAfterAWrite) {
  table_->SetHideDeletedRecs(false);
  ShowBook(2);
  ASSERT_TRUE(table_->RLock());
  table_->DeleteRec();
  EXPECT_EQ(Name(), "Bert");  // still visible, nothing moves
  EXPECT_TRUE(table_->RecordDeleted());
  table_->SetHideDeletedRecs(true);
  EXPECT_EQ(Name(), "Dirk");
}

TEST_F(ScopeTest, SetOrderToTagKeepsTheRecordAndChangesTheOrder) {
  ASSERT_TRUE(table_->FindExact(Id(2) + "BERT"));
  table_->SetOrderToTag("");
  EXPECT_EQ(Name(), "Bert");
  table_->First();
  EXPECT_EQ(Name(), "Carla");  // record number order
  EXPECT_THROW(table_->SetOrderToTag("INDEX0"), engine::EngineError);
  EXPECT_THROW(table_->Find("x"), engine::EngineError);
  table_->SetOrderToTag("index01");
  table_->First();
  EXPECT_EQ(Name(), "Anna");
}

}  // namespace
}  // namespace component_test
