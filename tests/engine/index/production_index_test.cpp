// The production index with a table: the file a new table gets, when opening
// rebuilds, keys kept up to date, the current order and the seeks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/index/production_index.h"
#include "engine/index/tree_cursor.h"
#include "tests/engine/index/index_test_support.h"

namespace {

using index_test::BookId;
using index_test::OrganizationTags;
using index_test::OrgTable;
using index_test::ReadBytes;

// Reads a NUL-terminated string starting at a byte offset; it relies on a zero byte following
// within the vector.
std::string CString(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(&b[at]));
}

// A new table's first open builds the index once; the offsets below pin the file's layout byte by
// byte.
TEST(ProductionIndexTest, NewEmptyTableGetsHeaderEmptyRootsAndTagHeaders) {
  OrgTable t;
  t.Open();
  t.Close();
  EXPECT_EQ(t.builds(), 1);
  std::vector<std::uint8_t> b = ReadBytes(t.index_path());
  // Header, then per tag one empty root node and the tag header.
  ASSERT_EQ(b.size(), 2048u + 2 * 2048u);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(CString(b, 4), "org");
  EXPECT_EQ(b[24], 1);
  EXPECT_EQ(b[28], 2);
  EXPECT_EQ(dbf_test::U32At(b, 32), 12u);
  EXPECT_EQ(dbf_test::U32At(b, 544), 6u);
  EXPECT_EQ(CString(b, 548), "INDEX01");
  EXPECT_EQ(dbf_test::U32At(b, 576), 10u);
  EXPECT_EQ(CString(b, 580), "INDEX02");
  for (std::uint32_t root : {4u, 8u}) {
    // Roots are at blocks 4 and 8 of 512 bytes, and each empty root spans 1024 bytes of zeros.
    for (std::size_t i = root * 512; i < root * 512 + 1024; ++i) ASSERT_EQ(b[i], 0) << i;
  }
  // INDEX01's tag header is at block 6, between the two roots, as its expression at h + 24 shows.
  const std::size_t h = 6 * 512;
  // Holds 4, the block of INDEX01's root checked above.
  EXPECT_EQ(dbf_test::U32At(b, h), 4u);
  EXPECT_EQ(b[h + 8], 0x10);
  EXPECT_EQ(b[h + 9], 'C');
  // 88 is the key length of UPPER(o_a_id + o_name_1): 38 plus 50 characters.
  // KeyLengthOutOfRangeIsReported corrupts this same offset.
  EXPECT_EQ(dbf_test::U16At(b, h + 12), 88);
  EXPECT_EQ(dbf_test::U16At(b, h + 14), 11);
  EXPECT_EQ(dbf_test::U16At(b, h + 18), 92);
  EXPECT_EQ(CString(b, h + 24), "UPPER(o_a_id + o_name_1)");
  EXPECT_EQ(b[h + 245], 0);
  // The table says it has a production index.
  EXPECT_EQ(ReadBytes(t.path())[28], 1);
}

TEST(ProductionIndexTest, OnlyRealDifferencesRebuild) {
  OrgTable t;
  t.Open(OrganizationTags(), engine::ciVerifyHeader);
  t.Append(BookId(1), "Delta");
  t.Close();
  std::vector<std::string> lower = {"index01,f,f,upper(O_A_ID + O_NAME_1)", "",
                                    "Index02,F,F,UPPER(o_a_id + o_grid_pl)", ""};
  // Tag names, flags and field names differ only in case, so the definitions count as equal and
  // builds stays 1.
  t.Open(lower, engine::ciVerifyHeader);
  t.Close();
  EXPECT_EQ(t.builds(), 1);
  // One tag with another key expression is a real difference under ciVerifyHeader, so the file is
  // rebuilt and must verify.
  t.Open({"INDEX01,F,F,UPPER(o_name_1)", ""}, engine::ciVerifyHeader);
  EXPECT_EQ(t.builds(), 2);
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
  t.Close();
  // ciNotFound keeps whatever tags the file has; ciAlways rebuilds.
  t.Open(OrganizationTags(), engine::ciNotFound);
  // The file now holds only the one-tag definition, and ciNotFound keeps it as it stands.
  EXPECT_EQ(t.builds(), 2);
  t.Close();
  t.Open(OrganizationTags(), engine::ciAlways);
  EXPECT_EQ(t.builds(), 3);
}

