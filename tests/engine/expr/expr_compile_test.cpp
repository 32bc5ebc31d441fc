// Compile errors with their full texts, result types and widths, and the
// division by zero.

#include <gtest/gtest.h>

#include <string>

#include "engine/expr/expr_compiler.h"
#include "engine/expr/expr_errors.h"
#include "tests/engine/expr/fake_resolver.h"

namespace engine {
namespace {

using testing::FakeResolver;

// Compiles text with an empty resolver and returns the full error text. If the text compiles it
// returns "(compiled)", so that expression fails the comparison visibly.
std::string ErrorDetail(std::string_view text) {
  FakeResolver resolver;
  ExprCompileOutcome outcome = CompileExpr(text, resolver);
  return outcome.error ? outcome.error->detail : "(compiled)";
}

TEST(ExprCompileErrorTest, FullTextsOfShortExpressions) {
  // The layout is the prefix and reason, CR LF, the text in brackets, CR LF, then " [AssignExpr]".
  // An empty text still gives empty brackets.
  EXPECT_EQ(ErrorDetail("2 +"), "Error in expression : Syntax error\r\n[2 +]\r\n [AssignExpr]");
  EXPECT_EQ(ErrorDetail("1 + 'a'"),
            "Error in expression : PARSER:Type mismatch in expression \"+\"\r\n[1 + 'a']\r\n"
            " [AssignExpr]");
  EXPECT_EQ(ErrorDetail("upper(1)"),
            "Error in expression : PARSER:Type mismatch in function \"UPPER\"\r\n[upper(1)]\r\n"
            " [AssignExpr]");
  EXPECT_EQ(ErrorDetail(""), "Error in expression : Syntax error\r\n[]\r\n [AssignExpr]");
}

TEST(ExprCompileErrorTest, ContextIsFiftyCharactersEachSideWithEllipses) {
  const std::string head(60, 'a');  // not a name of the table
  const std::string text = "'" + head + "' = " + "NOPE" + " .OR. '" + std::string(70, 'b') + "' = 'x'";
  FakeResolver resolver;
  ExprCompileOutcome outcome = CompileExpr(text, resolver);
  ASSERT_TRUE(outcome.error);
  // NOPE starts at 65 (one quote, 60 letters, one quote and " = "). The context is therefore the
  // 100 characters from 15 to 114, with ellipses on both sides because text lies beyond each end.
  const std::size_t pos = text.find("NOPE");
  EXPECT_EQ(outcome.error->position, pos);
  EXPECT_EQ(outcome.error->detail, "Error in expression : Syntax error: unknown field NOPE\r\n[..." +
                                       text.substr(pos - 50, 100) + "...]\r\n [AssignExpr]");

  // Near the start: no leading ellipsis; near the end: no trailing one.
  const std::string tail = "1 + " + std::string(70, ' ') + "'x'";
  // The error is at the + in position 2, less than 50 from the start. The context runs from 0 to 2
  // + 50 = 52, and only the end gets "...".
  outcome = CompileExpr(tail, resolver);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->detail,
            "Error in expression : PARSER:Type mismatch in expression \"+\"\r\n[" +
                tail.substr(0, 52) + "...]\r\n [AssignExpr]");
  const std::string start = "'" + std::string(70, 'x') + "' + 1";
  // This text is 76 long and its + is at 73. The context starts at 73 - 50 = 23 and runs to the
  // end, with no trailing ellipsis.
  outcome = CompileExpr(start, resolver);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->detail,
            "Error in expression : PARSER:Type mismatch in expression \"+\"\r\n[..." +
                start.substr(start.size() - 3 - 50) + "]\r\n [AssignExpr]");
}

TEST(ExprCompileErrorTest, ParserStackOverflowPastHundredFiftyEntries) {
  FakeResolver resolver;
  // Every prefix minus waits on the stack for its operand.
  EXPECT_TRUE(CompileExpr(std::string(100, '-') + "1", resolver).expr);
  // Each minus is one character and one stack entry, so with 200 of them the overflow is reported
  // at the index kExprParserStackLimit. With 100 the text stays under the limit.
  ExprCompileOutcome outcome = CompileExpr(std::string(200, '-') + "1", resolver);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->reason, "Parser_stack_overflow");
  EXPECT_EQ(outcome.error->position, kExprParserStackLimit);

  // Opening parentheses wait on the same stack and overflow it in the same way.
  outcome = CompileExpr(std::string(200, '(') + "1", resolver);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->reason, "Parser_stack_overflow");
}

TEST(ExprCompileErrorTest, TextsLongerThan255AreRefused) {
  FakeResolver resolver;
  // A quote, 253 letters and a quote make 255 bytes, the longest text accepted. One more blank is
  // refused with its position at 255, the first byte past the limit.
  const std::string fits = "'" + std::string(253, 'x') + "'";
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_TRUE(CompileExpr(fits, resolver).expr);
  ExprCompileOutcome outcome = CompileExpr(fits + " ", resolver);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->reason, "Syntax error");
  EXPECT_EQ(outcome.error->position, 255u);
}

struct Shape {
  const char* text;
  ExprType type;
  int width;
  int decimals;
};

