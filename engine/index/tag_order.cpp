#include "engine/index/tag_order.h"

#include <string>

#include "engine/errors/engine_error.h"

namespace engine {
namespace {

const std::uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

}  // namespace

TagOrder::TagOrder(TagTree& tree, TagKey& key, std::string tag_name,
                   std::function<std::uint32_t(bool)> record_count)
    : tree_(tree),
      key_(key),
      tag_name_(std::move(tag_name)),
      record_count_(std::move(record_count)),
      cursor_(tree) {}

// Damage found while moving is an engine error naming the tag.
template <class Step>
std::uint32_t TagOrder::Guarded(Step step) {
  try {
    return step();
  } catch (const IndexDamage& damage) {
    state_ = State::kEnd;
    cursor_.Invalidate();
    ThrowEngineError(ErrorNumber::CorruptedIndex,
                     "Index file corrupted. " + tag_name_ + " (" + damage.what() + ")");
  }
}

bool TagOrder::IsRecord(std::uint32_t recno) {
  return recno != 0 && (recno <= record_count_(false) || recno <= record_count_(true));
}

std::uint32_t TagOrder::Result(bool on) {
  if (!on) return 0;
  // An item that names no record of the table is damage, not a record to
  // read.
  if (!IsRecord(cursor_.recno())) {
    throw IndexDamage("record number " + std::to_string(cursor_.recno()) +
                      " outside the table");
  }
  state_ = State::kOn;
  item_key_.assign(reinterpret_cast<const char*>(cursor_.key()),
                   static_cast<std::size_t>(tree_.layout().key_length));
  item_recno_ = cursor_.recno();
  return item_recno_;
}

void TagOrder::Revalidate() {
  const bool pending = state_ == State::kPending;
  if (!pending && ((state_ != State::kOn && state_ != State::kBefore) ||
                   cursor_.generation() == tree_.generation())) {
    return;
  }
  bool exact = false;
  if (!cursor_.SeekItem(Bytes(item_key_), item_recno_, &exact)) {
    state_ = State::kEnd;
    return;
  }
  // Found (again), the order stands on the item; otherwise the item is gone
  // (or the record never had one) and the order stands before the item that
  // follows.
  if (pending) state_ = State::kOn;
  if (!exact) state_ = State::kBefore;
}

std::uint32_t TagOrder::First() {
  return Guarded([&] {
    bool on = cursor_.First();
    if (!on) state_ = State::kEnd;
    return Result(on);
  });
}

std::uint32_t TagOrder::Last() {
  return Guarded([&] {
    bool on = cursor_.Last();
    if (!on) state_ = State::kStart;
    return Result(on);
  });
}

std::uint32_t TagOrder::Next() {
  return Guarded([&]() -> std::uint32_t {
    Revalidate();
    switch (state_) {
      case State::kStart:
        return First();
      case State::kEnd:
        return 0;
      case State::kBefore:
        return Result(true);
      case State::kOn:
      case State::kPending:
        break;
    }
    if (!cursor_.Next()) {
      state_ = State::kEnd;
      return 0;
    }
    return Result(true);
  });
}

std::uint32_t TagOrder::Prior() {
  return Guarded([&]() -> std::uint32_t {
    Revalidate();
    switch (state_) {
      case State::kStart:
        return 0;
      case State::kEnd:
        return Last();
      case State::kBefore:
      case State::kOn:
      case State::kPending:
        break;
    }
    if (!cursor_.Prior()) {
      state_ = State::kStart;
      return 0;
    }
    return Result(true);
  });
}

void TagOrder::SyncTo(std::uint32_t recno) {
  if (!IsRecord(recno)) {
    state_ = State::kEnd;
    return;
  }
  if (state_ == State::kOn && cursor_.valid() &&
      cursor_.generation() == tree_.generation() && cursor_.recno() == recno) {
    return;  // already there (the usual case after a move in this order)
  }
  // The key must be taken now, while the record is loaded; the descent waits
  // until the order moves (after an append it often never does).
  item_key_ = key_.EvaluateKeyOnly();
  item_recno_ = recno;
  state_ = State::kPending;
}

std::uint32_t TagOrder::SeekAtOrAfter(const std::uint8_t* key) {
  return Guarded([&] {
    bool on = cursor_.SeekLowerBound(key);
    if (!on) state_ = State::kEnd;
    return Result(on);
  });
}

}  // namespace engine
