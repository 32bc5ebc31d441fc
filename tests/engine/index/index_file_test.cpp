// The file layer: the header and tag headers as written, reopening, damaged
// headers, and the reference files of another dBASE IV writer read back key
// by key.

#include "engine/index/index_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_calendar.h"
#include "engine/index/tree_checker.h"
#include "engine/index/tree_cursor.h"

namespace engine {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::unique_ptr<IndexFile> OpenBytes(std::vector<std::uint8_t> bytes) {
  return IndexFile::Open(std::make_unique<MemoryIndexIo>(std::move(bytes)), "X.MDX");
}

int OpenError(std::vector<std::uint8_t> bytes) {
  try {
    OpenBytes(std::move(bytes));
  } catch (const EngineError& e) {
    return e.number();
  }
  return 0;
}

// An index with tags A (empty) and B (three keys) built in memory.
std::vector<std::uint8_t> SampleIndex() {
  auto io = std::make_unique<MemoryIndexIo>();
  MemoryIndexIo* raw = io.get();
  auto file = IndexFile::Create(std::move(io), "T.MDX", "TABLE",
                                IndexDate{2024, 5, 17});
  TagDefinition a{"a", false, false, "NAME", ""};
  NodeLayout layout = NodeLayout::ForKeyLength(10);
  auto order = KeyOrder::Make(KeyType::kCharacter, 10, false).value();
  BulkTreeBuilder empty(layout, order, false);
  file->AddTag(a, KeyType::kCharacter, 10, empty, false);
  TagDefinition b{"B", true, true, "UPPER(NAME)", "AGE > 3"};
  auto down = KeyOrder::Make(KeyType::kCharacter, 10, true).value();
  BulkTreeBuilder three(layout, down, true);
  for (std::uint32_t r = 1; r <= 3; ++r) {
    std::string key = "KEY" + std::to_string(r) + "      ";
    three.Add(reinterpret_cast<const std::uint8_t*>(key.data()), r);
  }
  file->AddTag(b, KeyType::kCharacter, 10, three, true);
  return raw->bytes();
}

TEST(IndexFileTest, HeaderSlotsAndTagHeadersAsWritten) {
  std::vector<std::uint8_t> b = SampleIndex();
  // Header, then per tag its nodes (one leaf each) and its header.
  ASSERT_EQ(b.size(), 2048u + 2 * (1024 + 1024));
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 124);  // 2024 - 1900
  EXPECT_EQ(b[2], 5);
  EXPECT_EQ(b[3], 17);
  EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 9), "TABLE");
  EXPECT_EQ(LoadU16(&b[20]), 2);
  EXPECT_EQ(LoadU16(&b[22]), 1024);
  EXPECT_EQ(b[24], 1);
  EXPECT_EQ(b[25], 48);
  EXPECT_EQ(b[26], 32);
  EXPECT_EQ(b[28], 2);
  EXPECT_EQ(LoadU32(&b[32]), b.size() / 512);  // blocks in use
  EXPECT_EQ(b[44], 124);
  for (int i = 512; i < 544; ++i) EXPECT_EQ(b[i], 0) << i;
  // Slot 0 at 544: tag A, header at block 6 (after its root at block 4).
  EXPECT_EQ(LoadU32(&b[544]), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[548])), "A");
  EXPECT_EQ(b[544 + 19], 2);
  EXPECT_EQ(b[544 + 20], 'C');
  EXPECT_EQ(LoadU32(&b[576]), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[580])), "B");
  for (int i = 608; i < 2048; ++i) ASSERT_EQ(b[i], 0) << i;

  // Tag header of B at block 10.
  const std::uint8_t* h = &b[10 * 512];
  EXPECT_EQ(LoadU32(h), 8u);  // root
  EXPECT_EQ(h[8], 0x10 | 0x08 | 0x40);
  EXPECT_EQ(h[9], 'C');
  EXPECT_EQ(LoadU16(h + 12), 10);
  EXPECT_EQ(LoadU16(h + 14), 1012 / 16);
  EXPECT_EQ(LoadU16(h + 16), 0);
  EXPECT_EQ(LoadU16(h + 18), 16);
  EXPECT_EQ(h[23], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 24)), "UPPER(NAME)");
  EXPECT_EQ(h[245], 1);
  EXPECT_EQ(h[246], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 762)), "AGE > 3");
  // Its leaf: three keys in descending order, then a zero pointer.
  const std::uint8_t* leaf = &b[8 * 512];
  EXPECT_EQ(LoadU32(leaf), 3u);
  EXPECT_EQ(LoadU32(leaf + 8), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(leaf + 12), 4), "KEY3");
  EXPECT_EQ(LoadU32(leaf + 8 + 3 * 16), 0u);
}

