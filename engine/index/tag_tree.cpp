#include "engine/index/tag_tree.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

NodeView View(const NodeBytes& node, const NodeLayout& layout) {
  // Read-only use of the view's accessors.
  return NodeView(const_cast<NodeBytes&>(node), layout);
}

NodeView View(const NodeRef& node, const NodeLayout& layout) {
  return View(*node, layout);
}

}  // namespace

TagTree::TagTree(NodeStore& store, const NodeLayout& layout,
                 const KeyOrder& order, std::uint32_t root, int fill_limit)
    : store_(store),
      layout_(layout),
      order_(order),
      root_(root),
      fill_limit_(std::clamp(fill_limit, 3, std::max(3, layout.capacity))) {}

std::uint32_t TagTree::ItemPointer(const TreeLevel& leaf) const {
  return View(leaf.node, layout_).pointer(leaf.index);
}

const std::uint8_t* TagTree::ItemKey(const TreeLevel& leaf) const {
  return View(leaf.node, layout_).key(leaf.index);
}

void TagTree::Load(TreePath& path, std::uint32_t block) {
  if (path.size() >= static_cast<std::size_t>(kMaxTreeDepth)) {
    throw IndexDamage("the tree is deeper than " +
                      std::to_string(kMaxTreeDepth) + " levels");
  }
  for (const TreeLevel& level : path) {
    if (level.block == block) {
      throw IndexDamage("block " + std::to_string(block) +
                        " points back to itself through its children");
    }
  }
  if (path.capacity() < 8) path.reserve(8);  // no moves of whole nodes
  path.emplace_back();
  TreeLevel& level = path.back();
  level.block = block;
  level.node = store_.Get(block);
  // The search reads keys all over the node: ask for all of it at once
  // rather than one cache miss after another.
  for (std::size_t at = 64; at < kIndexNodeSize; at += 64) {
    __builtin_prefetch(level.node->data() + at);
  }
  NodeView view = View(level.node, layout_);
  if (!view.ValidCount()) {
    throw IndexDamage("block " + std::to_string(block) + " holds " +
                      std::to_string(LoadU32(level.node->data())) +
                      " keys, more than the " +
                      std::to_string(layout_.capacity) + " that fit");
  }
}

