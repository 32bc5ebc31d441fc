// The tag B-tree against a plain sorted list: random insertions, moves and
// removals that split nodes at every level, the bulk build, seeks, and
// damaged trees.

#include "engine/index/tag_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/index/bulk_builder.h"
#include "engine/index/tree_checker.h"
#include "engine/index/tree_cursor.h"

namespace engine {
namespace {

const std::uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// A tree over an in-memory file: header space, then one empty root leaf.
struct TreeFixture {
  explicit TreeFixture(int key_length, bool descending = false,
                       std::size_t cache = 8)
      : layout(NodeLayout::ForKeyLength(key_length)),
        order(KeyOrder::Make(KeyType::kCharacter, key_length, descending)
                  .value()),
        io(std::vector<std::uint8_t>(kIndexHeaderSize, 0)),
        store(io, cache) {
    NodeBytes empty{};
    NodeView(empty, layout).Reset(0);
    tree = std::make_unique<TagTree>(store, layout, order, store.Append(empty),
                                     layout.capacity);
  }

  std::string Key(const std::string& text) const {
    std::string key = text;
    key.resize(layout.key_length, ' ');
    return key;
  }

  // Sorted (key, recno) as the tree must hold them.
  std::vector<std::pair<std::string, std::uint32_t>> Expected() const {
    std::vector<std::pair<std::string, std::uint32_t>> sorted;
    for (const auto& [recno, key] : model) sorted.emplace_back(key, recno);
    std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
      int c = order.Compare(Bytes(a.first), Bytes(b.first));
      return c != 0 ? c < 0 : a.second < b.second;
    });
    return sorted;
  }

  void Verify() {
    TreeChecker checker(store, layout, order);
    checker.CheckStructure(tree->root(), next_recno);
    checker.CheckContents(next_recno, false, [&](std::uint32_t r) {
      auto it = model.find(r);
      return it == model.end() ? std::nullopt
                               : std::optional<std::string>(it->second);
    });
    ASSERT_EQ(checker.problems(), std::vector<std::string>{});
    auto expected = Expected();
    ASSERT_EQ(checker.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(checker.items()[i].key, expected[i].first) << i;
      ASSERT_EQ(checker.items()[i].recno, expected[i].second) << i;
    }
    // Walking both ways gives the same sequence.
    TreeCursor cursor(*tree);
    std::size_t i = 0;
    for (bool ok = cursor.First(); ok; ok = cursor.Next(), ++i) {
      ASSERT_LT(i, expected.size());
      ASSERT_EQ(cursor.recno(), expected[i].second);
    }
    ASSERT_EQ(i, expected.size());
    for (bool ok = cursor.Last(); ok; ok = cursor.Prior()) {
      ASSERT_GT(i, 0u);
      --i;
      ASSERT_EQ(cursor.recno(), expected[i].second);
    }
    ASSERT_EQ(i, 0u);
  }

  int Depth() {
    TreePath path;
    tree->DescendToEdge(path, true);
    return static_cast<int>(path.size());
  }

  NodeLayout layout;
  KeyOrder order;
  MemoryIndexIo io;
  NodeStore store;
  std::unique_ptr<TagTree> tree;
  std::map<std::uint32_t, std::string> model;  // recno -> key
  std::uint32_t next_recno = 0;
};

