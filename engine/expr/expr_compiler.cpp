/*
 * Compiles expression text into a postfix ExprProgram in one pass with an operator-precedence
 * parser. Parse reads tokens from the lexer and keeps pending operators, parentheses and function
 * calls on stack_. Alongside it, operands_ holds a compile-time description of each run-time stack
 * value: its type, width, decimals and literal value. Each reduction pops operands, checks their
 * types, emits one instruction and pushes the result's description, while Emit tracks the run-time
 * depth for the evaluator's stack size. The first failure is kept in error_ and ends the parse;
 * otherwise Run builds a CompiledExpr from the last operand's type and width.
 */
#include "engine/expr/expr_compiler.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_errors.h"
#include "engine/expr/expr_functions.h"
#include "engine/expr/expr_lexer.h"

namespace engine {
namespace {

constexpr int kMaxNumericWidth = 20;
constexpr int kMaxDecimals = 18;
constexpr int kDateWidth = 8;

// What the compiler knows of a value on the run-time stack.
struct Operand {
  ExprType type = ExprType::kCharacter;
  int width = 0;
  int decimals = 0;
  // Only numeric literals, with any prefix signs, carry a value; binary and function results do
  // not, so count() in EmitFunction sees only literal arguments.
  std::optional<double> constant;  // a numeric literal, possibly negated
};

enum class EntryKind { kPrefix, kBinary, kParen, kFunction };

// An entry of the parser stack.
struct Entry {
  EntryKind kind = EntryKind::kParen;
  TokenKind op = TokenKind::kEnd;
  // Offset of the token in the text, used as the error position.
  std::size_t pos = 0;
  std::string spelling;  // the operator as written, for error texts
  ExprFunction function = ExprFunction::kAbs;
  // Arguments closed so far by a comma or by the closing parenthesis.
  int argc = 0;
  int level = 0;
};

// Binding level of a two-operand operator, 2 (tightest) to 9; 0 for a token
// that is none. Prefix operators are level 1.
int BinaryLevel(TokenKind kind) {
  switch (kind) {
    case TokenKind::kPower: return 2;
    case TokenKind::kStar:
    case TokenKind::kSlash: return 3;
    case TokenKind::kPlus:
    case TokenKind::kMinus: return 4;
    case TokenKind::kLess:
    case TokenKind::kGreater:
    case TokenKind::kLessEqual:
    case TokenKind::kGreaterEqual: return 5;
    case TokenKind::kExactEqual:
    case TokenKind::kContains: return 6;
    case TokenKind::kEqual:
    case TokenKind::kNotEqual: return 7;
    case TokenKind::kAnd: return 8;
    case TokenKind::kOr: return 9;
    default: return 0;
  }
}

// Widths below 0 become 0 and widths above the limit become the limit.
int ClampWidth(long long width, int limit) {
  return static_cast<int>(std::clamp<long long>(width, 0, limit));
}

// A count from a constant argument, cut to a whole number within limits.
long long ConstantCount(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<long long>(std::clamp(value, -1e6, 1e6));
}

int DecimalsOfLiteral(const std::string& text) {
  // Counts the digits right after the first point, so "12.500" gives 3, capped at kMaxDecimals.
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    ++decimals;
  }
  return std::min(decimals, kMaxDecimals);
}

// Width is clamped to 0..20 and decimals to 0..18, so a product of two 15-digit widths becomes
// width 20.
Operand Numeric(int width, int decimals) {
  return Operand{ExprType::kNumeric, ClampWidth(width, kMaxNumericWidth),
                 std::clamp(decimals, 0, kMaxDecimals), std::nullopt};
}
Operand Character(long long width) {
  return Operand{ExprType::kCharacter, ClampWidth(width, kExprMaxText), 0, std::nullopt};
}
Operand Logical() { return Operand{ExprType::kLogical, 1, 0, std::nullopt}; }
Operand Date() { return Operand{ExprType::kDate, kDateWidth, 0, std::nullopt}; }

class Compiler {
 public:
  Compiler(std::string_view text, ExprFieldResolver& resolver)
      : text_(text), lexer_(text), resolver_(resolver) {}

  ExprCompileOutcome Run();

 private:
  bool Parse();
  bool ParseName(const Token& name, Token& next, bool& expect_operand);