TEST(ProductionIndexTest, MissingOrDamagedIndexIsRebuiltSilently) {
  OrgTable t;
  t.Open();
  t.Append(BookId(1), "Zeta");
  t.Append(BookId(1), "Alpha");
  t.Close();
  std::filesystem::remove(t.index_path());
  // With the file gone even ciVerifyHeader builds, and the walk follows names: Alpha (record 2)
  // before Zeta (record 1).
  t.Open(OrganizationTags(), engine::ciVerifyHeader);
  EXPECT_EQ(t.builds(), 2);
  EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{2, 1}));
  t.Close();

  // Another version (223), a wrong node size and a root outside the file
  // (222): rebuilt.
  for (std::size_t at : {std::size_t{0}, std::size_t{22}, std::size_t{6 * 512 + 1}}) {
    // Each pass damages one byte, opens in the default mode and expects exactly one more build
    // with the same walk.
    std::vector<std::uint8_t> b = ReadBytes(t.index_path());
    b[at] = 0x7F;
    dbf_test::WriteBytes(t.index_path(), b);
    int builds = t.builds();
    t.Open();
    EXPECT_EQ(t.builds(), builds + 1) << at;
    EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{2, 1}));
    t.Close();
  }
  // With ciNever the damage is reported.
  std::vector<std::uint8_t> b = ReadBytes(t.index_path());
  // ciNever must not rebuild, so the bad byte comes out of Open as error 223.
  b[0] = 3;
  dbf_test::WriteBytes(t.index_path(), b);
  try {
    t.Open({}, engine::ciNever);
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 223);
  }
}

TEST(ProductionIndexTest, KeyLengthOutOfRangeIsReported) {
  OrgTable t;
  t.Open();
  t.Close();
  std::vector<std::uint8_t> b = ReadBytes(t.index_path());
  // 101 at INDEX01's key-length offset is one past the largest allowed; the default open must
  // report it with the index path instead of rebuilding.
  b[6 * 512 + 12] = 101;
  dbf_test::WriteBytes(t.index_path(), b);
  try {
    t.Open();
    FAIL() << "opened";
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 266);
    EXPECT_EQ(e.detail(), "Incorrect key length: Must be 1 to 100. " + t.index_path());
  }
}

// An exclusive table without flushing lets changed nodes wait in the cache;
// meanwhile the file is marked, so a copy taken then (as after a crash) is
// rebuilt instead of trusted.
TEST(ProductionIndexTest, DeferredNodesReachTheFileAtClose) {
  OrgTable t;
  t.engine().settings().flush_index_on_write = false;
  t.Open();
  for (int i = 0; i < 200; ++i) t.Append(BookId(i % 3), "Name" + std::to_string(i * 37 % 101));
  // While changed nodes wait in the cache, byte 27 of the header is 1, and the copy taken now
  // keeps that mark.
  EXPECT_EQ(ReadBytes(t.index_path())[27], 1);
  std::filesystem::copy_file(t.index_path(), t.dir().File("copy.mdx"));
  t.Close();
  // Close writes the cached nodes and clears the mark, so the next open trusts the file and builds
  // stays 1.
  EXPECT_EQ(ReadBytes(t.index_path())[27], 0);
  t.Open();
  EXPECT_EQ(t.builds(), 1);
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
  t.Close();
  std::filesystem::copy_file(t.dir().File("copy.mdx"), t.index_path(),
                             std::filesystem::copy_options::overwrite_existing);
  t.Open();
  // The copy still carries the mark, so opening it rebuilds, and the rebuilt tag lists all 200
  // records.
  EXPECT_EQ(t.builds(), 2);
  EXPECT_EQ(t.Walk().size(), 200u);
}