TEST(IndexFileTest, ReopensWithItsDefinitions) {
  auto file = OpenBytes(SampleIndex());
  ASSERT_EQ(file->tag_count(), 2);
  EXPECT_EQ(FormatIndexList(file->Definitions()),
            (std::vector<std::string>{"A,F,F,NAME", "", "B,T,T,UPPER(NAME)",
                                      "AGE > 3"}));
  EXPECT_EQ(file->FindTag("B"), 1);
  EXPECT_EQ(file->FindTag("b"), -1);
}

TEST(IndexFileTest, DamagedHeadersAreRefused) {
  std::vector<std::uint8_t> good = SampleIndex();
  EXPECT_EQ(OpenError(good), 0);
  EXPECT_EQ(OpenError(std::vector<std::uint8_t>(good.begin(), good.begin() + 3000)), 222);
  auto damage = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b[at] = value;
    return OpenError(b);
  };
  EXPECT_EQ(damage(0, 3), 223);           // another version
  EXPECT_EQ(damage(28, 60), 222);         // more tags than slots
  EXPECT_EQ(damage(544, 200), 222);       // tag header outside the file
  EXPECT_EQ(damage(6 * 512 + 12, 0), 266);     // key length 0
  EXPECT_EQ(damage(6 * 512 + 12, 101), 266);   // key length 101
  EXPECT_EQ(damage(6 * 512 + 9, 'X'), 222);    // key type
  EXPECT_EQ(damage(6 * 512 + 18, 4), 222);     // item shorter than the key
  EXPECT_EQ(damage(6 * 512 + 1, 9), 222);      // root outside the file
}

// --- Free nodes: a replaced tree's nodes go on the header's chain
// (offset 36 its first node, 40 its length) and new nodes come from it.

struct FreeChainFixture {
  FreeChainFixture() {
    auto owned = std::make_unique<MemoryIndexIo>();
    io = owned.get();
    file = IndexFile::Create(std::move(owned), "T.MDX", "TABLE", IndexDate{2024, 5, 17});
    BulkTreeBuilder keys = Build(500);
    file->AddTag(TagDefinition{"K", false, false, "NAME", ""}, KeyType::kCharacter, 10, keys,
                 false);
    BulkTreeBuilder three = Build(3);
    file->AddTag(TagDefinition{"B", false, false, "NAME", ""}, KeyType::kCharacter, 10, three,
                 false);
  }
  static std::string Key(std::uint32_t r) {
    char text[16];
    std::snprintf(text, sizeof text, "K%09u", (r * 7919u) % 100003u);
    return text;
  }
  BulkTreeBuilder Build(std::uint32_t count) const {
    BulkTreeBuilder builder(layout, order, false);
    for (std::uint32_t r = 1; r <= count; ++r) {
      builder.Add(reinterpret_cast<const std::uint8_t*>(Key(r).data()), r);
    }
    return builder;
  }
  std::uint32_t HeaderU32(std::size_t at) const { return LoadU32(&io->bytes()[at]); }
  // The chain as the file holds it; every node on it must be empty.
  std::vector<std::uint32_t> Chain() const {
    std::vector<std::uint32_t> blocks;
    for (std::uint32_t b = HeaderU32(36); b != 0 && blocks.size() <= HeaderU32(40);
         b = LoadU32(&io->bytes()[b * 512 + 4])) {
      EXPECT_EQ(LoadU32(&io->bytes()[b * 512]), 0u) << b;
      blocks.push_back(b);
    }
    return blocks;
  }
  void ExpectSound(std::uint32_t records_in_k) {
    for (int t = 0; t < 2; ++t) {
      IndexTag& tag = file->tag(t);
      std::uint32_t count = t == 0 ? records_in_k : 3;
      TreeChecker checker(file->store(), tag.layout, tag.order());
      checker.CheckStructure(tag.tree->root(), count);
      checker.CheckContents(count, false, [&](std::uint32_t r) { return Key(r); });
      EXPECT_EQ(checker.problems(), std::vector<std::string>{}) << tag.name;
      // No node of a tree is on the chain.
      for (std::uint32_t b : Chain()) {
        EXPECT_NE(b, tag.tree->root());
        EXPECT_NE(b, tag.header_block);
      }
    }
  }