  bool Fail(std::string reason, std::size_t pos);
  bool PushEntry(Entry entry);
  bool PushOperand(Operand operand, std::size_t pos);
  void Emit(ExprOp op, std::uint32_t arg, int argc);

  bool ReduceOperators();  // every prefix and binary entry on top
  bool ReduceTop();
  bool ReducePrefix(const Entry& entry);
  bool ReduceBinary(const Entry& entry);
  bool ReduceFunction(const Entry& entry);
  bool EmitFunction(const Entry& entry, const std::vector<Operand>& args, Operand& result);

  Operand PopOperand() {
    Operand top = operands_.back();
    operands_.pop_back();
    return top;
  }

  std::string_view text_;
  ExprLexer lexer_;
  ExprFieldResolver& resolver_;
  std::vector<Entry> stack_;
  std::vector<Operand> operands_;
  ExprProgram program_;
  std::size_t depth_ = 0;
  std::optional<ExprCompileError> error_;
};

ExprCompileOutcome Compiler::Run() {
  ExprCompileOutcome outcome;
  // Text over the limit is rejected before lexing and reported at position kExprMaxText.
  if (text_.size() > static_cast<std::size_t>(kExprMaxText)) {
    Fail(std::string(kExprSyntaxError), kExprMaxText);
  } else if (Parse()) {
    // A successful parse has pushed at least one operand, since text with no operand fails on its
    // first token, so back() exists.
    const Operand& result = operands_.back();
    outcome.expr = std::make_unique<CompiledExpr>(std::string(text_), std::move(program_),
                                                  result.type, result.width, result.decimals);
    return outcome;
  }
  outcome.error = std::move(error_);
  return outcome;
}

bool Compiler::Fail(std::string reason, std::size_t pos) {
  // Only the first failure is recorded, and later calls while unwinding keep it; every call
  // returns false, so callers can return Fail(...) directly.
  if (!error_) {
    std::string detail = ExprCompileErrorDetail(reason, text_, pos);
    error_ = ExprCompileError{std::move(reason), pos, std::move(detail)};
  }
  return false;
}

bool Compiler::PushEntry(Entry entry) {
  // Entries and operands share one limit, so deeply nested or very long expressions fail with
  // kExprStackOverflow instead of growing without bound.
  if (stack_.size() + operands_.size() >= kExprParserStackLimit) {
    return Fail(std::string(kExprStackOverflow), entry.pos);
  }
  stack_.push_back(std::move(entry));
  return true;
}

bool Compiler::PushOperand(Operand operand, std::size_t pos) {
  if (stack_.size() + operands_.size() >= kExprParserStackLimit) {
    return Fail(std::string(kExprStackOverflow), pos);
  }
  operands_.push_back(operand);
  return true;
}

void Compiler::Emit(ExprOp op, std::uint32_t arg, int argc) {
  program_.code.push_back(ExprInstruction{op, static_cast<std::uint8_t>(argc), arg});
  // Operand pushes have argc 0 and add a value; the rest replace argc
  // values by one.
  const bool is_push = op <= ExprOp::kFieldMemo;
  if (is_push) {
    ++depth_;
  } else {
    depth_ = depth_ + 1 - static_cast<std::size_t>(argc);
  }
  program_.max_depth = std::max(program_.max_depth, depth_);
}

bool Compiler::Parse() {
  // At the start, and after an operator, '(' or ',', a + or - is a sign; after an operand it is a
  // binary operator.
  bool expect_operand = true;
  Token token = lexer_.Next();
  for (;;) {
    if (token.kind == TokenKind::kInvalid) return Fail(std::string(kExprSyntaxError), token.pos);
    if (expect_operand) {
      switch (token.kind) {
        case TokenKind::kPlus:
        case TokenKind::kMinus:
        case TokenKind::kNot: {
          // Error texts name the prefix operator as ".NOT." or as its single written character.
          Entry entry{EntryKind::kPrefix, token.kind, token.pos,
                      std::string(token.kind == TokenKind::kNot ? ".NOT."
                                                               : text_.substr(token.pos, 1))};
          entry.level = 1;
          if (!PushEntry(std::move(entry))) return false;
          break;
        }
        case TokenKind::kLParen:
          if (!PushEntry(Entry{EntryKind::kParen, token.kind, token.pos, "("})) return false;
          break;
        case TokenKind::kNumber: {
          // A literal's width is its token length and its decimals are the digits after its point,
          // so "12.50" gives width 5 with 2 decimals.
          Operand operand = Numeric(static_cast<int>(token.length), DecimalsOfLiteral(token.text));
          operand.constant = token.number;
          if (!PushOperand(operand, token.pos)) return false;
          program_.numbers.push_back(token.number);
          Emit(ExprOp::kPushNumber, static_cast<std::uint32_t>(program_.numbers.size() - 1), 0);
          expect_operand = false;
          break;
        }
        case TokenKind::kText: {
          if (!PushOperand(Character(static_cast<long long>(token.text.size())), token.pos)) {
            return false;
          }
          program_.texts.push_back(token.text);
          Emit(ExprOp::kPushText, static_cast<std::uint32_t>(program_.texts.size() - 1), 0);
          expect_operand = false;
          break;
        }
        case TokenKind::kLogical:
          if (!PushOperand(Logical(), token.pos)) return false;
          Emit(ExprOp::kPushLogical, token.logical ? 1 : 0, 0);
          expect_operand = false;
          break;
        case TokenKind::kName: {
          Token next;
          if (!ParseName(token, next, expect_operand)) return false;
          token = std::move(next);
          // ParseName has already read the token after the name, so the loop skips lexer_.Next().
          continue;
        }
        default:
          return Fail(std::string(kExprSyntaxError), token.pos);
      }
    } else if (const int level = BinaryLevel(token.kind); level != 0) {
      // Pending prefix operators always reduce, and binary ones of equal or tighter level also
      // reduce, so each level groups left to right. "a - b - c" is "(a - b) - c", "2 ^ 3 ^ 2" is
      // "(2 ^ 3) ^ 2", and "-2 ^ 2" negates first, giving 4.
      while (!stack_.empty() &&
             (stack_.back().kind == EntryKind::kPrefix ||
              (stack_.back().kind == EntryKind::kBinary && stack_.back().level <= level))) {
        if (!ReduceTop()) return false;
      }
      Entry entry{EntryKind::kBinary, token.kind, token.pos,
                  std::string(text_.substr(token.pos, token.length))};
      // The spelling is upper-cased for error texts.
      entry.spelling = ascii::ToUpper(entry.spelling);
      entry.level = level;
      if (!PushEntry(std::move(entry))) return false;
      expect_operand = true;
    } else if (token.kind == TokenKind::kRParen || token.kind == TokenKind::kComma) {
      // Every operator inside the current argument or parenthesis is finished before the comma or
      // ')' is handled.
      if (!ReduceOperators()) return false;
      if (stack_.empty()) return Fail(std::string(kExprSyntaxError), token.pos);
      Entry& top = stack_.back();
      if (token.kind == TokenKind::kComma) {
        // Commas are valid only directly inside a function call, so "(a, b)" fails.
        if (top.kind != EntryKind::kFunction) return Fail(std::string(kExprSyntaxError), token.pos);
        ++top.argc;
        expect_operand = true;
      } else if (top.kind == EntryKind::kParen) {
        // A parenthesis emits no code, because its value is already on the stack.
        stack_.pop_back();
      } else {
        Entry function = std::move(top);
        stack_.pop_back();
        // The argument before ')' is counted here, so F(a, b) reaches ReduceFunction with argc 2.
        ++function.argc;
        if (!ReduceFunction(function)) return false;
      }
    } else if (token.kind == TokenKind::kEnd) {
      if (!ReduceOperators()) return false;
      // An unclosed '(' or function call left at the end is a syntax error.
      if (!stack_.empty()) return Fail(std::string(kExprSyntaxError), token.pos);
      return true;
    } else {
      return Fail(std::string(kExprSyntaxError), token.pos);
    }
    token = lexer_.Next();
  }
}

// A name where an operand is expected: alias->field, a function call, or a
// field of the current table. Leaves the token after it in `next`.
bool Compiler::ParseName(const Token& name, Token& next, bool& expect_operand) {
  // One token of lookahead decides whether the name is an aliased field, a call or a plain field.
  next = lexer_.Next();
  std::optional<ExprFieldRef> field;
  if (next.kind == TokenKind::kArrow) {
    const Token field_name = lexer_.Next();
    if (field_name.kind != TokenKind::kName) {
      return Fail(std::string(kExprSyntaxError), field_name.pos);
    }
    field = resolver_.ResolveField(name.text, field_name.text);
    if (!field) {
      return Fail(std::string(kExprSyntaxError) + ": unknown field " + std::string(name.text) +
                      "->" + std::string(field_name.text),
                  name.pos);
    }
    next = lexer_.Next();
  } else if (next.kind == TokenKind::kLParen) {
    const std::optional<ExprFunction> function = LookupExprFunction(name.text);
    if (!function) return Fail(std::string(kExprSyntaxError), name.pos);
    Entry entry{EntryKind::kFunction, TokenKind::kName, name.pos,
                std::string(ExprFunctionName(*function))};
    entry.function = *function;
    const Token after = lexer_.Next();
    // An empty call such as "F()" is reduced at once with argc 0, since no comma or ')' will close
    // an argument for it.
    if (after.kind == TokenKind::kRParen) {
      if (!ReduceFunction(entry)) return false;
      next = lexer_.Next();
      expect_operand = false;
      return true;
    }
    if (!PushEntry(std::move(entry))) return false;
    next = after;
    expect_operand = true;
    return true;
  } else {
    // A bare name is looked up as a field with no alias.
    field = resolver_.ResolveField("", name.text);
    if (!field) {
      return Fail(std::string(kExprSyntaxError) + ": unknown field " + std::string(name.text),
                  name.pos);
    }
  }

  Operand operand;
  operand.type = field->type;
  operand.width = field->width;
  operand.decimals = field->type == ExprType::kNumeric ? field->decimals : 0;
  if (!PushOperand(operand, name.pos)) return false;
  program_.fields.push_back(*field);
  const auto index = static_cast<std::uint32_t>(program_.fields.size() - 1);
  // The opcode follows the field's type, so Evaluate converts the stored text to match: a number,
  // a date through ParseDtos, a first-letter test for logicals, or memo text.
  switch (field->type) {
    case ExprType::kCharacter: Emit(ExprOp::kFieldText, index, 0); break;
    case ExprType::kNumeric: Emit(ExprOp::kFieldNumber, index, 0); break;
    case ExprType::kDate: Emit(ExprOp::kFieldDate, index, 0); break;
    case ExprType::kLogical: Emit(ExprOp::kFieldLogical, index, 0); break;
    case ExprType::kMemo: Emit(ExprOp::kFieldMemo, index, 0); break;
  }
  expect_operand = false;
  return true;
}

bool Compiler::ReduceOperators() {
  // Stops at the first parenthesis or function entry, which only ')' or ',' may close.
  while (!stack_.empty() && (stack_.back().kind == EntryKind::kPrefix ||
                             stack_.back().kind == EntryKind::kBinary)) {
    if (!ReduceTop()) return false;
  }
  return true;
}

bool Compiler::ReduceTop() {
  Entry entry = std::move(stack_.back());
  stack_.pop_back();
  return entry.kind == EntryKind::kPrefix ? ReducePrefix(entry) : ReduceBinary(entry);
}

bool Compiler::ReducePrefix(const Entry& entry) {
  // A prefix + on a number emits no code; only the type check applies.
  Operand operand = PopOperand();
  if (entry.op == TokenKind::kNot) {
    if (operand.type != ExprType::kLogical) {
      return Fail(ExprOperatorMismatch(entry.spelling), entry.pos);
    }
    Emit(ExprOp::kNot, 0, 1);
  } else {
    if (operand.type != ExprType::kNumeric) {
      return Fail(ExprOperatorMismatch(entry.spelling), entry.pos);
    }
    if (entry.op == TokenKind::kMinus) {
      Emit(ExprOp::kNegate, 0, 1);
      // A negated literal stays a known constant, so LEFT(x, -2) is known at compile time to have
      // width 0.
      if (operand.constant) operand.constant = -*operand.constant;
    }
  }
  operands_.push_back(operand);
  return true;
}

bool Compiler::ReduceBinary(const Entry& entry) {
  // The right operand is on top, so it is popped first.
  const Operand b = PopOperand();
  const Operand a = PopOperand();
  const ExprType ta = a.type;
  const ExprType tb = b.type;
  auto both = [&](ExprType t) { return ta == t && tb == t; };
  const bool numbers = both(ExprType::kNumeric);
  const bool texts = both(ExprType::kCharacter);
  const bool dates = both(ExprType::kDate);
  const bool logicals = both(ExprType::kLogical);

  std::optional<ExprOp> op;
  // Comparisons and logical operators keep this logical result.
  Operand result = Logical();
  switch (entry.op) {
    case TokenKind::kPlus:
      if (numbers) {
        op = ExprOp::kAdd;
        // Widths 5 and 7 with 2 and 0 decimals give width 8 with 2 decimals.
        result = Numeric(std::max(a.width, b.width) + 1, std::max(a.decimals, b.decimals));
      } else if ((ta == ExprType::kDate && tb == ExprType::kNumeric) ||
                 (ta == ExprType::kNumeric && tb == ExprType::kDate)) {
        op = ExprOp::kAdd;
        result = Date();
      } else if (texts) {
        op = ExprOp::kConcat;
        result = Character(static_cast<long long>(a.width) + b.width);
      }
      break;
    case TokenKind::kMinus:
      if (numbers) {
        op = ExprOp::kSubtract;
        result = Numeric(std::max(a.width, b.width) + 1, std::max(a.decimals, b.decimals));
      } else if (ta == ExprType::kDate && tb == ExprType::kNumeric) {
        op = ExprOp::kSubtract;
        result = Date();
      } else if (dates) {
        op = ExprOp::kSubtract;
        result = Numeric(kDateWidth, 0);
      } else if (texts) {
        op = ExprOp::kConcatMoveSpaces;
        result = Character(static_cast<long long>(a.width) + b.width);
      }
      break;
    case TokenKind::kStar:
      if (numbers) {
        op = ExprOp::kMultiply;
        // A product's width and decimals are the sums, clamped by Numeric.
        result = Numeric(a.width + b.width, a.decimals + b.decimals);
      }
      break;
    case TokenKind::kSlash:
    case TokenKind::kPower:
      if (numbers) {
        op = entry.op == TokenKind::kSlash ? ExprOp::kDivide : ExprOp::kPower;
        result = Numeric(kMaxNumericWidth, std::max(a.decimals, b.decimals));
      }
      break;
    case TokenKind::kEqual:
      // Dates compare as day numbers through the numeric opcodes.
      if (numbers || dates) op = ExprOp::kEqualNumber;
      else if (logicals) op = ExprOp::kEqualLogical;
      else if (texts) op = ExprOp::kBeginsWith;
      break;
    case TokenKind::kNotEqual:
      if (numbers || dates) op = ExprOp::kNotEqualNumber;
      else if (logicals) op = ExprOp::kNotEqualLogical;
      else if (texts) op = ExprOp::kNotEqualText;
      break;
    case TokenKind::kExactEqual:
      if (texts) op = ExprOp::kExactEqual;
      break;
    case TokenKind::kContains:
      if (texts) op = ExprOp::kContains;
      break;
    case TokenKind::kLess:
      if (numbers || dates) op = ExprOp::kLessNumber;
      else if (texts) op = ExprOp::kLessText;
      break;
    case TokenKind::kGreater:
      if (numbers || dates) op = ExprOp::kGreaterNumber;
      else if (texts) op = ExprOp::kGreaterText;
      break;
    case TokenKind::kLessEqual:
      if (numbers || dates) op = ExprOp::kLessEqualNumber;
      else if (texts) op = ExprOp::kLessEqualText;
      break;
    case TokenKind::kGreaterEqual:
      if (numbers || dates) op = ExprOp::kGreaterEqualNumber;
      else if (texts) op = ExprOp::kGreaterEqualText;
      break;
    case TokenKind::kAnd:
      if (logicals) op = ExprOp::kAnd;
      break;
    case TokenKind::kOr:
      if (logicals) op = ExprOp::kOr;
      break;
    default:
      break;
  }
  // Any type pair not listed leaves op empty and fails, naming the operator.
  if (!op) return Fail(ExprOperatorMismatch(entry.spelling), entry.pos);
  Emit(*op, 0, 2);
  operands_.push_back(result);
  return true;
}

bool Compiler::ReduceFunction(const Entry& entry) {
  if (static_cast<std::size_t>(entry.argc) > operands_.size()) {
    return Fail(std::string(kExprSyntaxError), entry.pos);
  }
  // The copied arguments keep source order, so args[0] is the first argument.
  std::vector<Operand> args(operands_.end() - entry.argc, operands_.end());
  operands_.resize(operands_.size() - static_cast<std::size_t>(entry.argc));
  Operand result;
  if (!EmitFunction(entry, args, result)) {
    return Fail(ExprFunctionMismatch(entry.spelling), entry.pos);
  }
  // Functions without arguments put a value where there was none.
  return PushOperand(result, entry.pos);
}

// Checks the arguments of a function, emits its call and describes its
// result; false on a type mismatch (or a wrong number of arguments).
bool Compiler::EmitFunction(const Entry& entry, const std::vector<Operand>& args,
                            Operand& result) {
  auto signature = [&](std::string_view types) {
    // The argument count must match exactly, and each argument's ExprType, read as a character,
    // must equal its letter, such as 'N' or 'C'.
    if (args.size() != types.size()) return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (static_cast<char>(args[i].type) != types[i]) return false;
    }
    return true;
  };
  // A count is known only for a literal numeric argument; other values give nullopt and the width
  // falls back to a bound.
  auto count = [&](std::size_t i) -> std::optional<long long> {
    if (i < args.size() && args[i].constant) return ConstantCount(*args[i].constant);
    return std::nullopt;
  };

