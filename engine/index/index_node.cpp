/*
 * Derives a tag's item layout from its key length and edits node items in place. Insert and Remove
 * shift the later items together with the 4-byte trailing pointer, so an interior node's last
 * child stays right after its items.
 */
#include "engine/index/index_node.h"

namespace engine {

NodeLayout NodeLayout::ForKeyLength(int key_length) {
  NodeLayout layout;
  layout.key_length = key_length;
  // Keys are padded to a multiple of 4: a 10-byte key gives an item length of 4 + 12 = 16 and a
  // capacity of 1012 / 16 = 63.
  layout.item_length = 4 + (key_length + 3) / 4 * 4;
  layout.capacity = kNodeItemSpace / layout.item_length;
  return layout;
}

void NodeView::Reset(std::uint32_t trailing) {
  std::memset(bytes_, 0, kIndexNodeSize);
  set_pointer(0, trailing);
}

void NodeView::Insert(int pos, std::uint32_t pointer,
                      const std::uint8_t* key) {
  int n = count();
  // The moved span includes the trailing pointer (+4), which is why the node needs room for one
  // more item.
  std::size_t tail = static_cast<std::size_t>(n - pos) * layout_->item_length + 4;
  std::memmove(item(pos + 1), item(pos), tail);
  std::uint8_t* it = item(pos);
  StoreU32(it, pointer);
  std::memcpy(it + 4, key, layout_->key_length);
  std::memset(it + 4 + layout_->key_length, 0,
              layout_->item_length - 4 - layout_->key_length);
  set_count(n + 1);
}

void NodeView::Remove(int pos) {
  int n = count();
  std::size_t tail =
      static_cast<std::size_t>(n - pos - 1) * layout_->item_length + 4;
  std::memmove(item(pos), item(pos + 1), tail);
  // Clear what the last item occupied beyond the moved trailing pointer.
  std::memset(item(n - 1) + 4, 0, layout_->item_length);
  set_count(n - 1);
}

void NodeView::Append(std::uint32_t pointer, const std::uint8_t* key) {
  int n = count();
  std::uint8_t* it = item(n);
  // The new item overwrites the slot of the trailing pointer, so SetTrailing has to come after the
  // last Append.
  StoreU32(it, pointer);
  std::memcpy(it + 4, key, layout_->key_length);
  std::memset(it + 4 + layout_->key_length, 0,
              layout_->item_length - 4 - layout_->key_length);
  set_count(n + 1);
}

}  // namespace engine
