/*
 * Implements TDataSet's buffer, bookmark and navigation protocol over the derived class's Cursor
 * operations. Each cursor result passes through Check or Result, which accept the two end codes
 * and raise ETzDatasetError for any other nonzero number. The crack_ state records where the
 * cursor stands against TDataSet's crack; open, close, First, Last, bookmark jumps and
 * CursorMovedTo set it, and GetRecord reads and updates it on each move. Each buffer holds the
 * record data followed by a 4-byte record number and a 1-byte flag. Locate and Lookup try the
 * cursor's key search and fall back to TDataSet's own scan.
 */
#include "engine/component/tz_prim_dataset.h"

#include <cstring>

#include "engine/component/tz_errors.h"

namespace {

constexpr int kBookmarkSize = 4;
// With a data size of 100, the record number takes bytes 100 to 103 and the flag byte 104, so a
// buffer is 105 bytes.
constexpr int kTrailerSize = kBookmarkSize + 1;  // bookmark and its flag

}  // namespace

TTzPrimDataset::TTzPrimDataset(std::string name)
    : TDataSet(std::move(name)) {}

// --- Errors ---------------------------------------------------------------------

void TTzPrimDataset::CursorFailed(int error) {
  throw ETzDatasetError(error, "Dataset error: " + CursorErrorMessage(error));
}

void TTzPrimDataset::Check(int error) {
  // The end codes pass silently; callers that need them look at the number themselves, as
  // InternalFirst and GetRecord do.
  if (error != 0 && error != kTzBeginOfData && error != kTzEndOfData) {
    CursorFailed(error);
  }
}

TGetResult TTzPrimDataset::Result(int error, bool doCheck) {
  switch (error) {
    case 0:
      return grOK;
    case kTzBeginOfData:
      return grBOF;
    case kTzEndOfData:
      return grEOF;
    default:
      // Without doCheck an error is reported as grError instead of raised, leaving the decision to
      // the caller.
      if (doCheck) CursorFailed(error);
      return grError;
  }
}

// --- Buffers and bookmarks -------------------------------------------------------

std::int32_t TTzPrimDataset::BufferRecNo(const std::byte* buffer) const {
  std::int32_t recno = 0;
  // memcpy is used because the slot after the data need not be aligned for an int32.
  std::memcpy(&recno, buffer + dataSize_, sizeof recno);
  return recno;
}

void TTzPrimDataset::SetBufferRecNo(std::byte* buffer,
                                    std::int32_t recno) const {
  std::memcpy(buffer + dataSize_, &recno, sizeof recno);
}

int TTzPrimDataset::GetRecordSize() const { return dataSize_ + kTrailerSize; }

TBookmark TTzPrimDataset::GetBookmarkData(const std::byte* buffer) const {
  return Int32Bookmark(BufferRecNo(buffer));
}

void TTzPrimDataset::SetBookmarkData(std::byte* buffer,
                                     const TBookmark& bookmark) {
  std::int32_t recno = 0;
  // A bookmark that is not a 32-bit record number leaves the buffer unchanged.
  if (Int32FromBookmark(bookmark, recno)) SetBufferRecNo(buffer, recno);
}

TBookmarkFlag TTzPrimDataset::GetBookmarkFlag(const std::byte* buffer) const {
  return static_cast<TBookmarkFlag>(buffer[dataSize_ + kBookmarkSize]);
}

void TTzPrimDataset::SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag) {
  buffer[dataSize_ + kBookmarkSize] = static_cast<std::byte>(flag);
}