// Ascending or descending; nodes written at once, or deferred in a cache so
// small that changed nodes keep leaving it.
class TagTreeRandomTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(TagTreeRandomTest, AppendsMovesAndRemovalsKeepTheTreeSound) {
  // 100-byte keys: 9 per node, so a few thousand items make five levels.
  const auto [descending, deferred] = GetParam();
  TreeFixture f(100, descending);
  f.store.set_defer_writes(deferred);
  std::mt19937 rng(1234);
  // Few distinct keys give long runs of equal keys across nodes.
  auto random_key = [&] {
    std::string text = "K" + std::to_string(rng() % 400);
    return f.Key(text);
  };
  for (int batch = 0; batch < 15; ++batch) {
    for (int op = 0; op < 250; ++op) {
      unsigned what = rng() % 10;
      if (what < 6 || f.model.empty()) {
        std::string key = random_key();
        f.tree->Insert(Bytes(key), ++f.next_recno);
        f.model[f.next_recno] = key;
      } else {
        auto it = f.model.begin();
        std::advance(it, rng() % f.model.size());
        ASSERT_TRUE(f.tree->Remove(Bytes(it->second), it->first));
        if (what < 9) {  // a changed key: the item moves
          std::string key = random_key();
          f.tree->Insert(Bytes(key), it->first);
          it->second = key;
        } else {
          f.model.erase(it);
        }
      }
    }
    ASSERT_NO_FATAL_FAILURE(f.Verify()) << "batch " << batch;
  }
  EXPECT_GE(f.Depth(), 4);
  // What reached the file is the same tree.
  f.store.WriteDeferred();
  EXPECT_FALSE(f.store.has_deferred());
  f.store.Forget();
  ASSERT_NO_FATAL_FAILURE(f.Verify());
  // Empty it again: nodes leave the tree, the root shrinks back.
  while (!f.model.empty()) {
    auto it = f.model.begin();
    ASSERT_TRUE(f.tree->Remove(Bytes(it->second), it->first));
    f.model.erase(it);
    if (f.model.size() % 500 == 0) {
      ASSERT_NO_FATAL_FAILURE(f.Verify());
    }
  }
  EXPECT_EQ(f.Depth(), 1);
  EXPECT_FALSE(f.tree->Remove(Bytes(f.Key("K1")), 1));
}

INSTANTIATE_TEST_SUITE_P(OrderAndWriting, TagTreeRandomTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(TagTreeTest, BulkBuildWritesFullNodesInKeyOrder) {
  for (int count : {0, 1, 9, 10, 91, 2000}) {
    TreeFixture f(100);
    std::mt19937 rng(count);
    BulkTreeBuilder builder(f.layout, f.order, false);
    for (int i = 1; i <= count; ++i) {
      std::string key = f.Key("B" + std::to_string(rng() % 300));
      builder.Add(Bytes(key), static_cast<std::uint32_t>(i));
      f.model[static_cast<std::uint32_t>(i)] = key;
    }
    f.next_recno = static_cast<std::uint32_t>(count);
    std::uint32_t first = f.store.EndBlock();
    std::uint32_t end = 0;
    std::uint32_t root = builder.Write(f.io, first, &end);
    EXPECT_EQ(end * 512ull, f.io.Size());
    EXPECT_EQ(root, end - 2);  // the root is written last
    f.store.Forget();
    f.tree = std::make_unique<TagTree>(f.store, f.layout, f.order, root,
                                       f.layout.capacity);
    ASSERT_NO_FATAL_FAILURE(f.Verify()) << count;
    // Every leaf but the last is full.
    TreePath path;
    f.tree->DescendToEdge(path, true);
    for (int seen = 0; seen + f.layout.capacity < count;
         seen += f.layout.capacity) {
      EXPECT_EQ(LoadU32(path.back().node->data()),
                static_cast<std::uint32_t>(f.layout.capacity));
      path.back().index = f.layout.capacity;
      ASSERT_TRUE(f.tree->SettleForward(path));
    }
    // Appending after a build keeps it sound.
    for (int i = 0; i < 300; ++i) {
      std::string key = f.Key("B" + std::to_string(rng() % 300));
      f.tree->Insert(Bytes(key), ++f.next_recno);
      f.model[f.next_recno] = key;
    }
    ASSERT_NO_FATAL_FAILURE(f.Verify()) << count;
  }
}

TEST(TagTreeTest, UniqueBuildKeepsTheFirstRecordOfEachKey) {
  TreeFixture f(10);
  BulkTreeBuilder builder(f.layout, f.order, true);
  const char* keys[] = {"B", "A", "B", "C", "A"};
  for (std::uint32_t r = 1; r <= 5; ++r) builder.Add(Bytes(f.Key(keys[r - 1])), r);
  std::uint32_t end = 0;
  std::uint32_t root = builder.Write(f.io, f.store.EndBlock(), &end);
  TagTree tree(f.store, f.layout, f.order, root, f.layout.capacity);
  TreeCursor cursor(tree);
  std::vector<std::uint32_t> recnos;
  for (bool ok = cursor.First(); ok; ok = cursor.Next()) recnos.push_back(cursor.recno());
  EXPECT_EQ(recnos, (std::vector<std::uint32_t>{2, 1, 4}));
}

TEST(TagTreeTest, LowerBoundSeeksPrefixesAcrossNodes) {
  TreeFixture f(100);
  for (std::uint32_t r = 1; r <= 500; ++r) {
    // Keys 000..998 in steps of 2, inserted in a scrambled order.
    std::uint32_t v = (r * 7919) % 500 * 2;
    char text[8];
    std::snprintf(text, sizeof text, "%03u", v);
    std::string key = f.Key(text);
    f.tree->Insert(Bytes(key), r);
    f.model[r] = key;
  }
  TreeCursor cursor(*f.tree);
  std::string search(100, '\0');
  search.replace(0, 3, "501");  // absent: lands on 502
  ASSERT_TRUE(cursor.SeekLowerBound(Bytes(search)));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cursor.key()), 3), "502");
  search.replace(0, 3, "998");
  ASSERT_TRUE(cursor.SeekLowerBound(Bytes(search)));
  EXPECT_FALSE(cursor.Next());
  search.replace(0, 3, "999");
  EXPECT_FALSE(cursor.SeekLowerBound(Bytes(search)));
  search.replace(0, 3, "000");
  ASSERT_TRUE(cursor.SeekLowerBound(Bytes(search)));
  EXPECT_FALSE(cursor.Prior());
}

