// Creating a missing table file from DbfFields.
//
// Each line holds name, type letter, width and decimals separated by exactly
// three commas. Definitions the engine would refuse are corrected where the
// table can still hold the data (too wide numbers, too many decimals, a
// character field of 255), and each correction is shown.

#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "engine/component/tz_c_dataset.h"
#include "engine/component/tz_text.h"
#include "engine/dbf/field_def.h"
#include "engine/engine.h"
#include "platform/dialog_service.h"

namespace {

// Limits the corrections clamp to; a C width of exactly one above the limit (255) is cut by one,
// any other C width passes unchanged.
constexpr int kMaxNumericWidth = 20;
constexpr int kMaxDecimals = 18;
constexpr int kMaxCharacterWidth = 254;

// Accepts only one to nine decimal digits after trimming, so the value always fits in an int; a
// sign, a blank or a longer text gives nullopt, which fails the whole creation.
std::optional<int> ParseNumber(std::string_view text) {
  text = tz::Trim(text);
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Empty parts are kept: "a,C,10," gives four parts, the last one empty, and a line without a comma
// gives one part.
std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    parts.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

bool TTzCDataSet::CreateFromDbfFields(const std::string& path) {
  if (dbfFields_.empty()) {
    Dialogs().Information(kTzMessageCaption,
                          "FieldList.Count is <= 0 trying to create a database");
    return false;
  }
  std::vector<engine::FieldRequest> requests;
  for (const std::string& line : dbfFields_) {
    const std::vector<std::string> parts = SplitCommas(line);
    // A line without exactly four parts ends the creation with false and no message of its own,
    // unlike an empty list.
    if (parts.size() != 4) return false;
    const std::string name(tz::Trim(parts[0]).substr(0, 10));
    const std::string_view typeText = tz::Trim(parts[1]);
    const std::optional<int> width = ParseNumber(parts[2]);
    const std::optional<int> decimals = ParseNumber(parts[3]);
    // Width and decimals are parsed before the X check below, so even a skipped X line needs
    // numbers there.
    if (!width || !decimals) return false;
    // Only the first letter of the type counts; an empty type becomes a space and so falls to C
    // below.
    char type = typeText.empty() ? ' ' : ascii::ToUpper(typeText.front());
    if (type == 'X') continue;
    if (type == 'B' || type == 'G' || type == 'P') {
      type = 'M';
    } else if (std::string_view("CDFLMN").find(type) == std::string_view::npos) {
      type = 'C';
    }
    int newWidth = *width;
    int newDecimals = *decimals;
    if (type == 'N') {
      if (newWidth > kMaxNumericWidth) newWidth = kMaxNumericWidth;
      if (newDecimals > kMaxDecimals) newDecimals = kMaxDecimals;
      // Keeps at least two positions before the decimals: N,5,4 becomes N,5,3; N,2,1 becomes
      // N,2,0; N,30,20 becomes N,20,18.
      if (newDecimals > 0 && newWidth - newDecimals < 2) {
        newDecimals = newWidth > 2 ? newWidth - 2 : 0;
      }
    } else if (type == 'C' && newWidth == kMaxCharacterWidth + 1) {
      newWidth = kMaxCharacterWidth;
    }
    // Only a changed width or decimals is shown; a type letter changed alone (B to M, say) gives
    // no message.
    if (newWidth != *width || newDecimals != *decimals) {
      const std::string old = name + "," + std::string(typeText) + "," +
                              std::to_string(*width) + "," +
                              std::to_string(*decimals);
      const std::string fixed = name + "," + std::string(1, type) + "," +
                                std::to_string(newWidth) + "," +
                                std::to_string(newDecimals);
      Dialogs().Information(kTzMessageCaption,
                            "Invalid field definition for " + Name() + ": " +
                                old + ". Will use corrected definition: " +
                                fixed);
    }
    requests.push_back({name, type, newWidth, newDecimals});
  }
  // The creation runs with the engine's error reporting switched off through `quiet`; a failure
  // reaches the caller as false.
  engine::ScopedErrorReporting quiet(Engine().errors(), false);
  try {
    Engine().CreateDBF(path, requests);
  } catch (const engine::EngineError&) {
    // Recorded by the engine; the open reports "Could not create".
    return false;
  }
  return true;
}