int TTzPrimDataset::InternalCompareBookmarks(const TBookmark& a,
                                             const TBookmark& b) {
  std::int32_t x = 0, y = 0;
  Int32FromBookmark(a, x);
  Int32FromBookmark(b, y);
  // Compared as signed integers: record 3 against record 12 gives -1.
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool TTzPrimDataset::InternalBookmarkValid(const TBookmark& bookmark) {
  std::int32_t recno = 0;
  // Valid only from 1 up to the current count: with 10 records, 0 and 11 are rejected, and a
  // failing count rejects every bookmark.
  if (!Int32FromBookmark(bookmark, recno) || recno < 1) return false;
  int count = 0;
  return CursorRecordCount(count) == 0 && recno <= count;
}

void TTzPrimDataset::InternalGotoBookmark(const TBookmark& bookmark) {
  std::int32_t recno = 0;
  if (!Int32FromBookmark(bookmark, recno)) {
    // A bookmark that cannot be read leaves the data set on no record.
    crack_ = Crack::Empty;
    return;
  }
  // A record that is gone leaves the cursor on none; Resync then reports it.
  crack_ = CursorGotoBookmark(recno) == 0 ? Crack::None : Crack::Empty;
}

void TTzPrimDataset::CursorMovedTo(bool onRecord) {
  crack_ = onRecord ? Crack::None : Crack::Empty;
}

// --- Opening and moving ------------------------------------------------------------

void TTzPrimDataset::InternalOpen() {
  // The crack is reset before the cursor opens, so a failed open leaves no record to show.
  crack_ = Crack::Empty;
  Check(CursorOpen());
}

void TTzPrimDataset::InternalClose() {
  crack_ = Crack::Empty;
  Check(CursorClose());
}

void TTzPrimDataset::InternalFirst() {
  const int error = CursorFirst();
  Check(error);
  // After First the cursor is on the first record but the crack sits before it, so the next gmNext
  // reads that record instead of skipping it; an end-of-data answer means there are no records.
  crack_ = error == 0 ? Crack::BeforeFirst : Crack::Empty;
}

void TTzPrimDataset::InternalLast() {
  const int error = CursorLast();
  Check(error);
  // Likewise at the other end: the first gmPrior after Last reads the last record itself.
  crack_ = error == 0 ? Crack::AfterLastOn : Crack::Empty;
}

TGetResult TTzPrimDataset::GetRecord(std::byte* buffer, TGetMode mode,
                                     bool doCheck) {
  int error = 0;
  switch (mode) {
    case gmCurrent:
      // A current record exists only with no crack; before the first record that is BOF, and every
      // other crack is EOF.
      if (crack_ == Crack::BeforeFirst) return grBOF;
      if (crack_ != Crack::None) return grEOF;
      error = CursorGetCurrent(buffer);
      break;
    case gmNext:
      switch (crack_) {
        case Crack::Empty:
        case Crack::AfterLastOn:
        case Crack::AfterLastPast:
          return grEOF;
        case Crack::BeforeFirst:
          error = CursorGetCurrent(buffer);
          if (error == 0) crack_ = Crack::None;
          // End of data here means there are no records, so the crack becomes Empty.
          if (error == kTzEndOfData) crack_ = Crack::Empty;
          break;
        case Crack::None:
          error = CursorGetNext(buffer);
          // The cursor now stands past the last record; the crack remembers it so a later gmPrior
          // steps back one record instead of two.
          if (error == kTzEndOfData) crack_ = Crack::AfterLastPast;
          break;
      }
      break;
    case gmPrior:
      switch (crack_) {
        case Crack::Empty:
        case Crack::BeforeFirst:
          return grBOF;
        case Crack::AfterLastOn:
          error = CursorGetCurrent(buffer);
          if (error == 0) crack_ = Crack::None;
          if (error == kTzEndOfData) crack_ = Crack::Empty;
          break;
        case Crack::AfterLastPast:
          error = CursorGetPrior(buffer);
          if (error == 0) crack_ = Crack::None;
          // Meeting the beginning when stepping back from past the end means there is no record to
          // stand on.
          if (error == kTzBeginOfData) crack_ = Crack::Empty;
          break;
        case Crack::None:
          error = CursorGetPrior(buffer);
          // At the beginning the cursor stays on the first record, so the crack goes before it.
          if (error == kTzBeginOfData) crack_ = Crack::BeforeFirst;
          break;
      }
      break;
  }
  // Only a buffer actually read is marked current; GetRecNo relies on this flag.
  if (error == 0) SetBookmarkFlag(buffer, bfCurrent);
  return Result(error, doCheck);
}

// --- Records ---------------------------------------------------------------------

void TTzPrimDataset::InternalInitRecord(std::byte* buffer) {
  // The whole buffer, trailer included, is zeroed before the derived class fills in a blank
  // record.
  std::memset(buffer, 0, static_cast<std::size_t>(GetRecordSize()));
  Check(CursorInitRecord(buffer));
}

void TTzPrimDataset::InternalPost() {
  // Insert state selects an append; otherwise the record under the cursor is overwritten.
  Check(CursorPost(ActiveBuffer(), State() == dsInsert));
}

void TTzPrimDataset::InternalDelete() { Check(CursorDelete()); }

void TTzPrimDataset::InternalRefresh() { Check(CursorForceReread()); }

int TTzPrimDataset::GetRecordCount() {
  int count = 0;
  Check(CursorRecordCount(count));
  return count;
}

int TTzPrimDataset::GetRecNo() {
  std::byte* buffer = ActiveBuffer();
  // A buffer not read from the cursor has no record number to give, so the answer is -1.
  if (buffer == nullptr || GetBookmarkFlag(buffer) != bfCurrent) return -1;
  return BufferRecNo(buffer);
}

void TTzPrimDataset::InternalSetRecNo(int recNo) {
  // Record numbers below 1 are ignored.
  if (recNo > 0) GotoBookmark(Int32Bookmark(recNo));
}

// --- Searching -------------------------------------------------------------------

int TTzPrimDataset::CursorLocate(const std::vector<TFieldValue>&,
                                 TLocateOptions, bool& found) {
  found = false;
  // The base class has no key search, so Locate and Lookup fall back to TDataSet's scan.
  return kLocateNotSupported;
}

bool TTzPrimDataset::Locate(const std::string& keyFields,
                            const std::vector<TFieldValue>& keyValues,
                            TLocateOptions options) {
  CheckBrowseMode();
  bool found = false;
  const int error = CursorLocate(keyValues, options, found);
  if (error == kLocateNotSupported) {
    return TDataSet::Locate(keyFields, keyValues, options);
  }
  // The cursor moved: the window no longer knows where it stands.
  CursorPosChanged();
  // The position change is marked before Check, so TDataSet knows the cursor moved even when an
  // error is raised.
  Check(error);
  // A miss returns false with no scroll events, although the cursor has moved.
  if (!found) return false;
  DoBeforeScroll();
  // The record found is shown centred in the window, between the scroll events.
  Resync(rmExact | rmCenter);
  DoAfterScroll();
  return true;
}

TFieldValue TTzPrimDataset::Lookup(const std::string& keyFields,
                                   const std::vector<TFieldValue>& keyValues,
                                   const std::string& resultField) {
  CheckBrowseMode();
  TField& result = FieldByName(resultField);
  bool found = false;
  // Lookup passes no options, so the key is compared as given.
  const int error = CursorLocate(keyValues, 0, found);
  if (error == kLocateNotSupported) {
    return TDataSet::Lookup(keyFields, keyValues, resultField);
  }
  CursorPosChanged();
  Check(error);
  TFieldValue value;
  // Only data fields are read from the record; other field kinds give an empty value.
  if (found && result.FieldKind() == fkData) {
    // A scratch buffer is used so the record buffers the data set shows are not overwritten.
    std::vector<std::byte> buffer(static_cast<std::size_t>(GetRecordSize()));
    // A failed read leaves the value empty and raises nothing.
    if (CursorGetCurrent(buffer.data()) == 0) {
      GetFieldData(result, buffer.data(), value);
    }
  }
  return value;
}
