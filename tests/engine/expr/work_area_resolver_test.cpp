// Expressions on real work areas: every field type as the table stores it,
// alias->field across areas, the engine's date picture and error state.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/expr/expr_compiler.h"
#include "engine/workarea/work_area_resolver.h"
#include "tests/engine/expr/engine_table.h"

namespace engine {
namespace {

using testing::MakeTable;
using testing::ScratchTables;

// Area 1 holds books and area 2 holds people under the alias PEOPLE. Area 2 stays current on
// record 1.
class WorkAreaResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture is set first so that DTOC and CTOD below read and write dd-MM-yyyy.
    engine_.SetShortDateFormat("dd-MM-yyyy");
    engine_.Select(1);
    MakeTable(engine_, tables_.File("books.dbf"), {{"A_ID", 'C', 4, 0}, {"A_NAME", 'C', 12, 0}},
              {{{"A_ID", "B1"}, {"A_NAME", "Friends"}}});
    engine_.Select(2);
    MakeTable(engine_, tables_.File("people.dbf"),
              {{"P_NAME", 'C', 10, 0},
               {"P_AGE", 'N', 3, 0},
               {"P_FEE", 'N', 8, 2},
               {"P_BORN", 'D', 8, 0},
               {"P_ACTIVE", 'L', 1, 0},
               {"P_NOTE", 'M', 10, 0}},
              {{{"P_NAME", "\xC9lise"},
                {"P_AGE", "41"},
                {"P_FEE", "-12.5"},
                {"P_BORN", "19830704"},
                {"P_ACTIVE", "Y"},
                {"P_NOTE", "first line\r\nsecond"}},
               {{"P_NAME", "Bob"}, {"P_AGE", "0"}}},
              "PEOPLE");
    engine_.GO(1);
  }

  std::unique_ptr<CompiledExpr> Compile(const std::string& text) {
    // This resolver lives only while compiling. Eval makes a new one on each call and keeps it in
    // resolver_ until the next call.
    WorkAreaResolver resolver(engine_.CurrentArea());
    return AssignExpr(text, resolver);
  }
  const ExprValue& Eval(CompiledExpr& expr) {
    resolver_ = std::make_unique<WorkAreaResolver>(engine_.CurrentArea());
    return expr.Evaluate(*resolver_);
  }

  ScratchTables tables_;
  Engine engine_;
  std::unique_ptr<WorkAreaResolver> resolver_;
};

TEST_F(WorkAreaResolverTest, FieldsOfEveryTypeAsStored) {
  auto name = Compile("p_name + '|'");
  // P_NAME is padded to its width of 10, so "Élise" is followed by five spaces, and the width of
  // 11 counts the "|".
  EXPECT_EQ(Eval(*name).text, "\xC9lise     |");
  EXPECT_EQ(name->width(), 11);
  auto upper = Compile("UPPER(TRIM(P_NAME))");
  EXPECT_EQ(Eval(*upper).text, "\xC9LISE");
  auto numbers = Compile("P_AGE * 2 + P_FEE");
  // 41 * 2 + (-12.5) = 69.5.
  EXPECT_DOUBLE_EQ(Eval(*numbers).number, 69.5);
  auto born = Compile("DTOC(P_BORN) + ' ' + DTOS(P_BORN + 30) + ' ' + CDOW(P_BORN)");
  // 1983-07-04 plus 30 days is 1983-08-03. DTOS gives YYYYMMDD whatever the picture.
  EXPECT_EQ(Eval(*born).text, "04-07-1983 19830803 Monday");
  auto active = Compile("P_ACTIVE .AND. .NOT. DELETED() .AND. RECNO() = 1");
  EXPECT_TRUE(Eval(*active).logical);
  auto note = Compile("P_NOTE");
  EXPECT_EQ(note->type(), ExprType::kMemo);
  EXPECT_EQ(Eval(*note).text, "first line\r\nsecond");
  auto picture = Compile("CTOD('05-03-2024') - CTOD('01-03-2024')");
  // Read as dd-MM-yyyy, 5 March minus 1 March gives 4 days.
  EXPECT_DOUBLE_EQ(Eval(*picture).number, 4);

  engine_.GO(2);
  EXPECT_EQ(Eval(*upper).text, "BOB");
  // Record 2 has no P_ACTIVE set and RECNO() is 2.
  EXPECT_FALSE(Eval(*active).logical);
  // With a blank date, DTOC gives the empty picture, DTOS gives eight spaces and CDOW gives
  // nothing, so only the two separator spaces remain.
  EXPECT_EQ(Eval(*born).text, "  -  -    " + std::string(1 + 8 + 1, ' '));
  EXPECT_EQ(Eval(*note).text, "");
}

TEST_F(WorkAreaResolverTest, AliasReachesTheCurrentRecordOfAnotherArea) {
  auto expr = Compile("TRIM(books->a_name) + '/' + TRIM(p_name)");
  EXPECT_EQ(Eval(*expr).text, "Friends/\xC9lise");
  // An unknown alias, and a field missing from the named area, both fail at compile time.
  EXPECT_THROW(Compile("NOBOOKS->A_NAME"), EngineError);
  EXPECT_THROW(Compile("BOOKS->P_NAME"), EngineError);

  // The other area closed after compiling: its field reads as empty.
  engine_.Select(1);
  // USE with an empty name closes the table in area 1.
  engine_.USE("");
  engine_.Select(2);
  EXPECT_EQ(Eval(*expr).text, "/\xC9lise");
}

TEST_F(WorkAreaResolverTest, CompileErrorsAreEngineError351) {
  try {
    // Numeric plus character is a type mismatch found at compile time.
    Compile("P_AGE + P_NAME");
    ADD_FAILURE() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.number(), 351);
    EXPECT_EQ(error.message(),
              "Error # 351 (Undefined error)\r\nError in expression : PARSER:Type mismatch in "
              "expression \"+\"\r\n[P_AGE + P_NAME]\r\n [AssignExpr]");
  }
}

TEST_F(WorkAreaResolverTest, DivisionByZeroIsRecordedAndEvaluationGoesOn) {
  engine_.GO(2);
  // On record 2, P_AGE is 0, so the division fails.
  auto expr = Compile("P_FEE / P_AGE > 1000 .AND. P_NAME = 'Bob'");
  // Clearing first ensures that 358 can only come from this evaluation.
  engine_.errors().Clear();
  // The evaluation still finishes and the whole condition yields true.
  EXPECT_TRUE(Eval(*expr).logical);
  EXPECT_EQ(engine_.errors().LastErrorNumber(), 358);
  EXPECT_EQ(engine_.errors().LastErrorDetail(),
            "Error during evaluation: Divide by 0 [Evaluate/Engine]");
}

}  // namespace
}  // namespace engine