// Damage found while the table is in use is an engine error (222, or 254
// for an append), never a crash or a walk without end.
TEST(ProductionIndexTest, DamageInUseIsAnError) {
  struct Damage {
    const char* what;
    std::size_t offset;  // in INDEX01's single leaf, block 4
    std::uint32_t value;
  } damages[] = {
      {"count beyond capacity", 4 * 512, 60},
      {"record outside the table", 4 * 512 + 8, 5000},
  };
  for (const Damage& d : damages) {
    OrgTable t;
    t.Open();
    for (int i = 0; i < 5; ++i) t.Append(BookId(1), "N" + std::to_string(i));
    t.Close();
    std::vector<std::uint8_t> b = ReadBytes(t.index_path());
    // Only a leaf is changed and the headers stay valid, so open accepts the file; the damage
    // shows only when the leaf is read.
    dbf_test::PutU32(b, d.offset, d.value);
    dbf_test::WriteBytes(t.index_path(), b);
    t.Open();  // the headers are sound: no rebuild
    auto error_of = [&](auto&& body) {
      try {
        body();
      } catch (const engine::EngineError& e) {
        return e.number();
      }
      return 0;
    };
    // Walking and seeking both read the damaged leaf and must throw 222, not loop or crash.
    EXPECT_EQ(error_of([&] { t.Walk(); }), 222) << d.what;
    EXPECT_EQ(error_of([&] { engine::Find(t.area(), BookId(1)); }), 222) << d.what;
    EXPECT_FALSE(engine::CheckProductionIndex(t.area()).empty()) << d.what;
    // The append is checked only for the count beyond capacity.
    if (d.value == 60) {
      // The failed append takes its record back and rebuilds the damaged
      // tag from the table.
      const std::uint32_t count = t.area().RecCount();
      EXPECT_EQ(error_of([&] { t.Append(BookId(1), "X"); }), 254) << d.what;
      EXPECT_EQ(t.area().RecCount(), count);
      EXPECT_TRUE(engine::CheckProductionIndex(t.area()).empty()) << d.what;
    }
  }
}

// A rebuild needs the table to itself when its index is in use elsewhere.
TEST(ProductionIndexTest, MakeIndexWhileAnotherUserHasTheTable) {
  OrgTable t;
  t.Open();
  t.Append(BookId(1), "Anna");
  t.Close();
  engine::Engine other;
  // Each engine has its own work area: other holds the table shared with the index open, and t
  // reopens it shared, so MakeIndex cannot get the table to itself.
  other.USE(t.path());
  engine::SetIndexTo(other.CurrentArea(), t.index_path());
  t.engine().USE(t.path());
  try {
    engine::MakeIndex(t.area(), t.index_path(), engine::ParseIndexList(OrganizationTags()));
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 225);
    EXPECT_EQ(e.detail(), t.path() + " MakeIndex(" + t.index_path());
  }
  // Still open shared, and the other user's index is untouched.
  EXPECT_TRUE(t.area().IsOpen());
  EXPECT_FALSE(t.area().exclusive());
  EXPECT_TRUE(engine::Find(other.CurrentArea(), BookId(1)));
}

TEST(ProductionIndexTest, CanMakeFalseLeavesTheTableWithoutIndex) {
  OrgTable t;
  // The before-build callback answers no, so no .mdx is created and the table's byte 28 stays 0.
  t.set_allow_build(false);
  t.Open();
  EXPECT_EQ(engine::ProductionIndex::Of(t.area()), nullptr);
  t.Close();
  EXPECT_FALSE(std::filesystem::exists(t.index_path()));
  EXPECT_EQ(ReadBytes(t.path())[28], 0);
}

