/*
 * Runs a compiled expression as a postfix program over a value stack that is allocated once. Push
 * instructions fill a slot from the program's literal tables or from field text read through the
 * resolver. kNegate and kNot rewrite the top value, kCall hands the top argc values to
 * CallFunction, and every other opcode folds the top two values into the lower one. Results stay
 * where their first operand was, so the final value ends in slot 0. Text is capped at kMaxText
 * bytes wherever it is built by concatenation, STUFF, SPACE, REPLICATE or a character field read.
 */
#include "engine/expr/compiled_expr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/expr/expr_calendar.h"
#include "engine/expr/expr_errors.h"
#include "engine/expr/expr_text.h"

namespace engine {
namespace {

// A size_t copy of kExprMaxText, so the text limits below compare with string sizes without casts.
constexpr std::size_t kMaxText = static_cast<std::size_t>(kExprMaxText);

void CapText(std::string& text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
}

// Drops trailing spaces; an empty or all-space text becomes "" because find_last_not_of returns
// npos.
void TrimRight(std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
}

// Drops leading spaces; an all-space text is erased whole because find_first_not_of returns npos.
void TrimLeft(std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  text.erase(0, start == std::string::npos ? text.size() : start);
}

// Reports the error to the resolver and then returns kExprDivideByZeroValue as the result, so
// evaluation goes on to the end of the program.
double DivideByZero(ExprFieldResolver& resolver) {
  resolver.ReportEvaluationError(Code(ErrorNumber::ExpressionDivideByZero),
                                 kExprDivideByZeroDetail);
  return kExprDivideByZeroValue;
}

// Runs one function; its arguments are in args[0..argc), its result goes to
// args[0] (for functions without arguments that is a fresh slot).
void CallFunction(ExprFunction function, ExprValue* args, std::size_t argc,
                  ExprFieldResolver& resolver) {
  // Each case reads the members that the compiled signature guarantees and writes exactly one
  // member of out. For example, ASC reads out.text and writes out.number, and the slot's other
  // members keep whatever they held before.
  ExprValue& out = args[0];
  switch (function) {
    case ExprFunction::kAbs:
      out.number = std::fabs(out.number);
      break;
    case ExprFunction::kAsc:
      // The first byte is read as unsigned, so results run from 0 to 255; an empty text gives 0.
      out.number = out.text.empty() ? 0 : static_cast<unsigned char>(out.text[0]);
      break;
    case ExprFunction::kAt:
      out.number = static_cast<double>(FindText(out.text, args[1].text));
      break;
    case ExprFunction::kCdow:
      out.text = EnglishWeekdayName(DayOfWeek(out.number));
      break;
    case ExprFunction::kChr:
      // The whole count is cast to unsigned char, which keeps it modulo 256, so 321 gives byte 65.
      out.text.assign(1, static_cast<char>(static_cast<unsigned char>(WholeCount(out.number))));
      break;
    case ExprFunction::kCmonth:
      out.text = EnglishMonthName(CalendarDateOf(out.number).month);
      break;
    case ExprFunction::kCtod: {
      // Only the first 10 characters go to the resolver's parser; text it rejects gives day number
      // 0, the blank date.
      const std::optional<ExprCalendarDate> date =
          resolver.ParseDate(std::string_view(out.text).substr(0, 10));
      out.number = date ? DayNumberOf(*date) : 0;
      break;
    }
    case ExprFunction::kDate:
      out.number = DayNumberOf(resolver.Today());
      break;
    case ExprFunction::kDay:
      out.number = CalendarDateOf(out.number).day;
      break;
    case ExprFunction::kDeleted:
      out.logical = resolver.Deleted();
      break;
    case ExprFunction::kDow:
      out.number = DayOfWeek(out.number);
      break;
    case ExprFunction::kDtoc:
      out.text = resolver.FormatDate(CalendarDateOf(out.number));
      break;
    case ExprFunction::kDtos:
      out.text = FormatDtos(CalendarDateOf(out.number));
      break;
    case ExprFunction::kIif:
      // The chosen branch's text is swapped into slot 0 instead of copied. The old slot-0 text
      // lands in args[1] or args[2], which sit above the new top and are not read as this call's
      // values again.
      std::swap(out.text, out.logical ? args[1].text : args[2].text);
      break;
    case ExprFunction::kInt:
      out.number = std::trunc(out.number);
      break;
    case ExprFunction::kLeft: {
      // The count is clamped to 0..length: LEFT("abcdef", 3) gives "abc", a negative count gives
      // "", and a count past the end keeps the whole text.
      const long long n = WholeCount(args[1].number);
      out.text.resize(static_cast<std::size_t>(std::clamp<long long>(
          n, 0, static_cast<long long>(out.text.size()))));
      break;
    }
    case ExprFunction::kLen:
      out.number = static_cast<double>(out.text.size());
      break;
    case ExprFunction::kLower:
      LowerWin1252(out.text);
      break;
    case ExprFunction::kLtrim:
      TrimLeft(out.text);
      break;
    case ExprFunction::kMax:
      out.number = std::max(out.number, args[1].number);
      break;
    case ExprFunction::kMin:
      out.number = std::min(out.number, args[1].number);
      break;
    case ExprFunction::kMod: {
      // Both operands are truncated first, and fmod keeps the dividend's sign. So MOD(7.9, 3)
      // gives 1 and MOD(-7, 3) gives -1, while a divisor such as 0.5 truncates to 0 and counts as
      // division by zero.
      const double divisor = std::trunc(args[1].number);
      out.number = divisor == 0 ? DivideByZero(resolver)
                                : std::fmod(std::trunc(out.number), divisor);
      break;
    }
    case ExprFunction::kMonth:
      out.number = CalendarDateOf(out.number).month;
      break;
    case ExprFunction::kRecno:
      out.number = resolver.RecNo();
      break;
    case ExprFunction::kReplicate: {
      const long long n = WholeCount(args[1].number);
      // A count of 0 or less, or an empty text, gives "". This also keeps the loop below from
      // spinning with a unit of 0.
      if (n <= 0 || out.text.empty()) {
        out.text.clear();
        break;
      }
      const std::size_t unit = out.text.size();
      // The target length is count times unit, cut to kMaxText. Each pass appends at most one unit
      // from the start of the text, so REPLICATE("ab", 3) appends "ab" twice to give "ababab".
      // When the cap falls mid-copy, the last pass takes only the bytes that remain.
      const std::size_t total = static_cast<std::size_t>(
          std::min<long long>(n * static_cast<long long>(unit), static_cast<long long>(kMaxText)));
      while (out.text.size() < total) out.text.append(out.text, 0, std::min(unit, total - out.text.size()));
      break;
    }
    case ExprFunction::kRight: {
      const long long n = WholeCount(args[1].number);
      // RIGHT("abcdef", 2) keeps 2 bytes and erases the first 4, giving "ef"; the count is clamped
      // like LEFT's.
      const std::size_t keep = static_cast<std::size_t>(
          std::clamp<long long>(n, 0, static_cast<long long>(out.text.size())));
      out.text.erase(0, out.text.size() - keep);
      break;
    }
    case ExprFunction::kRound:
      out.number = CutDecimals(out.number, WholeCount(args[1].number));
      break;
    case ExprFunction::kRtrim:
    case ExprFunction::kTrim:
      // RTRIM and TRIM are the same operation: only trailing spaces go.
      TrimRight(out.text);
      break;
    case ExprFunction::kSoundex:
      out.text = Soundex(out.text);
      break;
    case ExprFunction::kSpace:
      // The length is clamped to 0..kMaxText, so a negative argument gives "".
      out.text.assign(static_cast<std::size_t>(std::clamp<long long>(
                          WholeCount(out.number), 0, static_cast<long long>(kMaxText))),
                      ' ');
      break;
    case ExprFunction::kStr: {
      // Without width and decimals arguments, STR uses width 10 and decimals 0; the compiler gives
      // the one-argument form a result width of 10 to match.
      const long long width = argc >= 2 ? WholeCount(args[1].number) : 10;
      const long long decimals = argc >= 3 ? WholeCount(args[2].number) : 0;
      out.text = FormatNumber(out.number, width, decimals);
      break;
    }
    case ExprFunction::kStuff: {
      const long long size = static_cast<long long>(out.text.size());
      // The 1-based start is clamped to 1..size+1, and the count to what remains after the start.
      // STUFF("abcdef", 2, 3, "XY") replaces "bcd" and gives "aXYef"; a start past the end appends
      // args[3].
      const long long start = std::clamp<long long>(WholeCount(args[1].number), 1, size + 1) - 1;
      const long long count = std::clamp<long long>(WholeCount(args[2].number), 0, size - start);
      out.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(count), args[3].text);
      CapText(out.text);
      break;
    }
    case ExprFunction::kSubstr: {
      const long long size = static_cast<long long>(out.text.size());
      // A start below 1 counts as 1. SUBSTR("abcdef", 3, 2) erases "ab" and then cuts "cdef" to
      // "cd". A start past the end, or a count of 0 or less, gives "".
      const long long start = std::max<long long>(WholeCount(args[1].number), 1) - 1;
      const long long count = WholeCount(args[2].number);
      if (start >= size || count <= 0) {
        out.text.clear();
      } else {
        out.text.erase(0, static_cast<std::size_t>(start));
        if (static_cast<long long>(out.text.size()) > count) {
          out.text.resize(static_cast<std::size_t>(count));
        }
      }
      break;
    }
    case ExprFunction::kUpper:
      UpperWin1252(out.text);
      break;
    case ExprFunction::kVal:
      out.number = LeadingNumber(out.text);
      break;
    case ExprFunction::kYear:
      out.number = CalendarDateOf(out.number).year;
      break;
  }
}

}  // namespace

