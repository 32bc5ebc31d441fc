#include "engine/index/production_index.h"

#include "base/scope_guard.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_compiler.h"
#include "engine/index/index_repair.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

const std::uint8_t* Bytes(const std::string& s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

bool ResultFitsTag(const CompiledExpr& key, const TagHeader& tag) {
  std::optional<KeyType> type = KeyTypeOfResult(key.type());
  if (!type) return false;
  switch (*type) {
    case KeyType::kCharacter:
      return tag.key_type == KeyType::kCharacter && KeyLengthOfResult(key) == tag.key_length;
    case KeyType::kDate:
      return tag.key_type == KeyType::kDate;
    default:  // numbers, stored as packed decimals or doubles
      return tag.key_type == KeyType::kNumeric || tag.key_type == KeyType::kFloat;
  }
}

}  // namespace

ProductionIndex::ProductionIndex(WorkArea& area, std::unique_ptr<IndexFile> file)
    : area_(area), file_(std::move(file)) {
  WorkAreaResolver resolver(area_);
  for (int i = 0; i < file_->tag_count(); ++i) {
    const IndexTag& tag = file_->tag(i);
    std::unique_ptr<CompiledExpr> key;
    std::unique_ptr<CompiledExpr> condition;
    try {
      key = AssignExpr(tag.header.key_expression, resolver);
      if (tag.header.has_for) {
        condition = AssignExpr(tag.header.for_condition, resolver);
      }
    } catch (const EngineError&) {
      key.reset();
    }
    // The key must come out as the tag stores it, else every update would
    // damage the tree.
    const bool fits = key != nullptr && ResultFitsTag(*key, tag.header);
    if (!fits || (condition && condition->type() != ExprType::kLogical)) {
      ThrowEngineError(ErrorNumber::CorruptedIndex,
                       "Invalid dBASE key expression or corrupted index file " + file_->path());
    }
    keys_.push_back(std::make_unique<TagKey>(area_, std::move(key), std::move(condition),
                                             tag.header.key_type, tag.header.key_length));
    key_buffers_.emplace_back(static_cast<std::size_t>(tag.header.key_length), '\0');
  }
  area_.AddWriteObserver(this);
}

ProductionIndex::~ProductionIndex() { area_.RemoveWriteObserver(this); }

ProductionIndex* ProductionIndex::Of(WorkArea& area) {
  return dynamic_cast<ProductionIndex*>(area.index_attachment().get());
}

void ProductionIndex::SelectOrder(int order) {
  if (order < 0 || order > tag_count()) order = 0;
  order_ = order;
  if (order == 0) {
    tag_order_ = nullptr;
    area_.SetOrder(nullptr);
    return;
  }
  const int t = order - 1;
  auto tag_order = std::make_unique<TagOrder>(
      *tag(t).tree, key(t), tag(t).name,
      [this](bool recount) {
        return recount ? area_.RecCount() : area_.RecordCountNoRefresh();
      });
  tag_order_ = tag_order.get();
  area_.SetOrder(std::move(tag_order));
}

TagOrder* ProductionIndex::tag_order() {
  // Only while the area still follows the order this index gave it.
  if (order_ == 0 || tag_order_ == nullptr ||
      &area_.order() != static_cast<RecordOrder*>(tag_order_)) {
    return nullptr;
  }
  return tag_order_;
}

void ProductionIndex::Reload() { file_->Reload(); }

void ProductionIndex::BeforeClose(WorkArea& area) {
  area.RemoveWriteObserver(this);
  if (order_ != 0) {
    order_ = 0;
    tag_order_ = nullptr;
    area.SetOrder(nullptr);
  }
  if (area.read_only()) return;
  if (area.engine().settings().flush_index_on_write) {
    file_->Flush();
  } else {
    file_->WriteDeferred();
  }
}

void ProductionIndex::PrepareWrite() {
  const bool flush = area_.engine().settings().flush_index_on_write;
  file_->set_flush_header_writes(flush);
  // Nobody else can open the index of an exclusive table: unless flushing
  // was asked for, changed nodes may wait in the cache until the close.
  file_->SetDeferWrites(area_.exclusive() && !flush);
}

bool ProductionIndex::InsertKey(int t, const std::string& key,
                                std::uint32_t recno) {
  IndexTag& tag = file_->tag(t);
  if (tag.header.unique) {
    TreeCursor cursor(*tag.tree);
    if (cursor.SeekLowerBound(Bytes(key)) &&
        tag.order().Compare(cursor.key(), Bytes(key)) == 0) {
      return false;
    }
  }
  tag.tree->Insert(Bytes(key), recno);
  return true;
}

void ProductionIndex::BeginWrite(WorkArea&) {
  change_count_ = 0;
  tree_failed_ = false;
}

