// Movement in a tag's key order: the RecordOrder a work area follows while a
// tag is its current order.
//
// The order remembers the key and record number it stands on. When the tree
// has changed since (an insertion or removal, or another process's changes
// read in), it finds that item again before it moves on; a record that has no
// item (its FOR condition is false) stands just before the item that would
// follow it.

#ifndef VELORIN_ENGINE_INDEX_TAG_ORDER_H_
#define VELORIN_ENGINE_INDEX_TAG_ORDER_H_

#include <cstdint>
#include <functional>
#include <string>

#include "engine/index/tag_key.h"
#include "engine/index/tag_tree.h"
#include "engine/index/tree_cursor.h"
#include "engine/workarea/record_order.h"

namespace engine {

class TagOrder : public RecordOrder {
 public:
  // `record_count` tells the table's record count (with `true`: counted
  // again, for records another process appended); `tag_name` names the tag
  // in error texts.
  TagOrder(TagTree& tree, TagKey& key, std::string tag_name,
           std::function<std::uint32_t(bool recount)> record_count);

  std::uint32_t First() override;
  std::uint32_t Last() override;
  std::uint32_t Next() override;
  std::uint32_t Prior() override;
  void SyncTo(std::uint32_t recno) override;

  // Positions on the first item whose key is at or after `key` (key length
  // bytes); its record number, or 0 past the end.
  std::uint32_t SeekAtOrAfter(const std::uint8_t* key);
  // The key of the item the order stands on (valid after a non-zero result).
  const std::uint8_t* current_key() const { return cursor_.key(); }

 private:
  // kOn: on the item; kBefore: just before the cursor's item; kEnd: past
  // the end; kStart: before the first item; kPending: synced to an item not
  // yet looked up.
  enum class State { kOn, kBefore, kEnd, kStart, kPending };
  std::uint32_t Result(bool on);
  void Revalidate();
  template <class Step>
  std::uint32_t Guarded(Step step);

  TagTree& tree_;
  TagKey& key_;
  std::string tag_name_;
  std::function<std::uint32_t(bool recount)> record_count_;
  bool IsRecord(std::uint32_t recno);
  TreeCursor cursor_;
  State state_ = State::kStart;
  std::string item_key_;  // where the order stands, for finding it again
  std::uint32_t item_recno_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TAG_ORDER_H_
