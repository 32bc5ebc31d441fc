// Defaults of the cursor protocol for derived data sets that do not need
// more.

#include <algorithm>
#include <cstring>

#include "platform/db/data_set.h"

// Moves the cursor to the record a buffer holds by reading the buffer's bookmark and going to it,
// so it depends on GetBookmarkData and InternalGotoBookmark of the same data set agreeing on the
// bookmark's form.
void TDataSet::InternalSetToRecord(const std::byte* buffer) {
  InternalGotoBookmark(GetBookmarkData(buffer));
}

void TDataSet::SetBookmarkData(std::byte*, const TBookmark&) {}

TBookmarkFlag TDataSet::GetBookmarkFlag(const std::byte*) const {
  return bfCurrent;
}

void TDataSet::SetBookmarkFlag(std::byte*, TBookmarkFlag) {}

void TDataSet::SetFieldData(const TField&, std::byte*, const TFieldValue&) {
  DatabaseError("Cannot modify a read-only dataset");
}

// Zero-fills the record part of the buffer; with a record size of zero or less nothing is written.
void TDataSet::InternalInitRecord(std::byte* buffer) {
  if (recordSize_ > 0) {
    std::memset(buffer, 0, static_cast<std::size_t>(recordSize_));
  }
}

void TDataSet::InternalEdit() {}

void TDataSet::InternalInsert() {}

void TDataSet::InternalPost() {
  DatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::InternalCancel() {}

void TDataSet::InternalDelete() {
  DatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::InternalRefresh() {}

// Returns -1 by default, as GetRecNo also does; InternalSetRecNo reads a number that is not
// positive as no known position.
int TDataSet::GetRecordCount() { return -1; }

int TDataSet::GetRecNo() { return -1; }

// Moves relative to the current number: at record 3, asking for 7 calls MoveBy(4); nothing happens
// when either number is not positive or the two are equal.
void TDataSet::InternalSetRecNo(int recNo) {
  const int current = GetRecNo();
  if (current > 0 && recNo > 0 && recNo != current) MoveBy(recNo - current);
}

bool TDataSet::GetCanModify() const { return true; }

// Orders bookmarks byte by byte over their common length, then the shorter first: {1,2} before
// {1,2,0}, and {1,3} after {1,2,9}; memcmp is skipped when either bookmark is empty.
int TDataSet::InternalCompareBookmarks(const TBookmark& a,
                                       const TBookmark& b) {
  const std::size_t common = std::min(a.size(), b.size());
  const int order =
      common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
  if (order != 0) return order < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TDataSet::InternalBookmarkValid(const TBookmark&) { return true; }
