// The production index of an open table: the index file, each tag's compiled
// key, the current order, and the upkeep of the keys on every record write.
//
// It hangs on the work area as its index attachment and write observer:
//   - appending a record inserts the record's key into every tag (a tag with
//     a FOR condition only when the condition holds);
//   - replacing a record computes the old keys from the record as it is on
//     disk before the write and, after it, moves only the keys that changed;
//   - deleting and recalling change no key;
//   - a write that fails takes its key changes back (the work area puts the
//     record back); when that fails too, or the failure came from the tree
//     itself, the tags are checked against the table and rebuilt where they
//     differ (index_repair.h), and when even that fails the write is marked
//     unfinished for the next writer to repair.
// With the engine's FlushIndexOnWrite on, every tag-header write is flushed.

#ifndef VELORIN_ENGINE_INDEX_PRODUCTION_INDEX_H_
#define VELORIN_ENGINE_INDEX_PRODUCTION_INDEX_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/index/index_file.h"
#include "engine/index/tag_key.h"
#include "engine/index/tag_order.h"
#include "engine/workarea/area_attachment.h"
#include "engine/workarea/record_write_observer.h"

namespace engine {

class WorkArea;

class ProductionIndex final : public AreaAttachment, public RecordWriteObserver {
 public:
  // Takes over `file` and compiles every tag's key expression and FOR
  // condition against the area's fields: one that does not compile, or
  // whose result does not fit the tag's key type and length, is error 222
  // naming the index file. Registers for the area's record writes.
  ProductionIndex(WorkArea& area, std::unique_ptr<IndexFile> file);
  ~ProductionIndex() override;

  // The index attached to `area`, or nullptr.
  static ProductionIndex* Of(WorkArea& area);

  WorkArea& area() { return area_; }
  IndexFile& file() { return *file_; }
  int tag_count() const { return file_->tag_count(); }
  IndexTag& tag(int i) { return file_->tag(i); }
  TagKey& key(int i) { return *keys_[static_cast<std::size_t>(i)]; }

  // 0 for record-number order, else the number (from 1) of the current tag.
  int order() const { return order_; }
  void SelectOrder(int order);
  // The current tag's order, nullptr in record-number order.
  TagOrder* tag_order();

  // Reads the tag headers again and forgets cached nodes: for when another
  // process has changed the index.
  void Reload();

  void BeforeClose(WorkArea& area) override;
  void BeginWrite(WorkArea& area) override;
  void EndWrite(WorkArea& area, bool failed) override;
  void RecordsTakenBack(WorkArea& area, std::uint32_t count) override;
  void BeforeReplace(WorkArea& area, std::uint32_t recno) override;
  void AfterAppend(WorkArea& area, std::uint32_t recno) override;
  void AfterReplace(WorkArea& area, std::uint32_t recno) override;

 private:
  // Inserts (key, recno); a unique tag takes a key only once (false when
  // it was there already).
  bool InsertKey(int tag, const std::string& key, std::uint32_t recno);
  void PrepareWrite();
  // Undoes the key changes of the current write, newest first; false when
  // one of them could not be undone.
  bool TakeBackKeys();
  void RecordChange(int tag, const std::string& key, std::uint32_t recno, bool inserted);
  // Brings the index in line with the table; when that fails, leaves the
  // write unfinished for the next writer (MarkWriteUnfinished).
  void RepairOrLeaveUnfinished(WorkArea& area);

  // One key change of the current write, for taking it back.
  struct KeyChange {
    int tag;
    std::string key;
    std::uint32_t recno;
    bool inserted;  // else removed
  };

  WorkArea& area_;
  std::unique_ptr<IndexFile> file_;
  std::vector<std::unique_ptr<TagKey>> keys_;
  int order_ = 0;
  TagOrder* tag_order_ = nullptr;  // owned by the area while current
  std::vector<std::optional<std::string>> old_keys_;
  bool have_old_keys_ = false;
  // The first change_count_ entries are the current write's.
  std::vector<KeyChange> changes_;
  std::size_t change_count_ = 0;
  std::vector<std::string> key_buffers_;  // one key of each tag, reused
  bool tree_failed_ = false;  // a key update itself failed part-way
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_PRODUCTION_INDEX_H_