TEST(ProductionIndexTest, NoRebuildWhileOpenElsewhereAndProgressText) {
  OrgTable t;
  t.Open();
  t.Close();
  t.engine().USE(t.path() + " EXCLUSIVE");
  std::vector<std::string> list = OrganizationTags();
  std::vector<std::string> shown;
  int builds = 0;
  engine::IndexOpenRequest request;
  request.create_index = engine::ciAlways;
  request.index_list = &list;
  // open_elsewhere returning true stops even ciAlways from building, so the callback never runs.
  request.open_elsewhere = [] { return true; };
  request.on_before_make_index = [&](const std::string&, bool&) { ++builds; };
  request.begin_progress = [&](const std::string& text) { shown.push_back(text); };
  engine::OpenIndexWithTable(t.area(), request);
  EXPECT_EQ(builds, 0);
  t.Close();
  t.engine().USE(t.path() + " EXCLUSIVE");
  // Without that hook ciAlways builds once, and the progress text names the index file.
  request.open_elsewhere = nullptr;
  engine::OpenIndexWithTable(t.area(), request);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"Indexing " + t.index_path() + "..."});
  // With show_progress off the progress callback gets nothing, so shown keeps its single entry.
  request.show_progress = false;
  engine::OpenIndexWithTable(t.area(), request);
  EXPECT_EQ(shown.size(), 1u);
}

// Three books; the names of book 2 come in a scrambled order.
class SeekTest : public ::testing::Test {
 protected:
  // Keys are UPPER(book + name), so INDEX01 order is book 1 AARTS (2), book 2 BAKKER (3), JANSEN
  // (5), MULDER (1), then book 3 AARTS (4).
  void SetUp() override {
    t_.Open();
    t_.Append(BookId(2), "Mulder");
    t_.Append(BookId(1), "Aarts");
    t_.Append(BookId(2), "bakker");
    t_.Append(BookId(3), "Aarts");
    t_.Append(BookId(2), "Jansen");
  }
  OrgTable t_;
};

TEST_F(SeekTest, FindOfAnIdentifierLandsOnTheLowestNameOfThatBook) {
  // A partial key matches as a prefix; bakker is uppercased in its key, so it sorts before JANSEN.
  EXPECT_TRUE(engine::Find(t_.area(), BookId(2)));
  EXPECT_EQ(t_.Name(), "bakker");
  t_.engine().SKIP();
  EXPECT_EQ(t_.Name(), "Jansen");
}

TEST_F(SeekTest, FailedFindGoesToEndOfFile) {
  EXPECT_FALSE(engine::Find(t_.area(), BookId(4)));
  EXPECT_TRUE(t_.engine().dEOF());
  EXPECT_FALSE(engine::FindExact(t_.area(), BookId(2)));  // the whole key differs
  EXPECT_TRUE(t_.engine().dEOF());
  // Back from the end: the last record in the order.
  t_.engine().SKIP(-1);
  // Record 4, book 3 Aarts, is last in INDEX01 order, so one step back from the end lands on it.
  EXPECT_EQ(t_.engine().RecNo(), 4u);
}

TEST_F(SeekTest, FindNearStaysOnTheNextGreaterKey) {
  OrgTable t;
  t.Open();
  t.Append(BookId(5), "Carla");
  t.Append(BookId(5), "Anna");
  // BOOK5 + "B" is absent: FindNear returns false yet stays on the next greater key, CARLA, not at
  // the end; "C" is a prefix of CARLA and returns true.
  EXPECT_FALSE(engine::FindNear(t.area(), BookId(5) + "B"));
  EXPECT_FALSE(t.engine().dEOF());
  EXPECT_EQ(t.Name(), "Carla");
  EXPECT_TRUE(engine::FindNear(t.area(), BookId(5) + "C"));
  EXPECT_EQ(t.Name(), "Carla");
  EXPECT_TRUE(engine::FindExact(t.area(), BookId(5) + "ANNA"));
  EXPECT_EQ(t.Name(), "Anna");
  // No key lies at or after book 6, so FindNear ends at the end of file.
  EXPECT_FALSE(engine::FindNear(t.area(), BookId(6)));
  EXPECT_TRUE(t.engine().dEOF());
}