  NodeLayout layout = NodeLayout::ForKeyLength(10);
  KeyOrder order = KeyOrder::Make(KeyType::kCharacter, 10, false).value();
  MemoryIndexIo* io = nullptr;
  std::unique_ptr<IndexFile> file;
};

TEST(IndexFileTest, ReplacedTreesAreReusedAndTheFileDoesNotGrow) {
  FreeChainFixture f;
  const std::uint64_t built = f.io->Size();
  EXPECT_EQ(f.HeaderU32(36), 0u);
  EXPECT_EQ(f.HeaderU32(40), 0u);
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(round);
    BulkTreeBuilder again = f.Build(500);
    f.file->ReplaceTree(0, again);
    // The tree of 500 keys takes 9 nodes: at most once more than built.
    EXPECT_LE(f.io->Size(), built + 9 * 1024);
    EXPECT_EQ(f.HeaderU32(32) * 512ull, f.io->Size());  // blocks in use
    EXPECT_EQ(f.Chain().size(), f.HeaderU32(40));
    ASSERT_NO_FATAL_FAILURE(f.ExpectSound(500));
  }
  // Reopened from the bytes, it reads the same.
  f.file = IndexFile::Open(std::make_unique<MemoryIndexIo>(f.io->bytes()), "T.MDX");
  EXPECT_EQ(f.file->tag_count(), 2);
}

TEST(IndexFileTest, SplitsTakeNodesOffTheChainBeforeTheFileGrows) {
  FreeChainFixture f;
  BulkTreeBuilder again = f.Build(500);
  f.file->ReplaceTree(0, again);  // the first tree's 9 nodes are free now
  std::vector<std::uint32_t> chain = f.Chain();
  ASSERT_EQ(chain.size(), 9u);
  const std::uint64_t size = f.io->Size();
  // Full leaves split at once: each split takes the chain's first node.
  std::uint32_t r = 500;
  while (f.HeaderU32(40) > 6) {
    ++r;
    f.file->tag(0).tree->Insert(reinterpret_cast<const std::uint8_t*>(f.Key(r).data()), r);
  }
  EXPECT_EQ(f.io->Size(), size);
  EXPECT_EQ(f.HeaderU32(36), chain[3]);
  ASSERT_NO_FATAL_FAILURE(f.ExpectSound(r));
}

TEST(IndexFileTest, AChainThatLeadsIntoATreeIsDroppedNotUsed) {
  FreeChainFixture f;
  // The header offers tag B's leaf, which holds keys.
  std::vector<std::uint8_t> bytes = f.io->bytes();
  StoreU32(&bytes[36], f.file->tag(1).tree->root());
  StoreU32(&bytes[40], 5);
  auto owned = std::make_unique<MemoryIndexIo>(bytes);
  f.io = owned.get();
  f.file = IndexFile::Open(std::move(owned), "T.MDX");
  const std::uint64_t size = f.io->Size();
  for (std::uint32_t r = 501; r <= 600; ++r) {
    f.file->tag(0).tree->Insert(reinterpret_cast<const std::uint8_t*>(f.Key(r).data()), r);
  }
  EXPECT_GT(f.io->Size(), size);  // new nodes at the end
  EXPECT_EQ(f.HeaderU32(36), 0u);
  EXPECT_EQ(f.HeaderU32(40), 0u);
  ASSERT_NO_FATAL_FAILURE(f.ExpectSound(600));
}

