/*
 * Converts between the stored text of a field and its FieldValue. DecodeField and EncodeField
 * choose the conversion by the field's type. Numeric fields go through ParseNumber or ParseInteger
 * on the way in and FormatNumber or FormatInteger on the way out; these are built on
 * std::from_chars and std::to_chars, so no locale is consulted. EncodeField writes exactly the
 * field's width through PutPadded, which cuts a longer text or pads a shorter one with spaces.
 */
#include "engine/dbf/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

std::string_view TrimmedNumberText(std::string_view text) {
  // Leading spaces and NUL bytes are skipped. The number then runs to the first character that
  // cannot be part of one, so " 12.50  " becomes "12.50".
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) {
    text.remove_prefix(1);
  }
  size_t end = 0;
  while (end < text.size()) {
    char c = text[end];
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E';
    if (!ok) break;
    ++end;
  }
  text = text.substr(0, end);
  // std::from_chars does not accept a leading '+', so one is dropped: "+7" reads 7.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

void PutPadded(std::string_view text, int width, uint8_t* out) {
  size_t w = static_cast<size_t>(width);
  size_t n = std::min(text.size(), w);
  std::memcpy(out, text.data(), n);
  // Example: "AB" in width 4 is stored as "AB  ".
  std::memset(out + n, ' ', w - n);
}

}  // namespace

double ParseNumber(std::string_view text) {
  text = TrimmedNumberText(text);
  double value = 0.0;
  // The end pointer is ignored, so text after a readable start still counts: "12-3" reads 12.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(),
                                   value, std::chars_format::general);
  (void)ptr;
  // Blank text, unreadable text, overflow and infinite or NaN results all read 0.
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

int64_t ParseInteger(std::string_view text) {
  text = TrimmedNumberText(text);
  int64_t value = 0;
  // Parsing stops at the point, so "12.7" reads 12.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  // Too many digits clamps to the int64 limit of the text's sign instead of reading 0.
  if (ec == std::errc::result_out_of_range) {
    return (!text.empty() && text.front() == '-')
               ? std::numeric_limits<int64_t>::min()
               : std::numeric_limits<int64_t>::max();
  }
  if (ec != std::errc()) return 0;
  return value;
}

std::string FormatNumber(double value, int width, int decimals) {
  if (width <= 0) return {};
  char buf[400];
  // Infinite, NaN and values of 1e300 or more in size are not formatted; they end as asterisks.
  bool fits = std::isfinite(value) && std::fabs(value) < 1e300;
  std::string text;
  if (fits) {
    // Rounds to exactly `decimals` places: 3.14159 with 2 decimals gives "3.14", which width 6
    // pads to "  3.14".
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
      fits = false;
    } else {
      text.assign(buf, ptr);
      // No "-0.00": a value that rounds to zero is zero.
      if (!text.empty() && text.front() == '-' &&
          text.find_first_not_of("-0.") == std::string::npos) {
        // Example: -0.001 with 2 decimals formats as "-0.00" and is stored as "0.00".
        text.erase(0, 1);
      }
    }
  }
  // Example: 12345.6 with width 6 and 2 decimals gives "12345.60", which is eight characters, so
  // the field holds "******".
  if (!fits || text.size() > static_cast<size_t>(width)) {
    return std::string(static_cast<size_t>(width), '*');
  }
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string FormatInteger(int64_t value, int width) {
  if (width <= 0) return {};
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? ptr : buf);
  // The minus sign counts toward the width: -123 in width 3 becomes "***".
  if (text.size() > static_cast<size_t>(width)) {
    return std::string(static_cast<size_t>(width), '*');
  }
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

void DecodeField(const FieldDef& def, const uint8_t* record,
                 const DatePicture& picture, FieldValue* value) {
  // def.offset counts from the start of the record, where the deleted mark sits before the first
  // field.
  const char* bytes = reinterpret_cast<const char*>(record + def.offset);
  std::string_view stored(bytes, static_cast<size_t>(def.width));
  // Reset member by member: the text keeps its capacity from record to
  // record.
  value->text.clear();
  value->integer = 0;
  value->number = 0.0;
  value->logical = false;
  switch (def.type) {
    case 'C':
      value->text.assign(stored);
      break;
    case 'N':
    case 'F':
      // With decimals only `number` is set. Without decimals `integer` holds the value and
      // `number` holds a copy, so either member can be read.
      if (def.decimals > 0) {
        value->number = ParseNumber(stored);
      } else {
        value->integer = ParseInteger(stored);
        value->number = static_cast<double>(value->integer);
      }
      break;
    case 'D':
      value->text = picture.FromStored(stored);
      break;
    case 'L':
      // Only the first byte decides; an empty field reads false.
      value->logical = !stored.empty() && IsTrueLogical(static_cast<uint8_t>(stored[0]));
      break;
    case 'M':
      // The memo's block number; a blank field reads 0.
      value->integer = ParseInteger(stored);
      break;
    default:
      value->text.assign(stored);
      break;
  }
}

void EncodeField(const FieldDef& def, const FieldValue& value,
                 const DatePicture& picture, uint8_t* record) {
  uint8_t* out = record + def.offset;
  std::string text;
  switch (def.type) {
    case 'N':
    case 'F':
      text = def.decimals > 0 ? FormatNumber(value.number, def.width, def.decimals)
                              : FormatInteger(value.integer, def.width);
      break;
    case 'D':
      // Eight spaces, the empty date, when the text is not a valid date in the picture.
      if (!picture.ToStored(value.text, &text)) text = "        ";
      break;
    case 'L':
      text = value.logical ? "T" : "F";
      break;
    case 'M':
      text = FormatInteger(value.integer, def.width);
      break;
    default:
      // C and any type without a case of its own are copied straight from the value's text, then
      // cut or space-padded to the width.
      PutPadded(value.text, def.width, out);  // no copy of the text
      return;
  }
  PutPadded(text, def.width, out);
}

}  // namespace engine
