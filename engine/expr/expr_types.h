// Value types of the expression language and the description of a field as
// the compiler sees it.

#ifndef VELORIN_ENGINE_EXPR_EXPR_TYPES_H_
#define VELORIN_ENGINE_EXPR_EXPR_TYPES_H_

#include <cstdint>

namespace engine {

// The five value types. Character values hold at most kExprMaxText bytes;
// numbers are doubles; dates are day numbers held as doubles (0 = blank date);
// memo values exist only as a whole expression made of one memo field.
enum class ExprType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kLogical = 'L',
  kDate = 'D',
  kMemo = 'M',
};

// Longest character value (and longest expression text) the language handles.
inline constexpr int kExprMaxText = 255;

// A field as resolved at compile time. `table` and `field` are the resolver's
// own handles; the compiler only stores them and hands them back.
struct ExprFieldRef {
  int table = 0;
  int field = 0;
  ExprType type = ExprType::kCharacter;
  int width = 0;
  int decimals = 0;
};

// A calendar date; year 0 stands for the blank date.
struct ExprCalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool blank() const { return year == 0; }
};

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_TYPES_H_