// --- The reference tables of another dBASE IV writer.

struct Reference {
  std::string name;
  std::string city;
  double amount;
  ExprCalendarDate born;
};

Reference ReferenceRecord(std::uint32_t i) {
  static const char* cities[] = {"Tampa", "Dallas", "Paris", "Zurich", "oslo"};
  char name[16];
  std::snprintf(name, sizeof name, "name %06u", (i * 7919u) % 1000003u);
  return Reference{name, cities[i % 5], static_cast<double>((i * 37) % 10000) / 4,
                   ExprCalendarDate{1950 + static_cast<int>(i % 50),
                                    1 + static_cast<int>(i % 12),
                                    1 + static_cast<int>(i % 28)}};
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return ascii::ToUpper(text);
}

std::optional<std::string> ReferenceKey(const std::string& tag, std::uint32_t i) {
  Reference r = ReferenceRecord(i);
  if (tag == "UNAME") return Padded(r.name, 30);
  if (tag == "CITYNAME") return Padded(Padded(r.city, 20) + r.name, 50);
  std::string key(tag == "AMOUNT" ? 12 : 8, '\0');
  auto* bytes = reinterpret_cast<std::uint8_t*>(key.data());
  if (tag == "AMOUNT") {
    EncodeNumericKey(r.amount, bytes);
  } else {
    EncodeDoubleKey(DayNumberOf(r.born), bytes);
  }
  return key;
}

class ReferenceIndexTest : public ::testing::TestWithParam<std::pair<const char*, std::uint32_t>> {};

TEST_P(ReferenceIndexTest, EveryTagHoldsEveryRecordInOrder) {
  auto [folder, records] = GetParam();
  auto file = OpenBytes(ReadBytes(std::string(VELORIN_SOURCE_DIR) +
                                  "/tests/fixtures/peer-mdx/" + folder + "/REF4.MDX"));
  ASSERT_EQ(file->tag_count(), 4);
  const char* names[] = {"UNAME", "CITYNAME", "AMOUNT", "BORN"};
  for (int t = 0; t < 4; ++t) {
    IndexTag& tag = file->tag(t);
    EXPECT_EQ(tag.name, names[t]);
    TreeChecker checker(file->store(), tag.layout, tag.order());
    checker.CheckStructure(tag.tree->root(), records);
    checker.CheckContents(records, false, [&](std::uint32_t r) {
      return ReferenceKey(tag.name, r);
    });
    EXPECT_EQ(checker.problems(), std::vector<std::string>{}) << tag.name;
    EXPECT_EQ(checker.items().size(), records) << tag.name;

    // Seeking each record's key finds that record's item.
    TreeCursor cursor(*tag.tree);
    for (std::uint32_t r = 1; r <= records; r += records / 20 + 1) {
      std::string key = *ReferenceKey(tag.name, r);
      bool exact = false;
      ASSERT_TRUE(cursor.SeekItem(reinterpret_cast<const std::uint8_t*>(key.data()), r, &exact));
      EXPECT_TRUE(exact) << tag.name << " " << r;
      EXPECT_EQ(cursor.recno(), r);
    }
  }
  EXPECT_EQ(FormatIndexList(file->Definitions()),
            (std::vector<std::string>{"UNAME,F,F,UPPER(NAME)", "",
                                      "CITYNAME,F,F,UPPER(CITY+NAME)", "",
                                      "AMOUNT,F,F,AMOUNT", "", "BORN,F,F,BORN", ""}));
}

INSTANTIATE_TEST_SUITE_P(SmallAndMulti, ReferenceIndexTest,
                         ::testing::Values(std::make_pair("small", 20u),
                                           std::make_pair("multi", 1500u)));

}  // namespace
}  // namespace engine