  switch (entry.function) {
    case ExprFunction::kAbs:
      if (!signature("N")) return false;
      result = args[0];
      result.constant.reset();
      break;
    case ExprFunction::kAsc:
      if (!signature("C")) return false;
      result = Numeric(3, 0);
      break;
    case ExprFunction::kAt:
      if (!signature("CC")) return false;
      result = Numeric(3, 0);
      break;
    case ExprFunction::kCdow:
    case ExprFunction::kCmonth:
      if (!signature("D")) return false;
      result = Character(9);  // "Wednesday", "September"
      break;
    case ExprFunction::kChr:
      if (!signature("N")) return false;
      result = Character(1);
      break;
    case ExprFunction::kCtod:
      if (!signature("C")) return false;
      result = Date();
      break;
    case ExprFunction::kDate:
      if (!signature("")) return false;
      result = Date();
      break;
    case ExprFunction::kDay:
    case ExprFunction::kMonth:
      if (!signature("D")) return false;
      result = Numeric(2, 0);
      break;
    case ExprFunction::kDow:
      if (!signature("D")) return false;
      result = Numeric(1, 0);
      break;
    case ExprFunction::kYear:
      if (!signature("D")) return false;
      result = Numeric(4, 0);
      break;
    case ExprFunction::kDeleted:
      if (!signature("")) return false;
      result = Logical();
      break;
    case ExprFunction::kDtoc:
      if (!signature("D")) return false;
      // The result width is measured by formatting the blank date through the resolver, so it
      // follows whatever date format the resolver uses.
      result = Character(static_cast<long long>(resolver_.FormatDate(ExprCalendarDate{}).size()));
      break;
    case ExprFunction::kDtos:
      if (!signature("D")) return false;
      result = Character(kDateWidth);
      break;
    case ExprFunction::kIif:
      if (!signature("LCC")) return false;
      // IIF's width is that of the wider branch.
      result = Character(std::max(args[1].width, args[2].width));
      break;
    case ExprFunction::kInt:
      if (!signature("N")) return false;
      result = Numeric(args[0].width, 0);
      break;
    case ExprFunction::kLeft:
    case ExprFunction::kRight:
      if (!signature("CN")) return false;
      // A literal count gives min(count, width), so LEFT(name, 3) on a 20-wide field has width 3
      // and a negative count gives 0; otherwise the full width is kept.
      result = Character(count(1) ? std::min<long long>(*count(1), args[0].width) : args[0].width);
      break;
    case ExprFunction::kLen:
      if (!signature("C")) return false;
      result = Numeric(3, 0);
      break;
    case ExprFunction::kLower:
    case ExprFunction::kUpper:
    case ExprFunction::kLtrim:
    case ExprFunction::kRtrim:
    case ExprFunction::kTrim:
      if (!signature("C")) return false;
      result = Character(args[0].width);
      break;
    case ExprFunction::kMax:
    case ExprFunction::kMin:
      if (signature("NN")) {
        result = Numeric(std::max(args[0].width, args[1].width),
                         std::max(args[0].decimals, args[1].decimals));
      } else if (signature("DD")) {
        result = Date();
      } else {
        return false;
      }
      break;
    case ExprFunction::kMod:
      if (!signature("NN")) return false;
      result = Numeric(args[0].width, 0);
      break;
    case ExprFunction::kRecno:
      if (!signature("")) return false;
      result = Numeric(10, 0);
      break;
    case ExprFunction::kReplicate:
      if (!signature("CN")) return false;
      // A literal count multiplies the width, so REPLICATE("ab", 4) has width 8, clamped to
      // kExprMaxText; otherwise the width is kExprMaxText.
      result = Character(count(1) ? *count(1) * args[0].width : kExprMaxText);
      break;
    case ExprFunction::kRound:
      if (!signature("NN")) return false;
      // A literal decimals argument sets the result's decimals, which Numeric clamps to 0..18.
      result = Numeric(args[0].width, count(1) ? static_cast<int>(*count(1)) : args[0].decimals);
      break;
    case ExprFunction::kSoundex:
      if (!signature("C")) return false;
      result = Character(4);
      break;
    case ExprFunction::kSpace:
      if (!signature("N")) return false;
      result = Character(count(0) ? *count(0) : kExprMaxText);
      break;
    case ExprFunction::kStr:
      // STR takes one to three numbers. One argument gives width 10, matching the run-time
      // default; a literal width gives that width, and any other width gives kExprMaxText.
      if (!signature("N") && !signature("NN") && !signature("NNN")) return false;
      if (args.size() == 1) {
        result = Character(10);
      } else {
        result = Character(count(1) ? *count(1) : kExprMaxText);
      }
      break;
    case ExprFunction::kStuff:
      if (!signature("CNNC")) return false;
      // The bound is the sum of both widths, since the replacement may be inserted without
      // removing anything.
      result = Character(static_cast<long long>(args[0].width) + args[3].width);
      break;
    case ExprFunction::kSubstr: {
      if (!signature("CNN")) return false;
      long long width = args[0].width;
      // For a 10-wide field, SUBSTR(x, 3, 4) gives 10 - 2 = 8, then min(8, 4) = 4; a start of 1 or
      // less leaves the width as it is.
      if (count(1) && *count(1) > 1) width = std::max<long long>(0, width - (*count(1) - 1));
      if (count(2)) width = std::min(width, *count(2));
      result = Character(width);
      break;
    }
    case ExprFunction::kVal:
      if (!signature("C")) return false;
      result = Numeric(kMaxNumericWidth, 0);
      break;
  }
  // The call follows its arguments' code and carries the function as arg and its argument count as
  // argc.
  Emit(ExprOp::kCall, static_cast<std::uint32_t>(entry.function), static_cast<int>(args.size()));
  return true;
}

}  // namespace

ExprCompileOutcome CompileExpr(std::string_view text, ExprFieldResolver& resolver) {
  return Compiler(text, resolver).Run();
}

// A compile error is thrown as ExpressionCompile with its detail text; otherwise the compiled
// expression is returned.
std::unique_ptr<CompiledExpr> AssignExpr(std::string_view text, ExprFieldResolver& resolver) {
  ExprCompileOutcome outcome = CompileExpr(text, resolver);
  if (outcome.error) {
    ThrowEngineError(ErrorNumber::ExpressionCompile, std::move(outcome.error->detail));
  }
  return std::move(outcome.expr);
}

std::unique_ptr<CompiledExpr> AssignCondition(std::string_view text,
                                              ExprFieldResolver& resolver) {
  std::unique_ptr<CompiledExpr> expr = AssignExpr(text, resolver);
  // A condition must be logical; any other result type is reported at position 0 of the text.
  if (expr->type() != ExprType::kLogical) {
    ThrowEngineError(ErrorNumber::ExpressionCompile,
                     ExprCompileErrorDetail(kExprNotLogical, text, 0));
  }
  return expr;
}

}  // namespace engine
