// TTzPrimDataset: the record-buffer protocol of TDataSet in terms of a few
// cursor operations.
//
// A derived class supplies a cursor over its records through the Cursor*
// operations below. Each returns an error number: 0 for success,
// kTzBeginOfData (1402) or kTzEndOfData (1403) when a move meets the
// beginning or end of the data (not errors), anything else an error whose
// text CursorErrorMessage gives; such errors are raised as ETzDatasetError
// "Dataset error: " + that text.
//
// The cursor stands on a record, never between records. TDataSet's "crack"
// before the first or after the last record is kept here: after CursorFirst
// the cursor stands on the first record and the crack is before it, so that
// the next read takes the current record; after CursorLast likewise at the
// other end. A move that meets an end leaves the cursor where the derived
// class put it (on the first record for a move back, past the end for a move
// forward), and the crack remembers which.
//
// Record buffers. The derived class says how many bytes its record data take
// (SetRecordDataSize, while opening); this class appends the bookmark (the
// record number, 4 bytes) and a bookmark flag (1 byte) behind them.
// Bookmarks compare as signed 32-bit integers.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_PRIM_DATASET_H_
#define VELORIN_ENGINE_COMPONENT_TZ_PRIM_DATASET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/data_set.h"

class TTzPrimDataset : public TDataSet {
 public:
  explicit TTzPrimDataset(std::string name = {});

  // With an index order the given value is compared with the current tag's
  // key (CursorLocate); otherwise the records are searched one by one.
  bool Locate(const std::string& keyFields,
              const std::vector<TFieldValue>& keyValues,
              TLocateOptions options = 0) override;
  TFieldValue Lookup(const std::string& keyFields,
                     const std::vector<TFieldValue>& keyValues,
                     const std::string& resultField) override;

 protected:
  // Result of CursorLocate when the cursor cannot search by key.
  static constexpr int kLocateNotSupported = -1;

  // --- Cursor operations ---------------------------------------------------
  // Opens the cursor, fills FieldDefsForOpen() and calls SetRecordDataSize.
  // May raise its own exceptions (ETzDatasetError) instead of a number.
  virtual int CursorOpen() = 0;
  virtual int CursorClose() = 0;
  // To the first / last record; kTzEndOfData when there is none.
  virtual int CursorFirst() = 0;
  virtual int CursorLast() = 0;
  // Reads the record under the cursor into `buffer` (its data part and the
  // bookmark through SetBookmarkData); kTzEndOfData when the cursor stands
  // on no record.
  virtual int CursorGetCurrent(std::byte* buffer) = 0;
  // Moves one record on / back and reads it. At the end the cursor is past
  // the last record (kTzEndOfData); at the beginning it stays on the first
  // record (kTzBeginOfData).
  virtual int CursorGetNext(std::byte* buffer) = 0;
  virtual int CursorGetPrior(std::byte* buffer) = 0;
  virtual int CursorRecordCount(int& count) = 0;
  // Reads the record under the cursor again from its source.
  virtual int CursorForceReread() = 0;
  // Makes `buffer` a blank new record.
  virtual int CursorInitRecord(std::byte* buffer) = 0;
  // Stores `buffer`: as a new record (append) or over the record under the
  // cursor; afterwards the cursor stands on the record to show.
  virtual int CursorPost(std::byte* buffer, bool append) = 0;
  // Deletes the record under the cursor; afterwards the cursor stands on the
  // record to show.
  virtual int CursorDelete() = 0;
  // Searches by key: kLocateNotSupported when the cursor cannot (the records
  // are then searched one by one); else 0 with `found` set, the cursor on
  // the record found.
  virtual int CursorLocate(const std::vector<TFieldValue>& keyValues,
                           TLocateOptions options, bool& found);
  // To the record with this record number; an error when it is gone.
  virtual int CursorGotoBookmark(std::int32_t recno) = 0;
  // The full text of error `error`, just returned by a cursor operation.
  virtual std::string CursorErrorMessage(int error) = 0;

  // --- For derived classes ---------------------------------------------------
  // Bytes of the record data in a buffer (before the bookmark).
  void SetRecordDataSize(int size) { dataSize_ = size; }
  int RecordDataSize() const { return dataSize_; }
  // The record number kept in `buffer`.
  std::int32_t BufferRecNo(const std::byte* buffer) const;
  void SetBufferRecNo(std::byte* buffer, std::int32_t recno) const;
  // The cursor was moved by other means and stands on a record (or, when
  // `onRecord` is false, on none): no crack any more.
  void CursorMovedTo(bool onRecord);
  // Raises ETzDatasetError "Dataset error: " + CursorErrorMessage(error).
  [[noreturn]] void CursorFailed(int error);
  // Raises on any error other than the two ends.
  void Check(int error);

  // --- TDataSet protocol -----------------------------------------------------
  void InternalOpen() override;
  void InternalClose() override;
  void InternalFirst() override;
  void InternalLast() override;
  TGetResult GetRecord(std::byte* buffer, TGetMode mode, bool doCheck) override;
  int GetRecordSize() const override;
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  TBookmark GetBookmarkData(const std::byte* buffer) const override;
  void SetBookmarkData(std::byte* buffer, const TBookmark& bookmark) override;
  TBookmarkFlag GetBookmarkFlag(const std::byte* buffer) const override;
  void SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag) override;
  void InternalInitRecord(std::byte* buffer) override;
  void InternalPost() override;
  void InternalDelete() override;
  void InternalRefresh() override;
  int GetRecordCount() override;
  int GetRecNo() override;
  void InternalSetRecNo(int recNo) override;
  int InternalCompareBookmarks(const TBookmark& a,
                               const TBookmark& b) override;
  bool InternalBookmarkValid(const TBookmark& bookmark) override;

 private:
  // Where the cursor stands relative to TDataSet's crack.
  enum class Crack {
    None,          // on a record, no crack
    BeforeFirst,   // on the first record, the crack before it
    AfterLastOn,   // on the last record, the crack after it
    AfterLastPast, // past the last record
    Empty,         // no record at all
  };

  TGetResult Result(int error, bool doCheck);

  int dataSize_ = 0;
  Crack crack_ = Crack::Empty;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_PRIM_DATASET_H_
