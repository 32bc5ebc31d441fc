/*
 * Checks one tag's tree against its table in two passes that must run in order. CheckStructure
 * walks the tree recursively through Visit. Along the way it marks blocks in visited_, fixes the
 * leaf depth from the first leaf, and appends every leaf item to items_ in tree order.
 * CheckContents then groups items_ by record number and compares each group with key_of's answer
 * for that record. Both passes report through Problem into one capped list, so a damaged file
 * yields a report rather than a stop.
 */
#include "engine/index/tree_checker.h"

#include <algorithm>
#include <map>

#include "engine/index/index_format.h"

namespace engine {
namespace {

// Past this many problems, one "further problems left out" line is added and the rest are only
// counted, so the list never exceeds 201 entries.
constexpr std::size_t kMaxProblems = 200;

// Views the key's bytes in place for KeyOrder::Compare; the pointer lives only as long as `s`.
const std::uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

}  // namespace

TreeChecker::TreeChecker(NodeStore& store, const NodeLayout& layout,
                         const KeyOrder& order)
    : store_(store), layout_(layout), order_(order) {}

// The 201st call raises suppressed_ to 1 and adds the marker line; later calls only count.
void TreeChecker::Problem(std::string text) {
  if (problems_.size() < kMaxProblems) {
    problems_.push_back(std::move(text));
  } else if (++suppressed_ == 1) {
    problems_.push_back("further problems left out");
  }
}

bool TreeChecker::SameKey(const std::string& a, const std::string& b) const {
  // Compare is given no lengths, so keys of unequal size are answered false before it runs.
  return a.size() == b.size() && order_.Compare(Bytes(a), Bytes(b)) == 0;
}

std::string TreeChecker::Show(const std::string& key) const {
  // Trailing spaces are trimmed so padded keys show without their padding; the quotes make an
  // empty key visible.
  std::string text = DescribeKey(order_.type(), key);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return "\"" + text + "\"";
}

void TreeChecker::CheckStructure(std::uint32_t root,
                                 std::uint32_t record_count) {
  // Kept for Visit's record-number check. The root starts at depth 0 with no bounds on either
  // side.
  record_count_ = record_count;
  Visit(root, 0, nullptr, nullptr);
}

void TreeChecker::Visit(std::uint32_t block, int depth,
                        const std::string* low, const std::string* high) {
  const std::string where = "block " + std::to_string(block);
  // Stops runaway recursion through pointer chains in a damaged file.
  if (depth >= kMaxTreeDepth) {
    Problem(where + ": the tree is deeper than " +
            std::to_string(kMaxTreeDepth) + " levels");
    return;
  }
  if (!store_.IsNodeBlock(block)) {
    Problem(where + " lies outside the file");
    return;
  }
  // A block met a second time, through a shared child or a cycle, is not descended again, so its
  // items are not collected twice.
  if (!visited_.insert(block).second) {
    Problem(where + " is reached twice");
    return;
  }

  NodeBytes node;
  try {
    // An unreadable node is reported, and the walk goes on with its siblings.
    store_.Read(block, node);
  } catch (const IndexDamage& damage) {
    Problem(damage.what());
    return;
  }
  NodeView view(node, layout_);
  // The count is checked before any key or pointer is indexed by it. The message shows the count
  // as stored in the node's first four bytes.
  if (!view.ValidCount()) {
    Problem(where + " holds " + std::to_string(LoadU32(node.data())) +
            " keys, more than the " + std::to_string(layout_.capacity) +
            " that fit");
    return;
  }
  const int count = view.count();
  auto key_at = [&](int i) {
    return std::string(reinterpret_cast<const char*>(view.key(i)),
                       layout_.key_length);
  };
  // `low` and `high` are the parent's separators around this node, and both are inclusive. A null
  // bound means the node lies on the tree's outer edge on that side.
  auto check_bounds = [&](const std::string& key, int i) {
    if (low != nullptr && order_.Compare(Bytes(key), Bytes(*low)) < 0) {
      Problem(where + " item " + std::to_string(i + 1) + ": key " +
              Show(key) + " lies below its parent's bound " + Show(*low));
    }
    if (high != nullptr && order_.Compare(Bytes(key), Bytes(*high)) > 0) {
      Problem(where + " item " + std::to_string(i + 1) + ": key " +
              Show(key) + " lies above its parent's bound " + Show(*high));
    }
  };

  if (view.is_leaf()) {
    // The first leaf reached sets the depth that every later leaf must match. Depths are shown
    // counting from 1.
    if (leaf_depth_ < 0) leaf_depth_ = depth;
    if (depth != leaf_depth_) {
      Problem(where + ": a leaf at depth " + std::to_string(depth + 1) +
              ", others at " + std::to_string(leaf_depth_ + 1));
    }
    for (int i = 0; i < count; ++i) {
      std::string key = key_at(i);
      std::uint32_t recno = view.pointer(i);
      check_bounds(key, i);
      // Record numbers run from 1, so 0 is out of range as well. The item is still collected, and
      // CheckContents skips it.
      if (recno == 0 || recno > record_count_) {
        Problem(where + " item " + std::to_string(i + 1) +
                ": record number " + std::to_string(recno) +
                " outside the table");
      }
      // items_.back() may come from an earlier leaf, so this checks order across the whole tree,
      // not only within a node. Equal keys pass.
      if (!items_.empty() &&
          order_.Compare(Bytes(key), Bytes(items_.back().key)) < 0) {
        Problem(where + " item " + std::to_string(i + 1) + ": key " +
                Show(key) + " comes after " + Show(items_.back().key));
      }
      items_.push_back(TreeItem{recno, std::move(key)});
    }
    return;
  }

  // An inner node holds `count` separators and `count + 1` child pointers.
  for (int i = 0; i < count; ++i) {
    std::string key = key_at(i);
    check_bounds(key, i);
    if (i > 0 && order_.Compare(Bytes(key), Bytes(key_at(i - 1))) < 0) {
      Problem(where + " item " + std::to_string(i + 1) +
              ": separator keys out of order");
    }
  }
  for (int i = 0; i <= count; ++i) {
    // Child i lies between separators i-1 and i. With separators "B" and "D", child 0 gets (low,
    // "B"), child 1 gets ("B", "D") and child 2 gets ("D", high); an outer child inherits the
    // parent's bound.
    std::string child_low = i > 0 ? key_at(i - 1) : std::string();
    std::string child_high = i < count ? key_at(i) : std::string();
    Visit(view.pointer(i), depth + 1, i > 0 ? &child_low : low,
          i < count ? &child_high : high);
  }
}

void TreeChecker::CheckContents(std::uint32_t record_count, bool unique,
                                const RecordKeyFunction& key_of) {
  // Indexed directly by record number, with slot 0 unused. The pointers into items_ hold because
  // items_ is not changed here.
  std::vector<std::vector<const TreeItem*>> by_record(record_count + 1);
  for (const TreeItem& item : items_) {
    // Out-of-range record numbers were already reported by Visit.
    if (item.recno >= 1 && item.recno <= record_count) {
      by_record[item.recno].push_back(&item);
    }
  }
  // A unique tag holds at most one item per key, naming a record that has
  // that key. (A key whose record changed is not taken over by another
  // record with the same key until the tag is rebuilt.)
  auto before = [this](const std::string& a, const std::string& b) {
    // Ordering the map by the tag's own order lets keys that Compare finds equal share one
    // counter.
    return order_.Compare(Bytes(a), Bytes(b)) < 0;
  };
  std::map<std::string, int, decltype(before)> unique_keys(before);
  for (std::uint32_t r = 1; r <= record_count; ++r) {
    std::optional<std::string> expected = key_of(r);
    const auto& found = by_record[r];
    const std::string rec = "record " + std::to_string(r);
    if (unique) {
      // emplace keeps the first entry, so two records expecting the same key share one counter.
      // Unlike the non-unique case, a record with no item is not reported.
      if (expected) unique_keys.emplace(*expected, 0);
      for (const TreeItem* item : found) {
        if (!expected || !SameKey(*expected, item->key)) {
          Problem(rec + ": its item has key " + Show(item->key) +
                  (expected ? ", the record " + Show(*expected)
                            : ", but its FOR condition is false"));
        }
      }
      continue;
    }
    // In a non-unique tag each record with a true FOR condition needs exactly one item, with its
    // expected key.
    if (!expected) {
      if (!found.empty()) {
        Problem(rec + " has an item although its FOR condition is false");
      }
      continue;
    }
    if (found.empty()) {
      Problem(rec + " has no item (key " + Show(*expected) + ")");
    } else if (found.size() > 1) {
      Problem(rec + " has " + std::to_string(found.size()) + " items");
    } else if (!SameKey(found.front()->key, *expected)) {
      Problem(rec + ": its item has key " + Show(found.front()->key) +
              ", the record " + Show(*expected));
    }
  }
  if (unique) {
    for (const TreeItem& item : items_) {
      auto it = unique_keys.find(item.key);
      // A key is counted only if some record expects it. It is reported once, at its second item,
      // so three items with one key give a single problem.
      if (it != unique_keys.end() && ++it->second == 2) {
        Problem("key " + Show(item.key) + " has more than one item in a unique tag");
      }
    }
  }
}

}  // namespace engine