TEST_F(SeekTest, FindSkipsHiddenDeletedRecords) {
  ASSERT_TRUE(engine::Find(t_.area(), BookId(2)));
  // Find left the table on record 3, bakker.
  t_.engine().DeleteRec();  // bakker
  t_.engine().SetIgnoreDel(true);
  // The seek steps over bakker to Jansen, whose key does not begin so.
  EXPECT_FALSE(engine::Find(t_.area(), BookId(2) + "B"));
  EXPECT_TRUE(t_.engine().dEOF());
  EXPECT_FALSE(engine::FindNear(t_.area(), BookId(2) + "B"));
  EXPECT_EQ(t_.Name(), "Jansen");
  t_.engine().SetIgnoreDel(false);
  // With deleted records shown again, the prefix B matches BAKKER.
  EXPECT_TRUE(engine::Find(t_.area(), BookId(2) + "B"));
  EXPECT_EQ(t_.Name(), "bakker");
}

TEST_F(SeekTest, OrderSelection) {
  EXPECT_EQ(t_.Walk(), (std::vector<std::uint32_t>{2, 3, 5, 1, 4}));
  EXPECT_EQ(t_.WalkBack(), (std::vector<std::uint32_t>{4, 1, 5, 3, 2}));
  // An empty tag name selects natural order 0, where Find is refused with error 254.
  engine::SetOrderToTag(t_.area(), "");
  EXPECT_EQ(engine::CurrentOrder(t_.area()), 0);
  EXPECT_EQ(t_.Walk(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  try {
    engine::Find(t_.area(), "X");
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 254);
    EXPECT_EQ(e.detail(), "Cannot use Find() with index order 0 (natural order) [Find]");
  }
  t_.engine().GO(3);
  // The tag name is matched after trimming and regardless of case.
  engine::SetOrderToTag(t_.area(), "  index02   ");
  EXPECT_EQ(engine::CurrentOrder(t_.area()), 2);
  EXPECT_EQ(t_.engine().RecNo(), 3u);  // the table stays on its record
  try {
    // A prefix of a tag name is not accepted, and the failed call keeps order 2.
    engine::SetOrderToTag(t_.area(), "INDEX0");
    FAIL();
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 220);
    EXPECT_EQ(e.detail(), "Invalid Index Order Specified: SET_ORDER_TO. [SetOrderToTag(INDEX0)] (DBF=" +
                              t_.path() + ")");
  }
  EXPECT_EQ(engine::CurrentOrder(t_.area()), 2);
}

TEST_F(SeekTest, KeysFollowChangedRecordsButNotDeletion) {
  // Mulder is record 1; renamed Adams it moves to the front of book 2, giving 2, 1, 3, 5, 4.
  ASSERT_TRUE(engine::FindExact(t_.area(), BookId(2) + "MULDER"));
  t_.engine().PutField("o_name_1", "Adams");
  t_.engine().ReplaceRec();
  EXPECT_EQ(t_.Walk(), (std::vector<std::uint32_t>{2, 1, 3, 5, 4}));
  t_.engine().GO(3);
  // Delete and recall of 3, then delete of 5, leave all keys in place; only hiding deleted records
  // drops 5 from the walk.
  t_.engine().DeleteRec();
  t_.engine().RecallRec();
  t_.engine().GO(5);
  t_.engine().DeleteRec();
  EXPECT_EQ(t_.Walk(), (std::vector<std::uint32_t>{2, 1, 3, 5, 4}));
  t_.engine().SetIgnoreDel(true);
  EXPECT_EQ(t_.Walk(), (std::vector<std::uint32_t>{2, 1, 3, 4}));
  EXPECT_EQ(engine::CheckProductionIndex(t_.area()), std::vector<std::string>{});
}

