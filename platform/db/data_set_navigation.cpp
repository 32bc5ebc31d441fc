// The buffer window and moving through it: reading records around the
// cursor, First, Last, MoveBy, Resync and bookmarks.

#include <algorithm>

#include "base/scope_guard.h"
#include "platform/db/data_set.h"

// --- Reading records into the window ----------------------------------------

TGetResult TDataSet::FetchRecord(int slot, TGetMode mode, bool doCheck) {
  // Calculated fields are filled only for a record that was actually read; on grBOF, grEOF or
  // grError the slot keeps whatever it held, and callers then do not take that slot into the
  // window.
  RecordSlot& target = slots_[static_cast<std::size_t>(slot)];
  const TGetResult result = GetRecord(target.data.get(), mode, doCheck);
  if (result == grOK) CalculateFields(slot);
  return result;
}

// currentRecord_ of -1 (after CursorPosChanged) never equals a row, so the cursor is always placed
// again; a known row skips InternalSetToRecord.
void TDataSet::SetCurrentRecord(int index) {
  if (currentRecord_ == index) return;
  // A new record is not in the cursor's data yet: there is nothing to go to.
  if ((state_ == dsInsert) && index == activeRecord_) return;
  InternalSetToRecord(slots_[static_cast<std::size_t>(index)].data.get());
  currentRecord_ = index;
}

// Does nothing when closed or when the window is empty, since there is no buffered record to stand
// on.
void TDataSet::UpdateCursorPos() {
  if (state_ != dsInactive && recordCount_ > 0) SetCurrentRecord(activeRecord_);
}

// Reads the record after the last buffered one. A full window moves forward
// by one: its first record drops out.
bool TDataSet::GetNextRecord() {
  // gmNext moves from the cursor, so it must stand on the last buffered record first. Example:
  // bufferCount 3, all three rows full, active row 1: the record goes into the spare (index 3),
  // the left rotation makes it row 2, the old row 0 becomes the spare, active becomes 0 and
  // windowShift_ 1.
  if (recordCount_ > 0) SetCurrentRecord(recordCount_ - 1);
  const bool full = recordCount_ == bufferCount_;
  const int target = full ? SpareSlot() : recordCount_;
  // A failed read leaves the cursor on a crack, which is no buffered row.
  if (FetchRecord(target, gmNext, true) != grOK) {
    CursorPosChanged();
    return false;
  }
  if (full) {
    std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
    if (activeRecord_ > 0) --activeRecord_;
    ++windowShift_;
  } else {
    ++recordCount_;
  }
  currentRecord_ = recordCount_ - 1;
  return true;
}

// Reads the record before the first buffered one into row 0; the others move
// down a row, and in a full window the last one drops out.
bool TDataSet::GetPriorRecord() {
  // gmPrior moves from the cursor, so it is put on row 0 first.
  if (recordCount_ > 0) SetCurrentRecord(0);
  if (FetchRecord(SpareSlot(), gmPrior, true) != grOK) {
    CursorPosChanged();
    return false;
  }
  // The right rotation brings the spare, holding the new record, to row 0; in a full window the
  // old last row becomes the spare.
  std::rotate(slots_.begin(), slots_.end() - 1, slots_.end());
  if (recordCount_ < bufferCount_) ++recordCount_;
  // The active row moves down with its record; the min keeps it inside the window.
  activeRecord_ = std::min(activeRecord_ + 1, recordCount_ - 1);
  --windowShift_;
  currentRecord_ = 0;
  return true;
}

// Reads forward until the window is full or the cursor meets the end, and returns how many records
// came in.
int TDataSet::GetNextRecords() {
  int count = 0;
  while (recordCount_ < bufferCount_ && GetNextRecord()) ++count;
  return count;
}

int TDataSet::GetPriorRecords() {
  int count = 0;
  while (recordCount_ < bufferCount_ && GetPriorRecord()) ++count;
  return count;
}

// The cursor stands before the first record, so the next read fills row 0; Bof stays set because
// the window starts at the first record.
void TDataSet::FillFromFirst() {
  ClearBuffers();
  InternalFirst();
  GetNextRecord();
  GetNextRecords();
  bof_ = true;
  eof_ = recordCount_ == 0;
}

// --- Moving -----------------------------------------------------------------

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  // If a read raises, the links still get one data-set change, with Bof and Eof matching what was
  // read.
  ScopeGuard startOnFailure([&] {
    bof_ = true;
    eof_ = recordCount_ == 0;
    DataEvent(deDataSetChange);
  });
  FillFromFirst();
  startOnFailure.Dismiss();
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  ScopeGuard endOnFailure([&] {
    eof_ = true;
    bof_ = recordCount_ == 0;
    DataEvent(deDataSetChange);
  });
  // Reads backward from after the last record. Example: two records and bufferCount 3 give
  // recordCount_ 2 and active row 1.
  InternalLast();
  GetPriorRecord();
  GetPriorRecords();
  endOnFailure.Dismiss();
  activeRecord_ = std::max(recordCount_ - 1, 0);
  eof_ = true;
  bof_ = recordCount_ == 0;
  DataEvent(deDataSetChange);
  DoAfterScroll();
}