// The stack gets the program's max_depth slots, and at least one, so stack[0] exists for the
// returned reference.
CompiledExpr::CompiledExpr(std::string source, ExprProgram program, ExprType type, int width,
                           int decimals)
    : source_(std::move(source)),
      program_(std::move(program)),
      type_(type),
      width_(width),
      decimals_(decimals),
      stack_(std::max<std::size_t>(program_.max_depth, 1)) {}

// No index is checked against the stack size; the code relies on the compiler's depth accounting,
// which sized stack_. Each push assigns only the member its opcode fills.
const ExprValue& CompiledExpr::Evaluate(ExprFieldResolver& resolver) {
  ExprValue* const stack = stack_.data();
  std::size_t top = 0;  // number of values on the stack
  for (const ExprInstruction& ins : program_.code) {
    switch (ins.op) {
      case ExprOp::kPushText:
        stack[top++].text.assign(program_.texts[ins.arg]);
        break;
      case ExprOp::kPushNumber:
        stack[top++].number = program_.numbers[ins.arg];
        break;
      case ExprOp::kPushLogical:
        stack[top++].logical = ins.arg != 0;
        break;
      case ExprOp::kFieldText: {
        const std::string_view value = resolver.FieldText(program_.fields[ins.arg]);
        // Field text is copied only up to kMaxText bytes.
        stack[top++].text.assign(value.data(), std::min(value.size(), kMaxText));
        break;
      }
      case ExprOp::kFieldNumber:
        stack[top++].number = StoredNumber(resolver.FieldText(program_.fields[ins.arg]));
        break;
      case ExprOp::kFieldDate:
        // The stored text goes through ParseDtos, so blank or malformed contents become day number
        // 0.
        stack[top++].number = DayNumberOf(ParseDtos(resolver.FieldText(program_.fields[ins.arg])));
        break;
      case ExprOp::kFieldLogical: {
        const std::string_view value = resolver.FieldText(program_.fields[ins.arg]);
        // Only a first character of T, t, Y or y reads as true; an empty field or any other
        // character is false.
        const char c = value.empty() ? ' ' : value[0];
        stack[top++].logical = c == 'T' || c == 't' || c == 'Y' || c == 'y';
        break;
      }
      case ExprOp::kFieldMemo:
        stack[top++].text = resolver.MemoText(program_.fields[ins.arg]);
        break;
      case ExprOp::kNegate:
        stack[top - 1].number = -stack[top - 1].number;
        break;
      case ExprOp::kNot:
        stack[top - 1].logical = !stack[top - 1].logical;
        break;
      case ExprOp::kCall: {
        const std::size_t argc = ins.argc;
        // args points at the lowest of the argc values. With argc 0 it is the free slot at top,
        // and top - argc + 1 then leaves one value more than before.
        ExprValue* args = stack + (top - argc);
        CallFunction(static_cast<ExprFunction>(ins.arg), args, argc, resolver);
        top = top - argc + 1;
        break;
      }
      default: {
        // Two operands: the result replaces the left one.
        ExprValue& a = stack[top - 2];
        ExprValue& b = stack[top - 1];
        // b's slot now lies above top and is reused by the next push.
        --top;
        switch (ins.op) {
          case ExprOp::kAdd: a.number += b.number; break;
          case ExprOp::kSubtract: a.number -= b.number; break;
          case ExprOp::kMultiply: a.number *= b.number; break;
          case ExprOp::kDivide:
            // A right operand of exactly 0 takes the error path instead of yielding an infinity or
            // NaN.
            a.number = b.number == 0 ? DivideByZero(resolver) : a.number / b.number;
            break;
          case ExprOp::kPower: a.number = std::pow(a.number, b.number); break;
          case ExprOp::kConcat:
            a.text.append(b.text);
            CapText(a.text);
            break;
          case ExprOp::kConcatMoveSpaces: {
            // Trailing spaces of the left text move to the end of the result, so "ab  " followed
            // by "cd" gives "abcd  ".
            const std::size_t kept = a.text.find_last_not_of(' ') + 1;  // npos + 1 == 0
            const std::size_t spaces = a.text.size() - kept;
            a.text.resize(kept);
            a.text.append(b.text);
            a.text.append(spaces, ' ');
            CapText(a.text);
            break;
          }
          case ExprOp::kBeginsWith:
            // Text "=" is a prefix test: "Smith" = "Sm" is true, and an empty right text makes it
            // false.
            a.logical = !b.text.empty() && a.text.size() >= b.text.size() &&
                        a.text.compare(0, b.text.size(), b.text) == 0;
            break;
          case ExprOp::kExactEqual: a.logical = a.text == b.text; break;
          // A FindText result of 0 counts as no match.
          case ExprOp::kContains: a.logical = FindText(a.text, b.text) != 0; break;
          case ExprOp::kNotEqualText: a.logical = a.text != b.text; break;
          case ExprOp::kLessText: a.logical = a.text < b.text; break;
          case ExprOp::kGreaterText: a.logical = a.text > b.text; break;
          case ExprOp::kLessEqualText: a.logical = a.text <= b.text; break;
          case ExprOp::kGreaterEqualText: a.logical = a.text >= b.text; break;
          case ExprOp::kEqualNumber: a.logical = a.number == b.number; break;
          case ExprOp::kNotEqualNumber: a.logical = a.number != b.number; break;
          case ExprOp::kLessNumber: a.logical = a.number < b.number; break;
          case ExprOp::kGreaterNumber: a.logical = a.number > b.number; break;
          case ExprOp::kLessEqualNumber: a.logical = a.number <= b.number; break;
          case ExprOp::kGreaterEqualNumber: a.logical = a.number >= b.number; break;
          case ExprOp::kEqualLogical: a.logical = a.logical == b.logical; break;
          case ExprOp::kNotEqualLogical: a.logical = a.logical != b.logical; break;
          case ExprOp::kAnd: a.logical = a.logical && b.logical; break;
          case ExprOp::kOr: a.logical = a.logical || b.logical; break;
          default: break;
        }
        break;
      }
    }
  }
  // A well-formed program leaves its single result in slot 0; the reference points into stack_, so
  // the next Evaluate overwrites it.
  return stack[0];
}

}  // namespace engine
