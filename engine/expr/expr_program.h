// The compiled form of an expression: a postfix program over a value stack.
// Every instruction is already specific to its operand types (the compiler
// checked them), so evaluation never looks at types.

#ifndef VELORIN_ENGINE_EXPR_EXPR_PROGRAM_H_
#define VELORIN_ENGINE_EXPR_EXPR_PROGRAM_H_

#include <cstdint>
#include <string>
#include <vector>

#include "engine/expr/expr_functions.h"
#include "engine/expr/expr_types.h"

namespace engine {

enum class ExprOp : std::uint8_t {
  // Operands; `arg` indexes the constant or field table.
  kPushText,
  kPushNumber,
  kPushLogical,  // arg is 0 or 1
  kFieldText,
  kFieldNumber,
  kFieldDate,
  kFieldLogical,
  kFieldMemo,
  // Prefix operators.
  kNegate,
  kNot,
  // Arithmetic on numbers and day numbers alike.
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,
  // Text operators.
  kConcat,
  kConcatMoveSpaces,
  kBeginsWith,
  kExactEqual,
  kContains,
  kNotEqualText,
  kLessText,
  kGreaterText,
  kLessEqualText,
  kGreaterEqualText,
  // Comparisons of numbers and dates, of logicals.
  kEqualNumber,
  kNotEqualNumber,
  kLessNumber,
  kGreaterNumber,
  kLessEqualNumber,
  kGreaterEqualNumber,
  kEqualLogical,
  kNotEqualLogical,
  kAnd,
  kOr,
  // A function; `arg` is the ExprFunction, `argc` the number of arguments.
  kCall,
};

struct ExprInstruction {
  ExprOp op;
  std::uint8_t argc = 0;
  std::uint32_t arg = 0;
};

// One value on the evaluation stack. Which member counts follows from the
// type the compiler gave the slot: text for C and M, number for N and D,
// logical for L.
struct ExprValue {
  double number = 0;
  bool logical = false;
  std::string text;
};

struct ExprProgram {
  std::vector<ExprInstruction> code;
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::vector<ExprFieldRef> fields;
  std::size_t max_depth = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_PROGRAM_H_
