// The record buffers of TTzDataSet: their layout, the copies between the
// engine's record and a buffer, field values and the field classes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/component/tz_dataset.h"
#include "engine/component/tz_date_field.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_float_field.h"
#include "engine/component/tz_integer_field.h"
#include "engine/component/tz_string_field.h"
#include "engine/component/tz_text.h"
#include "engine/engine.h"
#include "engine/workarea/work_area.h"

namespace {

// Caps the size a numeric field def reports: a stored width of 25 gives size 20 in BuildLayout,
// while the slot keeps the full width.
constexpr int kMaxFieldDigits = 20;

// Reads through memcpy because slots start at byte 1 and follow field widths, so their offsets are
// generally not aligned for T.
template <class T>
T Load(const std::byte* from) {
  T value{};
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void Store(std::byte* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647 and -3000000000 becomes
// -2147483648.
std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

// The date-time value of a stored date (YYYYMMDD); NaN for an empty or
// invalid one.
double StoredDateValue(std::string_view stored) {
  // Eight digits are split 4-2-2 into year, month and day; a blank stored date of eight spaces
  // fails the digit check and gives NaN, which the buffer uses as its empty date.
  if (stored.size() != 8) return std::nan("");
  int parts[3] = {0, 0, 0};
  const int lengths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < lengths[p]; ++k, ++at) {
      const char c = stored[at];
      if (c < '0' || c > '9') return std::nan("");
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  // Digits that form no calendar date, such as month 13, also give NaN.
  if (!IsValidDate(parts[0], parts[1], parts[2])) return std::nan("");
  return EncodeDate(parts[0], parts[1], parts[2]).value;
}

// YYYYMMDD of a date-time value.
std::string StoredDate(double value) {
  int year = 0, month = 0, day = 0;
  DecodeDate(TDateTime{value}, year, month, day);
  // A value that decodes to no valid date gives an empty string, which BufferToRecord writes as a
  // blank date.
  if (!IsValidDate(year, month, day)) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

}  // namespace

// --- Layout ------------------------------------------------------------------------

void TTzDataSet::BuildLayout() {
  // Slots and field defs are rebuilt in the order of fieldProps_, so slot i belongs to field
  // number i+1, as SlotOf and both record copies expect.
  slots_.clear();
  std::vector<TFieldDef>& defs = FieldDefsForOpen();
  defs.clear();
  // Byte 0 holds the deleted flag, so the first field starts at 1.
  int offset = 1;  // byte 0: the deleted flag
  for (const TDbfFieldProp& prop : fieldProps_) {
    Slot slot;
    slot.type = prop.type;
    // A numeric field with decimals is held as a double and one without as an int32: N width 10
    // with 0 decimals takes 4 bytes, with 2 decimals 8.
    slot.isFloat = (prop.type == 'N' || prop.type == 'F') && prop.decimals > 0;
    slot.width = prop.width;
    slot.offset = offset;
    TFieldDef def;
    def.name = prop.name;
    switch (prop.type) {
      case 'D':
        def.dataType = ftDate;
        offset += 8;
        break;
      case 'N':
      case 'F':
        def.dataType = slot.isFloat ? ftFloat : ftInteger;
        def.size = std::min(prop.width, kMaxFieldDigits);
        def.precision = slot.isFloat ? prop.decimals : 0;
        offset += slot.isFloat ? 8 : 4;
        break;
      case 'L':
        def.dataType = ftBoolean;
        // A logical is held as an int16.
        offset += 2;
        break;
      case 'M':
        def.dataType = ftMemo;
        def.size = prop.width;
        // Only the uint32 memo block number sits in the buffer; GetFieldData reads the text on
        // demand.
        offset += 4;
        break;
      default:
        def.dataType = ftString;
        def.size = prop.width;
        // A string takes a length byte and then up to width bytes: a C field of width 10 at offset
        // 1 uses bytes 1 to 11, and the next field starts at 12.
        offset += prop.width + 1;
        break;
    }
    slots_.push_back(slot);
    defs.push_back(def);
  }
  // The data size counts the deleted flag: fields C10, D and N5 give 1 + 11 + 8 + 4 = 24.
  SetRecordDataSize(offset);
}

const TTzDataSet::Slot& TTzDataSet::SlotOf(const TField& field) const {
  // FieldNo is 1-based; a field whose number falls outside the slots raises a database error
  // rather than indexing past the vector.
  const int index = field.FieldNo() - 1;
  if (index < 0 || index >= static_cast<int>(slots_.size())) {
    DatabaseError("Field '" + field.FieldName() + "' is not a table field");
  }
  return slots_[static_cast<std::size_t>(index)];
}

std::unique_ptr<TField> TTzDataSet::CreateField(const TFieldDef& def) {
  // Only string, integer, float and date defs get this table's own field classes, the date field
  // taking the engine's date picture; logical and memo defs go to the base class.
  switch (def.dataType) {
    case ftString:
      return std::make_unique<TTzStringField>(def.name, def.size);
    case ftInteger:
      return std::make_unique<TTzIntegerField>(def.name, def.size);
    case ftFloat:
      return std::make_unique<TTzFloatField>(def.name, def.size,
                                             def.precision);
    case ftDate:
      return std::make_unique<TTzDateField>(def.name, engine_.date_picture());
    default:
      return TTzPrimDataset::CreateField(def);
  }
}

// --- Engine record <-> buffer --------------------------------------------------------

void TTzDataSet::RecordToBuffer(std::byte* buffer) {
  engine::WorkArea& area = engine_.CurrentArea();
  // The deleted flag is taken from the engine's current record.
  buffer[0] = area.Deleted() ? std::byte{1} : std::byte{0};
  // Only fields known to both the work area and the layout are copied, so a count mismatch never
  // reads past either.
  const int count = std::min(area.FieldCount(), static_cast<int>(slots_.size()));
  for (int i = 0; i < count; ++i) {
    const Slot& slot = slots_[static_cast<std::size_t>(i)];
    const int n = i + 1;
    // Text and dates are copied from the record as stored; only numbers,
    // logicals and memo blocks need their decoded value.
    const engine::FieldDef& def = area.fields()[static_cast<std::size_t>(i)];
    const std::string_view stored =
        std::string_view(area.record())
            .substr(static_cast<std::size_t>(def.offset), static_cast<std::size_t>(def.width));
    std::byte* p = buffer + slot.offset;
    switch (slot.type) {
      case 'D':
        Store<double>(p, StoredDateValue(stored));
        break;
      case 'N':
      case 'F':
        if (slot.isFloat) {
          Store<double>(p, area.value(n).number);
        } else {
          // An integer field saturates into the int32 slot.
          Store<std::int32_t>(p, ClampToInt32(area.value(n).integer));
        }
        break;
      case 'L':
        Store<std::int16_t>(p, area.value(n).logical ? 1 : 0);
        break;
      case 'M': {
        // A block number outside 1 to 0xFFFFFFFF is stored as 0, which GetFieldData reads as an
        // empty memo.
        const std::int64_t block = area.value(n).integer;
        Store<std::uint32_t>(
            p, block > 0 && block <= 0xFFFFFFFF ? static_cast<std::uint32_t>(block) : 0u);
        break;
      }
      default: {
        // Trailing blanks are dropped and the rest is cut to the slot width, with the length byte
        // recording it: "ABC   " in a C6 field stores 3 followed by ABC.
        const std::string_view text = tz::TrimRight(stored);
        const std::size_t length =
            std::min<std::size_t>(text.size(), static_cast<std::size_t>(slot.width));
        p[0] = static_cast<std::byte>(length);
        if (length > 0) std::memcpy(p + 1, text.data(), length);
        break;
      }
    }
  }
  // The buffer keeps a signed int32, so a record number above 0x7FFFFFFF is recorded as 0.
  const std::uint32_t recno = area.RecNo();
  SetBufferRecNo(buffer, recno > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(recno));
}

// Writes each mapped buffer slot into the current record; dates and logicals go through PutText
// and PutLogical and skip the shared PutValue at the end through continue.
void TTzDataSet::BufferToRecord(const std::byte* buffer) {
  engine::WorkArea& area = engine_.CurrentArea();
  const int count = std::min(area.FieldCount(), static_cast<int>(slots_.size()));
  for (int i = 0; i < count; ++i) {
    const Slot& slot = slots_[static_cast<std::size_t>(i)];
    const int n = i + 1;
    const std::byte* p = buffer + slot.offset;
    engine::FieldValue value;
    switch (slot.type) {
      case 'D': {
        const double date = Load<double>(p);
        // A NaN date is written as empty text, a blank date.
        area.PutText(n, std::isnan(date) ? std::string() : StoredDate(date));
        continue;
      }
      case 'N':
      case 'F':
        if (slot.isFloat) {
          value.number = Load<double>(p);
          // The integer part goes with the double, clamped to ±9e18 so llround stays within int64,
          // and NaN or infinity gives 0: 2.5 gives 3.
          value.integer = std::isfinite(value.number)
                              ? static_cast<std::int64_t>(std::llround(
                                    std::clamp(value.number, -9.0e18, 9.0e18)))
                              : 0;
        } else {
          value.integer = Load<std::int32_t>(p);
          value.number = static_cast<double>(value.integer);
        }
        break;
      case 'L':
        area.PutLogical(n, Load<std::int16_t>(p) != 0);
        continue;
      case 'M':
        value.integer = Load<std::uint32_t>(p);
        break;
      default: {
        // The stored length byte is used only up to the slot width.
        const auto length = static_cast<std::size_t>(
            std::min(static_cast<int>(p[0]), slot.width));
        value.text.assign(reinterpret_cast<const char*>(p + 1), length);
        break;
      }
    }
    area.PutValue(n, value);
  }
}

int TTzDataSet::CursorInitRecord(std::byte* buffer) {
  // A blank record is not deleted; dates start as NaN (empty), C strings at length 0, and the
  // other slots at zero, memos at block 0.
  buffer[0] = std::byte{0};
  for (const Slot& slot : slots_) {
    std::byte* p = buffer + slot.offset;
    if (slot.type == 'D') {
      Store<double>(p, std::nan(""));
    } else if (slot.type == 'C') {
      p[0] = std::byte{0};
    } else if (slot.isFloat) {
      Store<double>(p, 0.0);
    } else if (slot.type == 'L') {
      Store<std::int16_t>(p, 0);
    } else {
      Store<std::int32_t>(p, 0);
    }
  }
  SetBufferRecNo(buffer, 0);
  return 0;
}

// --- Field values --------------------------------------------------------------------

bool TTzDataSet::GetFieldData(const TField& field, const std::byte* buffer,
                              TFieldValue& value) {
  const Slot& slot = SlotOf(field);
  const std::byte* p = buffer + slot.offset;
  switch (slot.type) {
    case 'D': {
      const double date = Load<double>(p);
      // A NaN date reports no value (false), so the field reads as empty.
      if (std::isnan(date)) return false;
      value = TDateTime{date};
      return true;
    }
    case 'N':
    case 'F':
      if (slot.isFloat) {
        value = Load<double>(p);
      } else {
        value = Load<std::int32_t>(p);
      }
      return true;
    case 'L':
      value = Load<std::int16_t>(p) != 0;
      return true;
    case 'M': {
      const auto block = Load<std::uint32_t>(p);
      std::string text;
      // Block 0 stands for an empty memo and skips the read from the work area.
      if (block != 0) {
        Check(Guard([&] { text = SelectArea().ReadMemo(block); }));
      }
      value = tz::FromEngineText(text);
      return true;
    }
    default: {
      // The length byte is capped at the slot width, as in BufferToRecord.
      const auto length = static_cast<std::size_t>(
          std::min(static_cast<int>(p[0]), slot.width));
      value = tz::FromEngineText(
          std::string_view(reinterpret_cast<const char*>(p + 1), length));
      return true;
    }
  }
}

void TTzDataSet::SetFieldData(const TField& field, std::byte* buffer,
                              const TFieldValue& value) {
  const Slot& slot = SlotOf(field);
  std::byte* p = buffer + slot.offset;
  // Text of a string or memo field, checked before anything is stored.
  auto engineText = [&]() {
    const auto* utf8 = std::get_if<std::string>(&value);
    if (utf8 == nullptr) return std::string();
    // Characters the table cannot store abort the assignment with an error naming them, before the
    // buffer changes.
    const std::string unstorable = UnstorableIn(*utf8);
    if (!unstorable.empty()) {
      DatabaseError("The characters \"" + unstorable +
                    "\" cannot be stored in field '" + field.FieldName() + "'");
    }
    return tz::ToEngineText(*utf8, false, nullptr);
  };
  switch (slot.type) {
    case 'D': {
      const auto* date = std::get_if<TDateTime>(&value);
      // A value that is not a date stores NaN, which clears the field.
      Store<double>(p, date != nullptr ? date->value : std::nan(""));
      return;
    }
    case 'N':
    case 'F': {
      double number = 0;
      // A double or int32 value gives the number; any other alternative leaves 0.
      if (const auto* real = std::get_if<double>(&value)) number = *real;
      if (const auto* whole = std::get_if<std::int32_t>(&value)) number = *whole;
      if (slot.isFloat) {
        Store<double>(p, number);
      } else {
        // Clamped to ±3e9 first so llround cannot overflow, then saturated to int32: 1e12 stores
        // 2147483647 and 2.5 stores 3.
        Store<std::int32_t>(p, ClampToInt32(std::llround(
                                   std::clamp(number, -3.0e9, 3.0e9))));
      }
      return;
    }
    case 'L': {
      const auto* logical = std::get_if<bool>(&value);
      // Anything but a true bool stores 0.
      Store<std::int16_t>(p, logical != nullptr && *logical ? 1 : 0);
      return;
    }
    case 'M': {
      const std::string text = engineText();
      std::uint32_t block = 0;
      // The memo text is written at once through StoreMemo, and only its block number goes into
      // the buffer.
      Check(Guard([&] { block = StoreMemo(field.FieldNo(), text); }));
      Store<std::uint32_t>(p, block);
      return;
    }
    default: {
      std::string text = engineText();
      // Cut to the width before trimming, so blanks left at the cut go too: "AB  CD" at width 4
      // becomes "AB  " and then "AB", stored with length 2.
      text.resize(std::min(text.size(), static_cast<std::size_t>(slot.width)));
      const std::string_view trimmed = tz::TrimRight(text);
      p[0] = static_cast<std::byte>(trimmed.size());
      if (!trimmed.empty()) std::memcpy(p + 1, trimmed.data(), trimmed.size());
      return;
    }
  }
}
