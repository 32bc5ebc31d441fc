// A data set over rows held in memory, for the tests of the data-set base.
//
// It implements the cursor protocol the way a table component does: the
// cursor stands on a row index (-1 before the first row, Rows() after the
// last), records are copied into fixed-layout record buffers, and a bookmark
// is the row's 32-bit identifier.

#ifndef VELORIN_TESTS_PLATFORM_DB_MEMORY_DATA_SET_H_
#define VELORIN_TESTS_PLATFORM_DB_MEMORY_DATA_SET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/data_set.h"

class MemoryDataSet : public TDataSet {
 public:
  struct Row {
    std::int32_t id;
    std::vector<TFieldValue> values;
  };

  MemoryDataSet(std::vector<TFieldDef> defs, std::string name = {});
  ~MemoryDataSet() override;

  // Adds a row (values in field order) and returns its identifier.
  std::int32_t AddRow(std::vector<TFieldValue> values);
  const std::vector<Row>& Rows() const { return rows_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Number of GetRecord calls that read a record.
  int Reads() const { return reads_; }
  // Removes a row behind the data set's back, as another user would.
  void RemoveRowById(std::int32_t id);

  // Exposes the cursor's place for tests of UpdateCursorPos.
  int CursorRow() const { return cursor_; }

  using TDataSet::ActiveRecord;
  using TDataSet::BufferCount;
  using TDataSet::BufferedRecordCount;

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  void InternalFirst() override;
  void InternalLast() override;
  TGetResult GetRecord(std::byte* buffer, TGetMode mode,
                       bool doCheck) override;
  int GetRecordSize() const override { return recordSize_; }
  void InternalGotoBookmark(const TBookmark& bookmark) override;
  TBookmark GetBookmarkData(const std::byte* buffer) const override;
  void SetBookmarkData(std::byte* buffer, const TBookmark& bookmark) override;
  TBookmarkFlag GetBookmarkFlag(const std::byte* buffer) const override;
  void SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag) override;
  bool GetFieldData(const TField& field, const std::byte* buffer,
                    TFieldValue& value) override;
  void SetFieldData(const TField& field, std::byte* buffer,
                    const TFieldValue& value) override;
  void InternalInitRecord(std::byte* buffer) override;
  void InternalPost() override;
  void InternalDelete() override;
  int GetRecordCount() override { return static_cast<int>(rows_.size()); }
  int GetRecNo() override;
  bool GetCanModify() const override { return !readOnly_; }
  int InternalCompareBookmarks(const TBookmark& a,
                               const TBookmark& b) override;

 private:
  void CopyRowToBuffer(const Row& row, std::byte* buffer);
  std::vector<TFieldValue> ValuesFromBuffer(const std::byte* buffer);
  int RowIndexOf(std::int32_t id) const;

  std::vector<TFieldDef> defs_;
  std::vector<int> offsets_;
  int recordSize_ = 0;
  std::vector<Row> rows_;
  std::vector<std::string> memoPool_;
  std::int32_t nextId_ = 1;
  int cursor_ = -1;
  bool open_ = false;
  bool readOnly_ = false;
  int reads_ = 0;
};

#endif  // VELORIN_TESTS_PLATFORM_DB_MEMORY_DATA_SET_H_
