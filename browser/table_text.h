// Small text helpers of the window's table work.

#ifndef VELORIN_BROWSER_TABLE_TEXT_H_
#define VELORIN_BROWSER_TABLE_TEXT_H_

#include <cstddef>
#include <optional>
#include <string>

namespace browser {

// Without trailing blanks (fields come back padded to their width).
std::string TrimRight(const std::string& text);

// `text` as a text literal of a while-condition. The expression language
// has two quote characters and no escapes, and a literal ends at the first
// quote that began it: a text without single quotes goes in single quotes,
// one without double quotes in double quotes, and one with both is joined
// with + from pieces that each lack the quote they go in.
std::string Quoted(const std::string& text);

// The search key of a list: the parent's identifier followed by the typed
// text upper-cased by the Windows-1252 letter pairs (as the index keys are),
// cut to kSearchKeyLength characters. UTF-8 in and out; nothing when the
// text holds a character no table can store (no record can begin with it).
inline constexpr std::size_t kSearchKeyLength = 100;
std::optional<std::string> SearchKey(const std::string& parentId,
                                     const std::string& typed);

}  // namespace browser

#endif  // VELORIN_BROWSER_TABLE_TEXT_H_
