// Bookmarks: the bytes by which a derived data set finds a record again.
//
// The data set base never looks inside a bookmark; the derived data set
// writes it into its record buffers (GetBookmarkData) and goes back to it
// (InternalGotoBookmark). An empty bookmark names no record.

#ifndef VELORIN_PLATFORM_DB_BOOKMARK_H_
#define VELORIN_PLATFORM_DB_BOOKMARK_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using TBookmark = std::vector<std::byte>;

// A bookmark that holds one 32-bit number, as data sets that find records by
// record number use.
inline TBookmark Int32Bookmark(std::int32_t value) {
  TBookmark bookmark(sizeof value);
  std::memcpy(bookmark.data(), &value, sizeof value);
  return bookmark;
}

// The number of a bookmark made by Int32Bookmark; false when the bookmark is
// not four bytes long.
inline bool Int32FromBookmark(const TBookmark& bookmark, std::int32_t& value) {
  if (bookmark.size() != sizeof value) return false;
  std::memcpy(&value, bookmark.data(), sizeof value);
  return true;
}

#endif  // VELORIN_PLATFORM_DB_BOOKMARK_H_
