/*
 * Maps the function names of the expression language to ExprFunction values and back through one
 * table scanned in order. Lookup accepts the full name, or, for names longer than four letters,
 * any beginning of at least four letters. The reverse lookup returns the table's full name. Names
 * must already be in upper case, since the comparison is exact.
 */
#include "engine/expr/expr_functions.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using Entry = std::pair<std::string_view, ExprFunction>;
// Kept in alphabetical order. The lookup returns the first entry that matches, and no two names
// longer than four letters share their first four letters.
constexpr std::array kFunctions = {
    Entry{"ABS", ExprFunction::kAbs},         Entry{"ASC", ExprFunction::kAsc},
    Entry{"AT", ExprFunction::kAt},           Entry{"CDOW", ExprFunction::kCdow},
    Entry{"CHR", ExprFunction::kChr},         Entry{"CMONTH", ExprFunction::kCmonth},
    Entry{"CTOD", ExprFunction::kCtod},       Entry{"DATE", ExprFunction::kDate},
    Entry{"DAY", ExprFunction::kDay},         Entry{"DELETED", ExprFunction::kDeleted},
    Entry{"DOW", ExprFunction::kDow},         Entry{"DTOC", ExprFunction::kDtoc},
    Entry{"DTOS", ExprFunction::kDtos},       Entry{"IIF", ExprFunction::kIif},
    Entry{"INT", ExprFunction::kInt},         Entry{"LEFT", ExprFunction::kLeft},
    Entry{"LEN", ExprFunction::kLen},         Entry{"LOWER", ExprFunction::kLower},
    Entry{"LTRIM", ExprFunction::kLtrim},     Entry{"MAX", ExprFunction::kMax},
    Entry{"MIN", ExprFunction::kMin},         Entry{"MOD", ExprFunction::kMod},
    Entry{"MONTH", ExprFunction::kMonth},     Entry{"RECNO", ExprFunction::kRecno},
    Entry{"REPLICATE", ExprFunction::kReplicate}, Entry{"RIGHT", ExprFunction::kRight},
    Entry{"ROUND", ExprFunction::kRound},     Entry{"RTRIM", ExprFunction::kRtrim},
    Entry{"SOUNDEX", ExprFunction::kSoundex}, Entry{"SPACE", ExprFunction::kSpace},
    Entry{"STR", ExprFunction::kStr},         Entry{"STUFF", ExprFunction::kStuff},
    Entry{"SUBSTR", ExprFunction::kSubstr},   Entry{"TRIM", ExprFunction::kTrim},
    Entry{"UPPER", ExprFunction::kUpper},     Entry{"VAL", ExprFunction::kVal},
    Entry{"YEAR", ExprFunction::kYear},
};

// Only names longer than this can be abbreviated, so four-letter names such as DTOC and DTOS must
// be written in full.
constexpr std::size_t kShortestAbbreviation = 4;

}  // namespace

std::optional<ExprFunction> LookupExprFunction(std::string_view name) {
  for (const auto& [full, function] : kFunctions) {
    if (name == full) return function;
    // Example: "SUBS" and "SUBST" both give kSubstr, because each is at least four letters,
    // shorter than SUBSTR and a beginning of it. "SUB" is too short, and "ABS" matches only
    // through the full-name test above.
    if (full.size() > kShortestAbbreviation && name.size() >= kShortestAbbreviation &&
        name.size() < full.size() && full.substr(0, name.size()) == name) {
      return function;
    }
  }
  return std::nullopt;
}

std::string_view ExprFunctionName(ExprFunction function) {
  for (const auto& [full, f] : kFunctions) {
    if (f == function) return full;
  }
  // An enumerator that is not in the table gives an empty name.
  return {};
}

}  // namespace engine