int TagTree::LowerIndex(const NodeBytes& node, const std::uint8_t* key,
                        bool upper) const {
  NodeView view = View(node, layout_);
  int lo = 0;
  int hi = view.count();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int c = order_.Compare(view.key(mid), key);
    if (c < 0 || (upper && c == 0)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

void TagTree::DescendToBound(TreePath& path, const std::uint8_t* key,
                             bool upper) {
  path.clear();
  Load(path, root_);
  for (;;) {
    TreeLevel& level = path.back();
    level.index = LowerIndex(*level.node, key, upper);
    NodeView view = View(level.node, layout_);
    if (view.is_leaf()) return;
    Load(path, view.pointer(level.index));
  }
}

void TagTree::DescendToEdge(TreePath& path, bool first) {
  path.clear();
  Load(path, root_);
  for (;;) {
    TreeLevel& level = path.back();
    NodeView view = View(level.node, layout_);
    if (view.is_leaf()) {
      level.index = first ? 0 : view.count() - 1;
      return;
    }
    level.index = first ? 0 : view.count();
    Load(path, view.pointer(level.index));
  }
}

bool TagTree::SettleForward(TreePath& path) {
  for (;;) {
    if (path.empty()) return false;
    TreeLevel& leaf = path.back();
    if (leaf.index < View(leaf.node, layout_).count()) return true;
    // Climb to the first ancestor with a child further right.
    path.pop_back();
    while (!path.empty()) {
      TreeLevel& up = path.back();
      ++up.index;
      if (up.index <= View(up.node, layout_).count()) break;
      path.pop_back();
    }
    if (path.empty()) return false;
    // Then down its leftmost edge.
    for (;;) {
      TreeLevel& level = path.back();
      NodeView view = View(level.node, layout_);
      Load(path, view.pointer(level.index));
      TreeLevel& child = path.back();
      child.index = 0;
      if (View(child.node, layout_).is_leaf()) break;
    }
  }
}

bool TagTree::StepForward(TreePath& path) {
  if (path.empty()) return false;
  ++path.back().index;
  return SettleForward(path);
}

bool TagTree::StepBackward(TreePath& path) {
  if (path.empty()) return false;
  --path.back().index;
  return SettleBackward(path);
}

bool TagTree::SettleBackward(TreePath& path) {
  for (;;) {
    if (path.empty()) return false;
    TreeLevel& leaf = path.back();
    if (leaf.index >= 0 && leaf.index < View(leaf.node, layout_).count()) {
      return true;
    }
    path.pop_back();
    while (!path.empty()) {
      TreeLevel& up = path.back();
      --up.index;
      if (up.index >= 0) break;
      path.pop_back();
    }
    if (path.empty()) return false;
    // Down the rightmost edge of the child on the left.
    for (;;) {
      TreeLevel& level = path.back();
      NodeView view = View(level.node, layout_);
      Load(path, view.pointer(level.index));
      TreeLevel& child = path.back();
      NodeView child_view = View(child.node, layout_);
      if (child_view.is_leaf()) {
        child.index = child_view.count() - 1;
        break;
      }
      child.index = child_view.count();
    }
  }
}

bool TagTree::FindItem(TreePath& path, const std::uint8_t* key,
                       std::uint32_t recno, bool* past_end) {
  *past_end = false;
  DescendToBound(path, key, /*upper=*/false);
  if (!SettleForward(path)) {
    *past_end = true;
    return false;
  }
  // Usually the first item of the run is the one (or there is no run).
  if (order_.Compare(ItemKey(path.back()), key) != 0) return false;
  if (ItemPointer(path.back()) == recno) return true;
  // Walk the run of equal keys. In this engine's files it is ordered by
  // record number, so the walk can stop at the first higher number...
  TreePath cursor = path;
  bool valid = true;
  while (valid && order_.Compare(ItemKey(cursor.back()), key) == 0) {
    std::uint32_t r = ItemPointer(cursor.back());
    if (r == recno) {
      path = std::move(cursor);
      return true;
    }
    if (r > recno) break;
    valid = StepForward(cursor);
  }
  TreePath after = cursor;
  bool after_valid = valid;
  // ...but other writers may order equal keys differently: look through the
  // rest of the run before calling the item absent.
  while (valid && order_.Compare(ItemKey(cursor.back()), key) == 0) {
    if (ItemPointer(cursor.back()) == recno) {
      path = std::move(cursor);
      return true;
    }
    valid = StepForward(cursor);
  }
  if (!after_valid) {
    *past_end = true;
    path.clear();
    return false;
  }
  path = std::move(after);
  return false;
}

void TagTree::Insert(const std::uint8_t* key, std::uint32_t recno) {
  TreePath& at = scratch_;
  DescendToBound(at, key, /*upper=*/true);
  // The usual case (appends): the new record number is the highest among
  // equal keys, so the item goes after the whole run. Otherwise find its
  // place among them by record number.
  bool place_in_run = false;
  {
    TreeLevel& leaf = at.back();
    if (leaf.index > 0) {
      TreeLevel pred = leaf;
      --pred.index;
      place_in_run = order_.Compare(ItemKey(pred), key) == 0 &&
                     ItemPointer(pred) > recno;
    } else {
      TreePath& probe = probe_;
      probe = at;
      if (StepBackward(probe)) {
        place_in_run = order_.Compare(ItemKey(probe.back()), key) == 0 &&
                       ItemPointer(probe.back()) > recno;
      }
      probe.clear();  // holds no node the insert may change in place
    }
  }
  if (place_in_run) {
    TreePath landing;
    DescendToBound(landing, key, /*upper=*/false);
    TreePath cursor = landing;
    TreePath last_lower;
    bool valid = SettleForward(cursor);
    while (valid && order_.Compare(ItemKey(cursor.back()), key) == 0 &&
           ItemPointer(cursor.back()) < recno) {
      last_lower = cursor;
      valid = StepForward(cursor);
    }
    if (!last_lower.empty()) {
      at = std::move(last_lower);
      ++at.back().index;  // right after the last lower record number
    } else {
      at = std::move(landing);  // before the run, where the descent landed
    }
  }
  InsertAt(at, at.size() - 1, key, recno);
  ++generation_;
}

void TagTree::InsertAt(TreePath& path, std::size_t level,
                       const std::uint8_t* key, std::uint32_t pointer) {
  TreeLevel& node_level = path[level];
  NodeView view = View(node_level.node, layout_);
  if (view.count() < fill_limit_) {
    NodeView(Mutable(node_level), layout_).Insert(node_level.index, pointer, key);
    store_.Write(node_level.block, node_level.node);
    return;
  }

  // Split. Gather the items with the new one in place.
  const int item = layout_.item_length;
  const int key_len = layout_.key_length;
  const bool leaf = view.is_leaf();
  const int old_count = view.count();
  const int n = old_count + 1;
  const std::uint32_t trailing = view.pointer(old_count);
  std::vector<std::uint8_t>& items = split_items_;
  items.assign(static_cast<std::size_t>(n) * item, 0);
  const std::uint8_t* first_item = node_level.node->data() + kNodeItemsOffset;
  const int pos = node_level.index;
  std::memcpy(items.data(), first_item, static_cast<std::size_t>(pos) * item);
  StoreU32(&items[static_cast<std::size_t>(pos) * item], pointer);
  std::memcpy(&items[static_cast<std::size_t>(pos) * item + 4], key, key_len);
  std::memcpy(&items[static_cast<std::size_t>(pos + 1) * item],
              first_item + static_cast<std::size_t>(pos) * item,
              static_cast<std::size_t>(old_count - pos) * item);
  auto item_ptr = [&](int i) { return LoadU32(&items[static_cast<std::size_t>(i) * item]); };
  auto item_key = [&](int i) { return &items[static_cast<std::size_t>(i) * item + 4]; };

  // The upper half moves to a new node; in an interior node the middle key
  // moves up and its child becomes the left node's trailing child.
  const int right_count = n / 2;
  const int left_count = leaf ? n - right_count : n - right_count - 1;
  const int right_first = n - right_count;
  std::vector<std::uint8_t> up_key(item_key(leaf ? left_count - 1 : left_count),
                                   item_key(leaf ? left_count - 1 : left_count) + key_len);

  auto right_node = std::make_shared<NodeBytes>();
  NodeBytes& right = *right_node;
  NodeView right_view(right, layout_);
  right_view.Reset(0);
  for (int i = right_first; i < n; ++i) right_view.Append(item_ptr(i), item_key(i));
  right_view.SetTrailing(leaf ? 0 : trailing);

  NodeBytes& left = split_left_;
  NodeView left_view(left, layout_);
  left_view.Reset(0);
  for (int i = 0; i < left_count; ++i) left_view.Append(item_ptr(i), item_key(i));
  left_view.SetTrailing(leaf ? 0 : item_ptr(left_count));

  const std::uint32_t right_block = store_.Append(std::move(right_node));
  const std::uint32_t left_block = node_level.block;
  if (store_.HoldsOnly(left_block, node_level.node)) {
    const_cast<NodeBytes&>(*node_level.node) = left;
  } else {
    node_level.node = std::make_shared<NodeBytes>(left);
  }
  store_.Write(left_block, node_level.node);

  if (level == 0) {
    NodeBytes root{};
    NodeView root_view(root, layout_);
    root_view.Reset(0);
    root_view.Append(left_block, up_key.data());
    root_view.SetTrailing(right_block);
    ChangeRoot(store_.Append(root));
    return;
  }
  // The parent's pointer to this node now leads to the right half; the left
  // half goes in before it, bounded by the key that moved up.
  TreeLevel& parent = path[level - 1];
  NodeView(Mutable(parent), layout_).set_pointer(parent.index, right_block);
  InsertAt(path, level - 1, up_key.data(), left_block);
}

bool TagTree::Remove(const std::uint8_t* key, std::uint32_t recno) {
  TreePath& path = scratch_;
  bool past_end = false;
  if (!FindItem(path, key, recno, &past_end)) return false;
  TreeLevel& leaf = path.back();
  NodeView view(Mutable(leaf), layout_);
  view.Remove(leaf.index);
  if (view.count() > 0 || path.size() == 1) {
    store_.Write(leaf.block, leaf.node);
  } else {
    // An empty leaf leaves the tree.
    RemoveChild(path, path.size() - 2);
  }
  ++generation_;
  return true;
}

void TagTree::RemoveChild(TreePath& path, std::size_t level) {
  TreeLevel& parent = path[level];
  NodeView view(Mutable(parent), layout_);
  const int count = view.count();
  if (count == 0) {
    // Its only child is gone: the node goes too, or an empty root becomes
    // an empty leaf.
    if (level == 0) {
      view.Reset(0);
      store_.Write(parent.block, parent.node);
      return;
    }
    RemoveChild(path, level - 1);
    return;
  }
  if (parent.index < count) {
    view.Remove(parent.index);
  } else {
    // The trailing child goes: the last item's child takes its place.
    view.set_pointer(count, view.pointer(count - 1));
    view.Remove(count - 1);
  }
  store_.Write(parent.block, parent.node);
  if (level == 0 && view.count() == 0) ChangeRoot(view.pointer(0));
}

NodeBytes& TagTree::Mutable(TreeLevel& level) {
  // Nodes are shared with the cache and other paths: change a copy, unless
  // this level already holds the only reference (a copy made before), or
  // shares it only with the cache of deferred writes.
  if (level.node.use_count() != 1 && !store_.HoldsOnly(level.block, level.node)) {
    level.node = std::make_shared<NodeBytes>(*level.node);
  }
  return const_cast<NodeBytes&>(*level.node);
}

void TagTree::ChangeRoot(std::uint32_t root) {
  root_ = root;
  if (on_root_changed) on_root_changed(root);
}

}  // namespace engine