TEST(ExprCompileTest, ResultTypesAndWidths) {
  // Widths follow the operands. + and - on text add widths (38 + 30 = 68), capped at 255 for seven
  // O_A_ID. Constant SUBSTR arguments give 30 - 5 + 1 = 26, and a field argument falls back to the
  // count or to the full width. IIF takes the wider branch, and REPLICATE(O_C,3) is 3 × 5.
  const Shape shapes[] = {
      {"O_NAME_1", ExprType::kCharacter, 30, 0},
      {"O_A_ID + O_NAME_1", ExprType::kCharacter, 68, 0},
      {"UPPER(O_A_ID + O_NAME_1)", ExprType::kCharacter, 68, 0},
      {"O_A_ID - O_NAME_1", ExprType::kCharacter, 68, 0},
      {"SUBSTR(O_NAME_1,1,1)", ExprType::kCharacter, 1, 0},
      {"SUBSTR(O_NAME_1,5,100)", ExprType::kCharacter, 26, 0},
      {"SUBSTR(O_NAME_1,QTY,2)", ExprType::kCharacter, 2, 0},
      {"LEFT(O_NAME_1,3)", ExprType::kCharacter, 3, 0},
      {"RIGHT(O_NAME_1,QTY)", ExprType::kCharacter, 30, 0},
      {"'ab'+'cde'", ExprType::kCharacter, 5, 0},
      {"O_A_ID+O_A_ID+O_A_ID+O_A_ID+O_A_ID+O_A_ID+O_A_ID", ExprType::kCharacter, 255, 0},
      {"DTOS(BIRTH)", ExprType::kCharacter, 8, 0},
      {"DTOC(BIRTH)", ExprType::kCharacter, 10, 0},
      {"STR(QTY,6)", ExprType::kCharacter, 6, 0},
      {"STR(QTY)", ExprType::kCharacter, 10, 0},
      {"IIF(.T.,'a','bcd')", ExprType::kCharacter, 3, 0},
      {"SPACE(7)", ExprType::kCharacter, 7, 0},
      {"REPLICATE(O_C,3)", ExprType::kCharacter, 15, 0},
      {"STUFF(O_C,1,1,O_NAME_1)", ExprType::kCharacter, 35, 0},
      {"AMOUNT", ExprType::kNumeric, 10, 2},
      {"QTY", ExprType::kNumeric, 5, 0},
      {"1.25", ExprType::kNumeric, 4, 2},
      {"ACTIVE", ExprType::kLogical, 1, 0},
      {"BIRTH", ExprType::kDate, 8, 0},
      {"BIRTH - BIRTH", ExprType::kNumeric, 8, 0},
      {"NOTES", ExprType::kMemo, 10, 0},
  };
  FakeResolver resolver;
  for (const Shape& s : shapes) {
    ExprCompileOutcome outcome = CompileExpr(s.text, resolver);
    ASSERT_TRUE(outcome.expr) << s.text;
    EXPECT_EQ(outcome.expr->type(), s.type) << s.text;
    EXPECT_EQ(outcome.expr->width(), s.width) << s.text;
    EXPECT_EQ(outcome.expr->decimals(), s.decimals) << s.text;
    EXPECT_EQ(outcome.expr->source(), s.text);
  }
}

TEST(ExprEvaluateTest, DivisionByZeroIsReportedAndGives1e250) {
  FakeResolver resolver;
  resolver.Set("QTY", "0");
  // MOD(5,0.5) is expected to be reported the same way. Each text must give 1e250 and exactly one
  // resolver error, with code 358 and the fixed message.
  for (const char* text : {"1/0", "5/QTY", "MOD(5,0)", "MOD(5,0.5)"}) {
    // Errors are cleared for each text so that the count belongs to that text alone.
    resolver.clear_errors();
    ExprCompileOutcome outcome = CompileExpr(text, resolver);
    ASSERT_TRUE(outcome.expr) << text;
    EXPECT_EQ(outcome.expr->Evaluate(resolver).number, 1e250) << text;
    ASSERT_EQ(resolver.errors().size(), 1u) << text;
    EXPECT_EQ(resolver.errors()[0].first, 358);
    EXPECT_EQ(resolver.errors()[0].second, "Error during evaluation: Divide by 0 [Evaluate/Engine]");
  }
  // The evaluation goes on after the division.
  resolver.clear_errors();
  // 1e250 > 1 is true and QTY = 0 is true, so the condition is true. This shows evaluation carries
  // on after the reported error, while still only one error is recorded.
  ExprCompileOutcome outcome = CompileExpr("1/0 > 1 .AND. QTY = 0", resolver);
  ASSERT_TRUE(outcome.expr);
  EXPECT_TRUE(outcome.expr->EvaluateLogical(resolver));
  EXPECT_EQ(resolver.errors().size(), 1u);
}

TEST(ExprEvaluateTest, FieldValuesFollowTheCurrentRecord) {
  FakeResolver resolver;
  // Compiled once and evaluated for each record, so the resolver's current values are read at
  // every Evaluate call.
  ExprCompileOutcome outcome = CompileExpr("UPPER(TRIM(O_NAME_1)) + STR(RECNO(),3)", resolver);
  ASSERT_TRUE(outcome.expr);
  const char* names[] = {"anna", "Bert", "\xE9mile"};
  for (std::uint32_t i = 0; i < 3; ++i) {
    resolver.Set("O_NAME_1", names[i]);
    resolver.set_recno(i + 1);
    std::string expected = names[i];
    for (char& c : expected) {
      // The expected text is built by ASCII upper-casing plus one non-ASCII byte mapping.
      // STR(RECNO(),3) puts two blanks before a one-digit record number, so record 1 with "anna"
      // gives "ANNA  1".
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c == '\xE9') c = '\xC9';
    }
    EXPECT_EQ(outcome.expr->Evaluate(resolver).text, expected + "  " + std::to_string(i + 1));
  }
}

}  // namespace
}  // namespace engine