// --- Damaged trees: an error, never a crash or an endless walk.

struct DamagedTree : TreeFixture {
  DamagedTree() : TreeFixture(100) {
    for (std::uint32_t r = 1; r <= 200; ++r) {
      std::string key = Key("D" + std::to_string(1000 + r));
      tree->Insert(Bytes(key), r);
      model[r] = key;
    }
    next_recno = 200;
  }
  // The root's bytes, to damage.
  std::uint8_t* Root() { return io.bytes().data() + BlockOffset(tree->root()); }
  void ExpectDamage() {
    store.Forget();
    TreeCursor cursor(*tree);
    EXPECT_THROW(
        {
          for (bool ok = cursor.First(); ok; ok = cursor.Next()) {
            continue;
          }
        },
        IndexDamage);
    TreeChecker checker(store, layout, order);
    checker.CheckStructure(tree->root(), next_recno);
    EXPECT_FALSE(checker.problems().empty());
  }
};

TEST(TagTreeTest, CountBeyondCapacityIsDamage) {
  DamagedTree f;
  StoreU32(f.Root(), 500);
  f.ExpectDamage();
}

TEST(TagTreeTest, PointerOutsideTheFileIsDamage) {
  DamagedTree f;
  StoreU32(f.Root() + 8, 999999);
  f.ExpectDamage();
  StoreU32(f.Root() + 8, 1);  // inside the header
  f.ExpectDamage();
}

TEST(TagTreeTest, CycleIsDamage) {
  DamagedTree f;
  // A child pointing back to the root.
  std::uint32_t child = LoadU32(f.Root() + 8);
  std::uint8_t* child_bytes = f.io.bytes().data() + BlockOffset(child);
  if (LoadU32(child_bytes + 8 + 104 * LoadU32(child_bytes)) == 0) {
    // The child is a leaf: make the root its own first child.
    StoreU32(f.Root() + 8, f.tree->root());
  } else {
    StoreU32(child_bytes + 8, f.tree->root());
  }
  f.ExpectDamage();
}

TEST(TagTreeTest, SharedChildIsCaughtByTheWalkAndTheCheck) {
  DamagedTree f;
  // Both of the root's first children lead to the same node.
  StoreU32(f.Root() + 8 + 104, LoadU32(f.Root() + 8));
  f.ExpectDamage();
}

}  // namespace
}  // namespace engine