void ProductionIndex::RecordChange(int tag, const std::string& key, std::uint32_t recno,
                                   bool inserted) {
  // The entries and their key buffers are kept from write to write.
  if (change_count_ == changes_.size()) changes_.emplace_back();
  KeyChange& change = changes_[change_count_++];
  change.tag = tag;
  change.key.assign(key);
  change.recno = recno;
  change.inserted = inserted;
}

void ProductionIndex::AfterAppend(WorkArea&, std::uint32_t recno) {
  PrepareWrite();
  for (int t = 0; t < tag_count(); ++t) {
    std::string& key = key_buffers_[static_cast<std::size_t>(t)];
    if (!keys_[static_cast<std::size_t>(t)]->Evaluate(
            reinterpret_cast<std::uint8_t*>(key.data()))) {
      continue;
    }
    // An I/O error in the middle of a split leaves the tree to be rebuilt.
    ScopeGuard mark_tree_failed([this] { tree_failed_ = true; });
    try {
      if (InsertKey(t, key, recno)) RecordChange(t, key, recno, true);
    } catch (const IndexDamage&) {
      ThrowEngineError(ErrorNumber::InternalError,
                       "Index file corrupted. " + tag(t).name + " [AppendNewKey]");
    }
    mark_tree_failed.Dismiss();
  }
}

bool ProductionIndex::TakeBackKeys() {
  try {
    for (std::size_t i = change_count_; i-- > 0;) {
      const KeyChange& change = changes_[i];
      IndexTag& t = file_->tag(change.tag);
      if (change.inserted) {
        if (!t.tree->Remove(Bytes(change.key), change.recno)) return false;
      } else {
        InsertKey(change.tag, change.key, change.recno);
      }
    }
  } catch (const IndexDamage&) {
    return false;
  } catch (const EngineError&) {
    return false;
  }
  return true;
}

void ProductionIndex::EndWrite(WorkArea& area, bool failed) {
  if (failed) {
    // The table has been put back by now; the keys follow it. When the
    // tree itself failed part-way, only a check against the table can tell
    // what it holds now (it rebuilds nothing that is sound, so a full disk
    // does not stop it).
    const bool taken_back = TakeBackKeys();
    if (!taken_back || tree_failed_) RepairOrLeaveUnfinished(area);
  }
  change_count_ = 0;
  tree_failed_ = false;
}

void ProductionIndex::RecordsTakenBack(WorkArea& area, std::uint32_t) {
  // Keys of the lost records are in the tags: only a check against the
  // table finds them all.
  RepairOrLeaveUnfinished(area);
}

void ProductionIndex::RepairOrLeaveUnfinished(WorkArea& area) {
  try {
    RepairProductionIndex(area);
  } catch (const EngineError&) {
    area.MarkWriteUnfinished();
  } catch (const IndexDamage&) {
    area.MarkWriteUnfinished();
  }
}

void ProductionIndex::BeforeReplace(WorkArea&, std::uint32_t) {
  old_keys_.clear();
  for (auto& key : keys_) old_keys_.push_back(key->Evaluate());
  have_old_keys_ = true;
}

void ProductionIndex::AfterReplace(WorkArea&, std::uint32_t recno) {
  if (!have_old_keys_) return;
  have_old_keys_ = false;
  PrepareWrite();
  std::string problem;
  for (int t = 0; t < tag_count(); ++t) {
    const std::optional<std::string>& old_key = old_keys_[static_cast<std::size_t>(t)];
    std::optional<std::string> new_key = keys_[static_cast<std::size_t>(t)]->Evaluate();
    if (old_key == new_key) continue;
    IndexTag& tag = file_->tag(t);
    // Every tag is brought up to date; a problem is reported afterwards. An
    // I/O error in the middle of a split leaves the tree to be rebuilt.
    ScopeGuard mark_tree_failed([this] { tree_failed_ = true; });
    try {
      if (old_key) {
        if (tag.tree->Remove(Bytes(*old_key), recno)) {
          RecordChange(t, *old_key, recno, false);
        } else if (!tag.header.unique) {
          tree_failed_ = true;  // the tag was wrong before: rebuild it
          if (problem.empty()) {
            problem = "Record " + std::to_string(recno) + " not found in index tag " +
                      tag.name + " [SyncIndex-1]";
          }
        }
      }
      if (new_key && InsertKey(t, *new_key, recno)) {
        RecordChange(t, *new_key, recno, true);
      }
    } catch (const IndexDamage&) {
      tree_failed_ = true;
      if (problem.empty()) {
        problem = "Index file corrupted. " + tag.name + " [SyncIndex-2]";
      }
    }
    mark_tree_failed.Dismiss();
  }
  if (!problem.empty()) ThrowEngineError(ErrorNumber::CorruptedIndex, problem);
}

}  // namespace engine