TEST(ProductionIndexTest, DescendingUniqueAndForTags) {
  OrgTable t;
  // DOWN sorts UPPER(o_name_1) descending, UNIQ keeps one record per place, and SOME holds only
  // records whose place is 'X'.
  t.Open({"DOWN,T,F,UPPER(o_name_1)", "", "UNIQ,F,T,o_grid_pl", "",
          "SOME,F,F,o_name_1", "o_grid_pl = 'X'"});
  const char* names[] = {"b", "D", "a", "C", "a"};
  const char* places[] = {"X", "Y", "X", "Y", "Z"};
  for (int i = 0; i < 5; ++i) t.Append(BookId(1), names[i], places[i]);
  // Descending: D (2), C (4), B (1), then the two A keys, records 3 and 5.
  EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{2, 4, 1, 3, 5}));
  EXPECT_TRUE(engine::Find(t.area(), "C"));
  EXPECT_EQ(t.engine().RecNo(), 4u);
  EXPECT_FALSE(engine::FindNear(t.area(), "BB"));
  EXPECT_EQ(t.engine().RecNo(), 1u);  // "B" follows "BB" going down
  engine::SetOrderToTag(t.area(), "UNIQ");
  // One record per place, the first of each: X from 1, Y from 2, Z from 5.
  EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{1, 2, 5}));
  engine::SetOrderToTag(t.area(), "SOME");
  // SOME keeps places 'X', records 1 (b) and 3 (a), and its key is not uppercased.
  EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{3, 1}));
  t.engine().GO(2);
  t.engine().PutField("o_grid_pl", "X");
  t.engine().ReplaceRec();
  // Record 2 now passes the FOR condition and is added; "D" is an uppercase byte, so it sorts
  // before "a" and "b".
  EXPECT_EQ(t.Walk(), (std::vector<std::uint32_t>{2, 3, 1}));
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
  t.Close();
  // Read back as the two-line form.
  t.engine().USE(t.path() + " EXCLUSIVE");
  // Reopened with SetIndexTo, the definitions must come back as the same two-line text they were
  // given.
  engine::SetIndexTo(t.area(), t.index_path());
  auto* index = engine::ProductionIndex::Of(t.area());
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(engine::FormatIndexList(index->file().Definitions()),
            (std::vector<std::string>{"DOWN,T,F,UPPER(o_name_1)", "", "UNIQ,F,T,o_grid_pl", "",
                                      "SOME,F,F,o_name_1", "o_grid_pl = 'X'"}));
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
}

TEST(ProductionIndexTest, BuildErrorsNameTheirCause) {
  struct Case {
    std::vector<std::string> tags;
    int number;
    std::string detail_start;
  } cases[] = {
      {{"BAD,F,F,o_name_1", "o_name_1"}, 351, "Invalid FOR expression for BAD [AddIndexTag()]"},
      {{"BAD,F,F,o_name_1", "o_name_1 = "}, 351, "Invalid FOR expression for BAD [AddIndexTag()]"},
      {{"BAD,F,F," + std::string(221, 'X'), ""}, 300, "Expression length exceeds 100 bytes [AddIndexTag()]"},
      {{"BAD,F,F,o_name_1 = 'A'", ""}, 254, "Wrong parser return type [AddIndexTag()]"},
      {{"BAD,F,F,o_name_1 + o_grid_pl + o_id", ""}, 266,
       "Incorrect key length: Must be 1 to 100. [AddIndexTag()]"},
      {{"BAD,F,F,nofield", ""}, 351, "Error in expression"},
  };
  // Each case opens a fresh table with one bad tag. For instance, o_name_1 + o_grid_pl + o_id is
  // 50 + 40 + 38 = 128 bytes, above 100, so error 266.
  for (const Case& c : cases) {
    OrgTable t;
    try {
      t.Open(c.tags);
      FAIL() << c.detail_start;
    } catch (const engine::EngineError& e) {
      EXPECT_EQ(e.number(), c.number) << c.detail_start;
      EXPECT_EQ(e.detail().rfind(c.detail_start, 0), 0u) << e.detail();
      EXPECT_NE(e.detail().find(" [AddIndexTag()]"), std::string::npos) << e.detail();
    }
  }
}

