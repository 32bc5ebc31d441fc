/*
 * Keeps a TreePath into a TagTree. Every positioning call descends or steps and then passes
 * through Arrive, which records validity and the tree's generation. Next and Prior save the
 * current key before stepping and throw IndexDamage if the step went against key order.
 */
#include "engine/index/tree_cursor.h"

#include <string>

namespace engine {

bool TreeCursor::Arrive(bool ok) {
  valid_ = ok;
  // The generation is stamped at every arrival, including a failed one.
  generation_ = tree_->generation();
  // An invalid cursor keeps no path.
  if (!ok) path_.clear();
  return ok;
}

bool TreeCursor::First() {
  tree_->DescendToEdge(path_, /*first=*/true);
  return Arrive(tree_->SettleForward(path_));
}

bool TreeCursor::Last() {
  tree_->DescendToEdge(path_, /*first=*/false);
  return Arrive(tree_->SettleBackward(path_));
}

bool TreeCursor::SeekLowerBound(const std::uint8_t* key) {
  tree_->DescendToBound(path_, key, /*upper=*/false);
  return Arrive(tree_->SettleForward(path_));
}

bool TreeCursor::SeekItem(const std::uint8_t* key, std::uint32_t recno,
                          bool* exact) {
  bool past_end = false;
  *exact = tree_->FindItem(path_, key, recno, &past_end);
  // The cursor is valid unless the search ran past the last item; *exact is set either way.
  return Arrive(!past_end);
}

void TreeCursor::CheckStep(bool forward) {
  int c = tree_->order().Compare(key(), previous_.data());
  // Equal keys pass, so duplicates within a tag do not count as damage.
  if (forward ? c < 0 : c > 0) {
    throw IndexDamage("keys out of order at block " +
                      std::to_string(path_.back().block));
  }
}

bool TreeCursor::Next() {
  if (!valid_) return false;
  // The key is copied before the step, because stepping changes the path that key() reads through.
  previous_.assign(key(), key() + tree_->layout().key_length);
  if (!Arrive(tree_->StepForward(path_))) return false;
  CheckStep(true);
  return true;
}

bool TreeCursor::Prior() {
  if (!valid_) return false;
  previous_.assign(key(), key() + tree_->layout().key_length);
  if (!Arrive(tree_->StepBackward(path_))) return false;
  CheckStep(false);
  return true;
}

}  // namespace engine
