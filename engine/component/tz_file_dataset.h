// TTzFileDataSet: opening the table with its production index, the open
// options, locks, seeks and memo streams.
//
// Opening (setting Active):
//   1. DbfFileName empty: error 1404, "Missing DbfFilename property".
//   2. A free work area is selected and kept.
//   3. With CreateIfNotFound, a missing file is created from DbfFields; when
//      that fails, the message 'Could not create "<path>"' is shown and the
//      open goes on (and fails when the file is still missing).
//   4. The table is opened (Engine::OpenTable) with the options of the
//      properties: Exclusive, the component's Name as its alias, ReadOnly,
//      AccessMode and SemaphoreFolder when set, and the record count taken
//      from the file size with AutoFixRecCount. The engine's settings are
//      left as they are.
//   5. The production index is opened as CreateIndex and IndexList ask
//      (rebuilt when needed, with OnBeforeMakeIndex / OnAfterMakeIndex and,
//      with ShowProgress, the progress view).
//   6. TableLanguage and HideDeletedRecs are applied; the field table is read.
//   Engine errors of steps 2 to 6 (automatic error reporting is off
//   meanwhile) are raised as ETzDatasetError "Dataset error: " + the
//   engine's full message.
//
// Automatic locking of the edits made through TDataSet: Insert (the append
// when the new record is posted), Post, Delete and Restore take the append
// or record lock first; a refused lock calls the operation's event
// (OnALockFailedOnInsert, OnRLockFailedOnPost, OnRLockFailedOnDelete,
// OnRLockFailedOnRestore) with Retry, or, with no event, shows "Lock failed
// [Insert]" ("Post", "Delete", "Restore"); Retry set to true tries again, else the
// operation raises ETzLockFailed and changes nothing. After the operation the
// locks are released.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_FILE_DATASET_H_
#define VELORIN_ENGINE_COMPONENT_TZ_FILE_DATASET_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component/tz_blob_stream.h"
#include "engine/component/tz_c_dataset.h"
#include "engine/component/tz_enums.h"
#include "engine/component/tz_events.h"
#include "engine/workarea/engine_settings.h"

class TTzProgressView;

class TTzFileDataSet : public TTzCDataSet {
 public:
  TTzFileDataSet(engine::Engine& engine, platform::DialogService& dialogs,
                 std::string name = {});
  ~TTzFileDataSet() override;

  // --- Properties (defaults as created) ---------------------------------------
  // Open read-only (shared, or exclusive with Exclusive); nothing can be
  // written. Default false.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Take the record count from the file size while opening. Default false.
  bool AutoFixRecCount() const { return autoFixRecCount_; }
  void SetAutoFixRecCount(bool on) { autoFixRecCount_ = on; }
  // When to rebuild the production index. Default ciNotFound.
  TCreateIndexType CreateIndex() const { return createIndex_; }
  void SetCreateIndex(TCreateIndexType when) { createIndex_ = when; }
  // Create a missing table file from DbfFields. Default true.
  bool CreateIfNotFound() const { return createIfNotFound_; }
  void SetCreateIfNotFound(bool on) { createIfNotFound_ = on; }
  // Open exclusively; changing it on an open table closes and reopens it.
  // Default false.
  bool Exclusive() const { return exclusive_; }
  void SetExclusive(bool exclusive);
  // The access mode that replaces Exclusive and ReadOnly for the next opens
  // (engine::kAccessSharedReadWrite 66, engine::kAccessSharedReadOnly 64, the
  // read-only fallback without semaphore protocol); kNoOpenModeOverride
  // leaves it to the engine's setting. Default kNoOpenModeOverride.
  int AccessMode() const { return accessMode_; }
  void SetAccessMode(int mode) { accessMode_ = mode; }
  // The folder of the table's semaphore file (empty: beside the table);
  // unset leaves it to the engine's setting. Default unset.
  const std::optional<std::string>& SemaphoreFolder() const { return semaphoreFolder_; }
  void SetSemaphoreFolder(std::optional<std::string> folder) {
    semaphoreFolder_ = std::move(folder);
  }
  // Production-index tag definitions, two lines per tag. Default empty.
  const std::vector<std::string>& IndexList() const { return indexList_; }
  std::vector<std::string>& IndexList() { return indexList_; }
  void SetIndexList(std::vector<std::string> lines) {
    indexList_ = std::move(lines);
  }
  // The window shown while an index is built (with ShowProgress); nullptr
  // shows nothing. Not owned.
  void SetProgressView(TTzProgressView* view) { progressView_ = view; }

  TBeforeMakeIndexEvent OnBeforeMakeIndex;
  TAfterMakeIndexEvent OnAfterMakeIndex;
  TTzLockFailedEvent OnALockFailedOnInsert;
  TTzLockFailedEvent OnRLockFailedOnDelete;
  TTzLockFailedEvent OnRLockFailedOnPost;
  TTzLockFailedEvent OnRLockFailedOnRestore;

  // --- Locks (record interface) -----------------------------------------------
  // The append lock; true when held.
  bool ALock();
  // The record the data set shows becomes the engine's current record and is
  // locked; true when held.
  bool RLock();
  // Releases the append lock or all record locks.
  void UnLock();
  // True when this component holds a lock on record `recno`.
  bool IsLocked(std::uint32_t recno);

  // --- Seeks (record interface) -----------------------------------------------
  // Selects a tag by name (empty: record-number order) and shows the record.
  void SetOrderToTag(const std::string& tagName);
  // Seeks a key prefix / the whole key / the first key not below the text on
  // the current tag; at end of file the data set moves to the last record of
  // the scope, else it shows the record found. Returns whether it was found.
  bool Find(const std::string& text);
  bool FindExact(const std::string& text);
  bool FindNear(const std::string& text);

  // --- Memo streams -------------------------------------------------------------
  // A stream over memo field `field` of the active record: bmRead gives its
  // text; bmWrite (edit or insert state) collects a new text, stored when the
  // stream is closed.
  std::unique_ptr<TTzBlobStream> CreateBlobStream(TField& field,
                                                  TBlobStreamMode mode);

 protected:
  void OpenWorkArea() override;
  int CursorPost(std::byte* buffer, bool append) override;
  int CursorDelete() override;
  int CursorRestore() override;
  int CursorLocate(const std::vector<TFieldValue>& keyValues,
                   TLocateOptions options, bool& found) override;
  bool GetCanModify() const override;

  // The four automatic-lock operations; each returns an error number (0 when
  // done) and raises ETzLockFailed when the lock was given up.
  int s_AppendWithLock(std::byte* buffer);
  int s_ReplaceWithLock(std::byte* buffer);
  int s_DeleteWithLock();
  int s_RestoreWithLock();

 private:
  enum class Seek { Prefix, Exact, Near };

  bool DoFind(const std::string& text, Seek seek, const char* operation);
  // Takes the lock of `operation` until it is granted or given up; false
  // when given up (after the event or the message).
  bool LockFor(const char* operation, bool append,
               const TTzLockFailedEvent& event);
  void OpenIndex(engine::WorkArea& area);

  bool readOnly_ = false;
  bool autoFixRecCount_ = false;
  TCreateIndexType createIndex_ = ciNotFound;
  bool createIfNotFound_ = true;
  bool exclusive_ = false;
  int accessMode_ = engine::kNoOpenModeOverride;
  std::optional<std::string> semaphoreFolder_;
  std::vector<std::string> indexList_;
  TTzProgressView* progressView_ = nullptr;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_FILE_DATASET_H_
