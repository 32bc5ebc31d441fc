/*
 * Implements an in-memory table: rows_ holds each row as an id plus one TFieldValue per field def,
 * and cursor_ indexes it, with -1 before the first row and rows_.size() past the last. GetRecord
 * moves the cursor and packs a row into a record buffer, GetFieldData and SetFieldData read and
 * write single fields there, and InternalPost unpacks the active buffer back into a row. A buffer
 * has a 5-byte header (id, bookmark flag) and then one slot per field: a presence byte and a
 * payload. Bookmarks are row ids, and memo text sits in memoPool_, referenced by index.
 */
#include "tests/platform/db/memory_data_set.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/db/database_error.h"

namespace {

// The header holds the row id as an int32 at byte 0 and the bookmark flag byte at byte 4. Field
// slots start at byte 5.
constexpr int kIdOffset = 0;
constexpr int kFlagOffset = 4;
constexpr int kHeaderSize = 5;

// A string slot holds a 2-byte length followed by room for def.size characters. A memo slot holds
// a 4-byte index into memoPool_.
int PayloadSize(const TFieldDef& def) {
  switch (def.dataType) {
    case ftString: return 2 + def.size;
    case ftInteger: return 4;
    case ftFloat: return 8;
    case ftDate: return 8;
    case ftBoolean: return 1;
    case ftMemo: return 4;
    case ftUnknown: break;
  }
  return 0;
}

// Copies through memcpy because slots begin at unaligned offsets such as 5, which a direct typed
// store would not allow.
template <typename T>
void Put(std::byte* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

template <typename T>
T Take(const std::byte* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

// Each slot takes a presence byte plus its payload. For example, an integer then a 20-char string
// give offsets 5 and 10 and a record size of 10 + 1 + 22 = 33.
MemoryDataSet::MemoryDataSet(std::vector<TFieldDef> defs, std::string name)
    : TDataSet(std::move(name)), defs_(std::move(defs)) {
  int offset = kHeaderSize;
  for (const auto& def : defs_) {
    offsets_.push_back(offset);
    offset += 1 + PayloadSize(def);
  }
  recordSize_ = offset;
}

MemoryDataSet::~MemoryDataSet() { Close(); }

// Rows shorter than the field list are padded with default (null) values. Ids come from nextId_
// and are never reused.
std::int32_t MemoryDataSet::AddRow(std::vector<TFieldValue> values) {
  values.resize(defs_.size());
  rows_.push_back({nextId_, std::move(values)});
  return nextId_++;
}

// An unknown id is ignored.
void MemoryDataSet::RemoveRowById(std::int32_t id) {
  const int index = RowIndexOf(id);
  if (index >= 0) rows_.erase(rows_.begin() + index);
}

int MemoryDataSet::RowIndexOf(std::int32_t id) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void MemoryDataSet::InternalOpen() {
  for (const auto& def : defs_) FieldDefsForOpen().push_back(def);
  // Starts before the first row, so the first gmNext reads row 0.
  cursor_ = -1;
  open_ = true;
}

void MemoryDataSet::InternalClose() {
  open_ = false;
  // Clearing the pool makes memo indexes held in earlier buffers invalid.
  memoPool_.clear();
}

void MemoryDataSet::InternalFirst() { cursor_ = -1; }

// Sets the cursor past the end, so the next gmPrior reads the last row.
void MemoryDataSet::InternalLast() { cursor_ = static_cast<int>(rows_.size()); }

// With 3 rows, cursor 2 plus gmNext gives 3 and grEOF, and a further gmNext stays at 3. gmPrior
// from -1 stays at -1 and returns grBOF. reads_ counts only rows actually copied.
TGetResult MemoryDataSet::GetRecord(std::byte* buffer, TGetMode mode, bool) {
  const int count = static_cast<int>(rows_.size());
  switch (mode) {
    case gmNext:
      if (cursor_ < count) ++cursor_;
      break;
    case gmPrior:
      if (cursor_ >= 0) --cursor_;
      break;
    case gmCurrent:
      break;
  }
  if (cursor_ < 0) return grBOF;
  if (cursor_ >= count) return grEOF;
  CopyRowToBuffer(rows_[static_cast<std::size_t>(cursor_)], buffer);
  ++reads_;
  return grOK;
}

void MemoryDataSet::CopyRowToBuffer(const Row& row, std::byte* buffer) {
  // Zeroing leaves the presence byte of every null field at 0.
  std::memset(buffer, 0, static_cast<std::size_t>(recordSize_));
  Put(buffer + kIdOffset, row.id);
  Put(buffer + kFlagOffset, static_cast<std::uint8_t>(bfCurrent));
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    const TFieldValue& value = row.values[i];
    std::byte* at = buffer + offsets_[i];
    if (IsNullValue(value)) continue;
    Put(at, std::uint8_t{1});
    ++at;
    switch (defs_[i].dataType) {
      case ftString: {
        const std::string& text = std::get<std::string>(value);
        Put(at, static_cast<std::uint16_t>(text.size()));
        std::memcpy(at + 2, text.data(), text.size());
        break;
      }
      case ftInteger: Put(at, std::get<std::int32_t>(value)); break;
      case ftFloat: Put(at, std::get<double>(value)); break;
      case ftDate: Put(at, std::get<TDateTime>(value).value); break;
      case ftBoolean: Put(at, static_cast<std::uint8_t>(std::get<bool>(value))); break;
      case ftMemo:
        // Each copy appends a fresh pool entry and stores its index, and entries live until
        // InternalClose.
        memoPool_.push_back(std::get<std::string>(value));
        Put(at, static_cast<std::int32_t>(memoPool_.size() - 1));
        break;
      case ftUnknown: break;
    }
  }
}

bool MemoryDataSet::GetFieldData(const TField& field, const std::byte* buffer,
                                 TFieldValue& value) {
  // FieldNo is one-based, so it is shifted down to index defs_ and offsets_. A presence byte of 0
  // returns false and leaves value untouched.
  const auto i = static_cast<std::size_t>(field.FieldNo() - 1);
  const std::byte* at = buffer + offsets_[i];
  if (Take<std::uint8_t>(at) == 0) return false;
  ++at;
  switch (defs_[i].dataType) {
    case ftString: {
      const auto length = Take<std::uint16_t>(at);
      value = std::string(reinterpret_cast<const char*>(at + 2), length);
      return true;
    }
    case ftInteger: value = Take<std::int32_t>(at); return true;
    case ftFloat: value = Take<double>(at); return true;
    case ftDate: value = TDateTime{Take<double>(at)}; return true;
    case ftBoolean: value = Take<std::uint8_t>(at) != 0; return true;
    case ftMemo:
      value = memoPool_.at(static_cast<std::size_t>(Take<std::int32_t>(at)));
      return true;
    case ftUnknown: break;
  }
  return false;
}

void MemoryDataSet::SetFieldData(const TField& field, std::byte* buffer,
                                 const TFieldValue& value) {
  const auto i = static_cast<std::size_t>(field.FieldNo() - 1);
  std::byte* at = buffer + offsets_[i];
  // Clears the whole slot first so no bytes from an earlier, longer value remain, and a null value
  // ends here with presence 0.
  std::memset(at, 0, static_cast<std::size_t>(1 + PayloadSize(defs_[i])));
  if (IsNullValue(value)) return;
  Put(at, std::uint8_t{1});
  ++at;
  switch (defs_[i].dataType) {
    case ftString: {
      const std::string& text = std::get<std::string>(value);
      if (static_cast<int>(text.size()) > defs_[i].size) {
        throw std::logic_error("string longer than its field");
      }
      Put(at, static_cast<std::uint16_t>(text.size()));
      std::memcpy(at + 2, text.data(), text.size());
      break;
    }
    case ftInteger: Put(at, std::get<std::int32_t>(value)); break;
    case ftFloat: Put(at, std::get<double>(value)); break;
    case ftDate: Put(at, std::get<TDateTime>(value).value); break;
    case ftBoolean: Put(at, static_cast<std::uint8_t>(std::get<bool>(value))); break;
    case ftMemo:
      memoPool_.push_back(std::get<std::string>(value));
      Put(at, static_cast<std::int32_t>(memoPool_.size() - 1));
      break;
    case ftUnknown: break;
  }
}

std::vector<TFieldValue> MemoryDataSet::ValuesFromBuffer(
    const std::byte* buffer) {
  std::vector<TFieldValue> values(defs_.size());
  // Walks fields in display order but writes each to slot FieldNo-1, so SetIndex never reorders
  // row values. Calculated fields are skipped because they have no slot.
  for (int i = 0; i < FieldCount(); ++i) {
    const TField& field = Fields(i);
    if (field.FieldKind() != fkData) continue;
    GetFieldData(field, buffer,
                 values[static_cast<std::size_t>(field.FieldNo() - 1)]);
  }
  return values;
}

void MemoryDataSet::InternalInitRecord(std::byte* buffer) {
  // An all-zero buffer has every field null and id 0.
  std::memset(buffer, 0, static_cast<std::size_t>(recordSize_));
}

void MemoryDataSet::InternalGotoBookmark(const TBookmark& bookmark) {
  std::int32_t id = 0;
  const int index = Int32FromBookmark(bookmark, id) ? RowIndexOf(id) : -1;
  // An unreadable or unknown bookmark puts the cursor past the end.
  cursor_ = index >= 0 ? index : static_cast<int>(rows_.size());
}

TBookmark MemoryDataSet::GetBookmarkData(const std::byte* buffer) const {
  // The bookmark is the row id, not the position, so it survives inserts and deletes of other
  // rows.
  return Int32Bookmark(Take<std::int32_t>(buffer + kIdOffset));
}

void MemoryDataSet::SetBookmarkData(std::byte* buffer,
                                    const TBookmark& bookmark) {
  std::int32_t id = 0;
  if (Int32FromBookmark(bookmark, id)) Put(buffer + kIdOffset, id);
}

TBookmarkFlag MemoryDataSet::GetBookmarkFlag(const std::byte* buffer) const {
  return static_cast<TBookmarkFlag>(Take<std::uint8_t>(buffer + kFlagOffset));
}

void MemoryDataSet::SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag) {
  Put(buffer + kFlagOffset, static_cast<std::uint8_t>(flag));
}

void MemoryDataSet::InternalPost() {
  std::vector<TFieldValue> values = ValuesFromBuffer(ActiveBuffer());
  const int count = static_cast<int>(rows_.size());
  if (State() == dsInsert) {
    // Appends go after the last row, and inserts go at the cursor, clamped to [0, count]. The row
    // gets a new id, ignoring any id in the buffer, and the cursor moves onto it.
    int at = Appending() ? count : cursor_;
    if (at < 0) at = 0;
    if (at > count) at = count;
    rows_.insert(rows_.begin() + at, Row{nextId_++, std::move(values)});
    cursor_ = at;
    return;
  }
  if (cursor_ < 0 || cursor_ >= count) DatabaseError("No current record");
  // Edit replaces only the values, so the row keeps its id.
  rows_[static_cast<std::size_t>(cursor_)].values = std::move(values);
}

void MemoryDataSet::InternalDelete() {
  if (cursor_ < 0 || cursor_ >= static_cast<int>(rows_.size())) {
    DatabaseError("No current record");
  }
  // The cursor index is kept, so it now names the following row, or count if the last row was
  // removed.
  rows_.erase(rows_.begin() + cursor_);
}

// Gives a one-based position from the active buffer's id: id found at index 2 gives 3. Returns -1
// without an active buffer or when the flag isn't bfCurrent.
int MemoryDataSet::GetRecNo() {
  const std::byte* buffer = ActiveBuffer();
  if (buffer == nullptr || GetBookmarkFlag(buffer) != bfCurrent) return -1;
  const int index = RowIndexOf(Take<std::int32_t>(buffer + kIdOffset));
  return index < 0 ? -1 : index + 1;
}

int MemoryDataSet::InternalCompareBookmarks(const TBookmark& a,
                                            const TBookmark& b) {
  // Compares ids, not positions. A bookmark that fails to convert counts as id 0.
  std::int32_t x = 0, y = 0;
  Int32FromBookmark(a, x);
  Int32FromBookmark(b, y);
  return x < y ? -1 : (x > y ? 1 : 0);
}