int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  // An untried move returns before BeforeScroll, so it runs no event at all.
  if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) {
    return 0;
  }
  DoBeforeScroll();
  bof_ = eof_ = false;
  // windowShift_ counts the rows the window moved and becomes the scroll's info. Example:
  // bufferCount 3, active row 2 of a full window, MoveBy(2): each step reads one record, so
  // windowShift_ is 2 and old row r is now row r - 2.
  windowShift_ = 0;
  int moved = 0;
  ScopeGuard scrollOnFailure([&] {
    if (moved != 0 || windowShift_ != 0) {
      DataEvent(deDataSetScroll, nullptr, windowShift_);
    }
  });
  while (distance > 0) {
    if (activeRecord_ < recordCount_ - 1) {
      ++activeRecord_;
    } else if (GetNextRecord()) {
      activeRecord_ = recordCount_ - 1;
    } else {
      eof_ = true;
      break;
    }
    --distance;
    ++moved;
  }
  while (distance < 0) {
    if (activeRecord_ > 0) {
      --activeRecord_;
    } else if (GetPriorRecord()) {
      activeRecord_ = 0;
    } else {
      bof_ = true;
      break;
    }
    ++distance;
    --moved;
  }
  scrollOnFailure.Dismiss();
  // moved is 0 only when the first step met an end; then no data event is sent, but AfterScroll
  // still runs.
  if (moved != 0) DataEvent(deDataSetScroll, nullptr, windowShift_);
  DoAfterScroll();
  return moved;
}

// --- Re-reading -------------------------------------------------------------

void TDataSet::Resync(TResyncMode mode) {
  CheckActive();
  ReadWindow(mode, activeRecord_);
}

void TDataSet::ReadWindow(TResyncMode mode, int keepRow) {
  const int spare = SpareSlot();
  if (mode & rmExact) {
    CursorPosChanged();
    if (FetchRecord(spare, gmCurrent, true) != grOK) {
      DatabaseError("Record not found");
    }
  } else {
    // A cursor the base placed stands on a buffered record: read around the
    // active one. One the derived class moved (CursorPosChanged) stays.
    if (currentRecord_ >= 0) UpdateCursorPos();
    CursorPosChanged();
    // Without rmExact a cursor on a crack falls back to the next record, then the prior one.
    if (FetchRecord(spare, gmCurrent, false) != grOK &&
        FetchRecord(spare, gmNext, false) != grOK &&
        FetchRecord(spare, gmPrior, false) != grOK) {
      ClearBuffers();
      bof_ = eof_ = true;
      DataEvent(deDataSetChange);
      return;
    }
  }
  // keep is how many prior records to read above the current one. Example: bufferCount 5 with
  // rmCenter gives 2.
  int keep = (mode & rmCenter) ? (bufferCount_ - 1) / 2 : keepRow;
  // The record read becomes the only one of the window, then the window
  // fills around it.
  std::rotate(slots_.begin(), slots_.end() - 1, slots_.end());
  recordCount_ = 1;
  activeRecord_ = 0;
  currentRecord_ = 0;
  bof_ = eof_ = false;
  ScopeGuard refreshOnFailure([this] { DataEvent(deDataSetChange); });
  while (keep > 0 && GetPriorRecord()) --keep;
  // Forward fills below; the second backward pass fills the rows left when the end came early.
  GetNextRecords();
  GetPriorRecords();
  refreshOnFailure.Dismiss();
  DataEvent(deDataSetChange);
}

void TDataSet::Refresh() {
  CheckBrowseMode();
  // The cursor is put on the active record first, so InternalRefresh re-reads that record.
  UpdateCursorPos();
  InternalRefresh();
  Resync();
}

// --- Bookmarks --------------------------------------------------------------

TBookmark TDataSet::GetBookmark() {
  if ((state_ != dsBrowse && state_ != dsEdit) || recordCount_ == 0) {
    return {};
  }
  const std::byte* buffer = ActiveBuffer();
  if (buffer == nullptr || GetBookmarkFlag(buffer) != bfCurrent) return {};
  return GetBookmarkData(buffer);
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (bookmark.empty()) return;
  CheckBrowseMode();
  DoBeforeScroll();
  InternalGotoBookmark(bookmark);
  Resync(rmExact | rmCenter);
  DoAfterScroll();
}

void TDataSet::FreeBookmark(TBookmark& bookmark) {
  bookmark.clear();
  bookmark.shrink_to_fit();
}

// An empty bookmark sorts first. Example: empty a and non-empty b give 0 - 1 = -1; two empty
// bookmarks give 0.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
  if (a.empty() || b.empty()) {
    return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
  }
  return InternalCompareBookmarks(a, b);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) {
  return state_ != dsInactive && !bookmark.empty() &&
         InternalBookmarkValid(bookmark);
}

TBookmark TDataSet::BookmarkAt(int bufferIndex) {
  // The new record of insert state has no bookmark yet, whatever its buffer's flag says.
  if (state_ == dsInsert && bufferIndex == activeRecord_) return {};
  const std::byte* buffer =
      slots_[static_cast<std::size_t>(bufferIndex)].data.get();
  if (GetBookmarkFlag(buffer) != bfCurrent) return {};
  return GetBookmarkData(buffer);
}