// The table gets 30 records, with record 7 deleted, before any index exists.
TEST(ProductionIndexTest, BuildIncludesDeletedRecordsAndKeepsThePosition) {
  OrgTable t;
  t.Create();
  t.engine().USE(t.path() + " EXCLUSIVE");
  for (int i = 0; i < 30; ++i) t.Append(BookId(i % 3), "N" + std::to_string(100 - i));
  t.engine().GO(7);
  t.engine().DeleteRec();
  std::vector<std::string> list = OrganizationTags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  engine::OpenIndexWithTable(t.area(), request);
  // The build takes deleted records too (30 keys) and leaves the table on record 7.
  EXPECT_EQ(t.engine().RecNo(), 7u);
  EXPECT_EQ(t.Walk().size(), 30u);
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
  // A rebuild of the filled table must verify as well.
  engine::Reindex(t.area());
  EXPECT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{});
}

// Thousands of appends and changes with 88-byte keys (11 to a node): splits
// at every level, checked after every batch with the full check and against
// a sorted list of (key, record number).
TEST(ProductionIndexTest, RandomAppendsAndChangesKeepEveryTagSound) {
  OrgTable t;
  t.engine().settings().flush_on_write = false;
  t.engine().settings().flush_index_on_write = false;
  t.Open();
  std::mt19937 rng(99);
  // model[r - 1] mirrors record r, so the expected INDEX01 list can be rebuilt from it.
  std::vector<std::pair<std::string, std::string>> model;  // (book, name) per record
  auto random_name = [&] { return "N" + std::to_string(rng() % 250); };
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  for (int batch = 0; batch < 8; ++batch) {
    for (int op = 0; op < 300; ++op) {
      // About two thirds of the steps append and the rest rename a random existing record; the
      // first step always appends.
      if (model.empty() || rng() % 3 != 0) {
        model.emplace_back(BookId(static_cast<int>(rng() % 4)), random_name());
        t.Append(model.back().first, model.back().second);
      } else {
        std::uint32_t r = 1 + rng() % model.size();
        t.engine().GO(r);
        model[r - 1].second = random_name();
        t.engine().PutField("o_name_1", model[r - 1].second);
        t.engine().ReplaceRec();
      }
    }
    ASSERT_EQ(engine::CheckProductionIndex(t.area()), std::vector<std::string>{}) << batch;
    // INDEX01 holds exactly the sorted (key, record number) list.
    std::vector<std::pair<std::string, std::uint32_t>> expected;
    for (std::uint32_t r = 1; r <= model.size(); ++r) {
      std::string name = model[r - 1].second;
      // The name field is 50 characters padded with spaces, so the key is book (38) plus padded
      // name (50) = 88 bytes, uppercased as UPPER() does.
      name.resize(50, ' ');
      expected.emplace_back(upper(model[r - 1].first + name), r);
    }
    // Sorting the pairs orders equal keys by record number, the order the tree must keep.
    std::sort(expected.begin(), expected.end());
    auto* index = engine::ProductionIndex::Of(t.area());
    engine::TreeCursor cursor(*index->tag(0).tree);
    std::size_t i = 0;
    for (bool ok = cursor.First(); ok; ok = cursor.Next(), ++i) {
      ASSERT_LT(i, expected.size());
      ASSERT_EQ(std::string(reinterpret_cast<const char*>(cursor.key()), 88), expected[i].first);
      ASSERT_EQ(cursor.recno(), expected[i].second);
    }
    ASSERT_EQ(i, expected.size());
  }
  engine::TreePath path;
  engine::ProductionIndex::Of(t.area())->tag(0).tree->DescendToEdge(path, true);
  // At least four entries on the path down to one edge show that the tree has grown well past a
  // single leaf.
  EXPECT_GE(path.size(), 4u);
}

}  // namespace
