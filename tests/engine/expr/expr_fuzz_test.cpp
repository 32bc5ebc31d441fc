// Random and mutated texts: every one either compiles (and then evaluates)
// or fails with the 351 text layout. Run under the sanitizers, this is what
// shows that no text can crash the compiler or read out of bounds.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/expr/expr_compiler.h"
#include "tests/engine/expr/fake_resolver.h"

namespace engine {
namespace {

using testing::FakeResolver;

// Starting points for Mutated: whole expressions that compile and mix operators, functions and the
// alias arrow, so small edits land near valid texts.
const std::vector<std::string> kSeeds = {
    "UPPER(O_NAME_1)=\"A\"",
    "o_a_id='{11111111-2222-3333-4444-555555555555}' .AND. UPPER(o_name_1)=\"A\"",
    "SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"",
    "2+3*4^2/(1-QTY)",
    "IIF(ACTIVE, STR(AMOUNT,10,2), DTOC(BIRTH+30))",
    "STUFF(LOWER(O_C),2,1,REPLICATE('x',QTY)) $ OTHER->CITY",
    ".NOT. DELETED() .OR. RECNO() > 5 .AND. MOD(RECNO(),2) = 0",
    "SOUNDEX(TRIM(O_NAME_1)) == 'A500' .AND. VAL(RIGHT(O_A_ID,3)) < 100",
    "CDOW(CTOD('29-02-2024')) + CMONTH(DATE()) - LTRIM(SPACE(3)) + CHR(ASC('a'))",
    "MAX(BIRTH, DATE()) - MIN(BIRTH, CTOD('01-01-2000')) # ROUND(INT(ABS(-2.5)),1)",
};

// Pieces that make random texts look like expressions often enough to get
// past the first token.
const std::vector<std::string> kPieces = {
    "(", ")", ",", "+", "-", "*", "/", "^", "**", "=", "==", "$", "<", ">", "<=", ">=",
    "<>", "#", ".AND.", ".OR.", ".NOT.", ".T.", ".F.", "'a'", "\"", "'", "1", "2.5",
    "1E3", " ", "O_NAME_1", "QTY", "BIRTH", "ACTIVE", "NOTES", "OTHER->CITY", "->",
    "UPPER(", "SUBSTR(", "STR(", "IIF(", "DATE()", "RECNO()", "DELE()", "CTOD(",
    "REPLICATE(", "MOD(", "SPACE(", "STUFF(", ".", "_", "\xE9", "\x00", "\x7F", "\xFF",
};

// Draws everything from a seeded std::mt19937, so every run of a test sees the same texts and any
// failure can be reproduced.
class Fuzzer {
 public:
  explicit Fuzzer(unsigned seed) : random_(seed) {}

  // Joins up to 39 parts. About one part in five is a raw random byte; the rest are taken from
  // kPieces.
  std::string RandomText() {
    std::string text;
    const std::size_t pieces = Pick(40);
    for (std::size_t i = 0; i < pieces; ++i) {
      if (Pick(5) == 0) {
        text.push_back(static_cast<char>(Pick(256)));
      } else {
        text += kPieces[Pick(kPieces.size())];
      }
    }
    return text;
  }

  // Applies one to four edits to a seed, each at a random position up to the end. An edit inserts
  // a piece, deletes up to six bytes, replaces a byte, or splices in the tail of another seed.
  std::string Mutated() {
    std::string text = kSeeds[Pick(kSeeds.size())];
    const std::size_t edits = 1 + Pick(4);
    for (std::size_t i = 0; i < edits; ++i) {
      const std::size_t pos = text.empty() ? 0 : Pick(text.size() + 1);
      switch (Pick(4)) {
        case 0:  // insert a piece
          text.insert(pos, kPieces[Pick(kPieces.size())]);
          break;
        case 1:  // delete a run
          if (pos < text.size()) text.erase(pos, 1 + Pick(6));
          break;
        case 2:  // replace a byte
          if (pos < text.size()) text[pos] = static_cast<char>(Pick(256));
          break;
        default:  // splice in part of another seed
          const std::string& other = kSeeds[Pick(kSeeds.size())];
          text.insert(pos, other.substr(Pick(other.size())));
          break;
      }
    }
    return text;
  }

  // Returns a uniform value from 0 to n - 1, so n must be at least 1.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

// Checks that exactly one of expr and error is set, and evaluates whatever compiles. For a failure
// it checks the prefix, the " [AssignExpr]" ending, and that the position lies within the text.
void CheckOne(const std::string& text, FakeResolver& resolver, int& compiled) {
  ExprCompileOutcome outcome = CompileExpr(text, resolver);
  ASSERT_NE(static_cast<bool>(outcome.expr), static_cast<bool>(outcome.error)) << text;
  if (outcome.expr) {
    ++compiled;
    outcome.expr->Evaluate(resolver);
    return;
  }
  const std::string& detail = outcome.error->detail;
  ASSERT_EQ(detail.rfind("Error in expression : ", 0), 0u) << text;
  // The size check comes first so that substr is never given a start past the end, which would
  // make it throw.
  ASSERT_GE(detail.size(), 15u);
  ASSERT_EQ(detail.substr(detail.size() - 15), "\r\n [AssignExpr]") << text;
  ASSERT_LE(outcome.error->position, text.size());
}

TEST(ExprFuzzTest, RandomTextsCompileOrFailWith351) {
  FakeResolver resolver;
  resolver.Set("O_NAME_1", "Anna");
  resolver.Set("QTY", "2");
  Fuzzer fuzzer(20240229);
  int compiled = 0;
  for (int i = 0; i < 20000; ++i) {
    CheckOne(fuzzer.RandomText(), resolver, compiled);
    // ASSERT failures only return from CheckOne, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
  // At least one text must compile; otherwise the evaluator would never be reached.
  EXPECT_GT(compiled, 0);
}

TEST(ExprFuzzTest, MutatedExpressionsCompileOrFailWith351) {
  FakeResolver resolver;
  resolver.Set("O_NAME_1", "3M");
  resolver.Set("QTY", "0");
  Fuzzer fuzzer(1903);
  int compiled = 0;
  for (int i = 0; i < 20000; ++i) {
    CheckOne(fuzzer.Mutated(), resolver, compiled);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(compiled, 100);
}

TEST(ExprFuzzTest, LongAndDeepTexts) {
  FakeResolver resolver;
  int compiled = 0;
  // Lengths run to 260, past the 255-byte text limit and the parser stack limit. They cover
  // unclosed, balanced, quoted and many-argument shapes.
  for (std::size_t n = 0; n <= 260; ++n) {
    CheckOne(std::string(n, '('), resolver, compiled);
    CheckOne(std::string(n, '-') + "1", resolver, compiled);
    CheckOne(std::string(n / 2, '(') + "1" + std::string(n / 2, ')'), resolver, compiled);
    CheckOne("UPPER(" + std::string(n, '\'') + ")", resolver, compiled);
    std::string args = "MAX(1";
    for (std::size_t i = 0; i < n / 2; ++i) args += ",1";
    CheckOne(args + ")", resolver, compiled);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace engine
