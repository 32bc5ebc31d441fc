// The function names of the expression language and their lookup, with the
// four-letter abbreviations of the names of five letters or more.

#ifndef VELORIN_ENGINE_EXPR_EXPR_FUNCTIONS_H_
#define VELORIN_ENGINE_EXPR_EXPR_FUNCTIONS_H_

#include <optional>
#include <string_view>

namespace engine {

enum class ExprFunction {
  kAbs, kAsc, kAt, kCdow, kChr, kCmonth, kCtod, kDate, kDay, kDeleted, kDow,
  kDtoc, kDtos, kIif, kInt, kLeft, kLen, kLower, kLtrim, kMax, kMin, kMod,
  kMonth, kRecno, kReplicate, kRight, kRound, kRtrim, kSoundex, kSpace, kStr,
  kStuff, kSubstr, kTrim, kUpper, kVal, kYear,
};

// The function a name (in upper case) stands for: the full name, or for
// names of five letters or more any beginning of at least four letters.
std::optional<ExprFunction> LookupExprFunction(std::string_view name);

// The full name, as error texts show it.
std::string_view ExprFunctionName(ExprFunction function);

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_FUNCTIONS_H_
