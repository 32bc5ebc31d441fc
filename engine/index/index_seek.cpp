/*
 * Chooses the current order and seeks by key in the table's production index. Each seek runs
 * inside a read bracket: it builds the bytes that must match and a full-length search key,
 * descends to the first key at or after it, and steps forward past records the area hides. The key
 * type decides how text becomes a key: character keys go through SearchBytes, dates and numbers
 * are encoded from their value. The mode only decides the padding and where the table ends up when
 * nothing matches.
 */
#include "engine/index/index_seek.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ascii.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_calendar.h"
#include "engine/index/production_index.h"
#include "engine/index/tag_definition.h"
#include "engine/workarea/read_bracket.h"
#include "engine/workarea/work_area.h"

namespace engine {
namespace {

enum class SeekMode { kFind, kExact, kNear };

// Search text longer than this is cut before it is converted.
constexpr std::size_t kMaxSearchText = 100;

// Only spaces and tabs are trimmed; all-blank input gives an empty view.
std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// The search key and how many of its bytes must match, for tags of numbers
// and dates: the text's value, matched whole.
std::string ValueSearchKey(const TagKey& key, std::string_view text) {
  std::string bytes(static_cast<std::size_t>(key.length()), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
  std::string value(Trim(text));
  if (key.type() == KeyType::kDate) {
    // Dates go through their day number and the double encoding; text that is not a number gives 0
    // through strtod.
    EncodeDoubleKey(DayNumberOf(ParseDtos(value)), out);
  } else if (key.length() == kNumericKeyLength) {
    EncodeNumericKey(std::strtod(value.c_str(), nullptr), out);
  } else {
    EncodeDoubleKey(std::strtod(value.c_str(), nullptr), out);
  }
  return bytes;
}

bool Seek(WorkArea& area, std::string_view text, SeekMode mode) {
  return InReadBracket(area, [&] {
    ProductionIndex* index = ProductionIndex::Of(area);
    TagOrder* order = index != nullptr ? index->tag_order() : nullptr;
    if (order == nullptr) {
      ThrowEngineError(ErrorNumber::InternalError,
                       "Cannot use Find() with index order 0 (natural order) [Find]");
    }
    // Empty text reports not found and leaves the record where it was, without going to end of
    // file.
    if (text.empty()) return false;
    const int t = index->order() - 1;
    const TagKey& key = index->key(t);
    const bool descending = index->tag(t).header.descending;
    const std::size_t key_length = static_cast<std::size_t>(key.length());

    // The bytes to match and the full-length key to descend with.
    std::string match;
    std::string search;
    if (key.type() == KeyType::kCharacter) {
      std::string padded(text.substr(0, kMaxSearchText));
      // FindExact pads a short text with spaces to the key length, so trailing key bytes must be
      // spaces as well.
      if (mode == SeekMode::kExact && padded.size() < key_length) {
        padded.resize(key_length, ' ');
      }
      match = key.SearchBytes(padded);
      search = match;
      // Shorter texts seek their prefix: the lowest key that begins with them,
      // which in a descending tag is the one padded with 0xFE.
      search.resize(key_length, descending ? '\xFE' : '\0');
    } else {
      match = ValueSearchKey(key, text);
      search = match;
    }

    // r is 0 when no key lies at or after the search key; hidden records are skipped with Next
    // until a visible one or the end.
    std::uint32_t r = order->SeekAtOrAfter(reinterpret_cast<const std::uint8_t*>(search.data()));
    while (r != 0) {
      area.Go(r);
      if (area.IsVisible()) break;
      r = order->Next();
    }
    // Found when the key's first match.size() bytes equal the match bytes: in a 10-byte tag, Find
    // "AB" matches "ABC" and "AB".
    bool found = r != 0 && std::memcmp(order->current_key(), match.data(), match.size()) == 0;
    // FindNear stays on the next greater visible key, going to end of file only when none remains.
    if (!found && (mode != SeekMode::kNear || r == 0)) area.GoEof();
    return found;
  });
}

}  // namespace

void SetOrderToTag(WorkArea& area, std::string_view name) {
  InReadBracket(area, [&] {
    // The empty name selects record-number order, with or without an index.
    std::string wanted = ascii::ToUpper(Trim(name).substr(0, kMaxTagNameLength));
    ProductionIndex* index = ProductionIndex::Of(area);
    if (wanted.empty()) {
      if (index != nullptr) {
        index->SelectOrder(0);
      } else {
        area.SetOrder(nullptr);
      }
      return;
    }
    // Tag numbers are FindTag's 0-based index plus 1; without an index every name is unknown.
    int found = index != nullptr ? index->file().FindTag(wanted) : -1;
    if (found < 0) {
      ThrowEngineError(ErrorNumber::InvalidParameter,
                       "Invalid Index Order Specified: SET_ORDER_TO. [SetOrderToTag(" + wanted +
                           ")] (DBF=" + area.path() + ")");
    }
    index->SelectOrder(found + 1);
  });
}

int CurrentOrder(WorkArea& area) {
  ProductionIndex* index = ProductionIndex::Of(area);
  // Without an index the order is always 0.
  return index != nullptr ? index->order() : 0;
}

bool Find(WorkArea& area, std::string_view text) {
  return Seek(area, text, SeekMode::kFind);
}

bool FindExact(WorkArea& area, std::string_view text) {
  return Seek(area, text, SeekMode::kExact);
}

bool FindNear(WorkArea& area, std::string_view text) {
  return Seek(area, text, SeekMode::kNear);
}

}  // namespace engine
