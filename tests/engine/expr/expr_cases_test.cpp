// The expression language as a table of cases: text, record, expected value
// or expected compile error.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/expr/expr_calendar.h"
#include "engine/expr/expr_compiler.h"
#include "engine/expr/expr_errors.h"
#include "tests/engine/expr/fake_resolver.h"

namespace engine {
namespace {

using testing::FakeResolver;

// Each value names one record set that Load puts into the resolver before a case is compiled.
// kBlank sets no field at all, so its cases show what unset fields read as: QTY gives 0, BIRTH
// gives eight blanks and ACTIVE gives false.
enum class Rec { kAnna, kBlank, kLeadingSpace, kDigit, kDeleted, kOddNumbers };

// Fills the resolver with the values of one record kind, given as text the way the resolver stores
// them. The case table then shows how each field type reads that text: AMOUNT "12.50" evaluates to
// 12.5, and BIRTH "19800315" compares equal to CTOD('15-03-1980').
void Load(FakeResolver& r, Rec rec) {
  // Starting from a cleared resolver means each kind holds only the values set below, so kBlank
  // really reads as an empty record.
  r.Clear();
  switch (rec) {
    case Rec::kAnna:
      // Read back through the 30-wide O_NAME_1, so the table expects "Anna" followed by 26 blanks,
      // and LEN(O_NAME_1) gives 30.
      r.Set("O_NAME_1", "Anna");
      r.Set("O_A_ID", "{11111111-2222-3333-4444-555555555555}");
      // O_C is five wide, since REPLICATE(O_C,3) has width 15. That is why O_C-'x' gives "NLx"
      // plus three blanks: the trailing blanks of "NL   " move behind the right operand.
      r.Set("O_C", "NL");
      r.Set("AMOUNT", "12.50");
      r.Set("QTY", "3");
      r.Set("BIRTH", "19800315");
      r.Set("ACTIVE", "T");
      r.Set("NOTES", "memo text");
      // A character field that shares its name with the DATE() function. The bare name resolves to
      // the field ("abcd"), while DATE() with parentheses still calls the function.
      r.Set("DATE", "abcd");
      // A field of another work area, reached through the alias arrow. It reads back 20 wide, and
      // the cases accept lower case and spaces around the arrow.
      r.Set("OTHER->CITY", "Utrecht");
      // RECNO() and its abbreviation RECN() both give this number.
      r.set_recno(7);
      break;
    case Rec::kBlank:
      break;
    case Rec::kLeadingSpace:
      // The leading blank makes UPPER(O_NAME_1)="A" false, because = compares the left text only
      // as far as the right one reaches, and here that first character is a blank.
      r.Set("O_NAME_1", " Anna");
      break;
    case Rec::kDigit:
      // Starts with a digit, so the add-in's test that the first character lies between "0" and
      // "9" is true for this kind only.
      r.Set("O_NAME_1", "3M Nederland");
      break;
    case Rec::kDeleted:
      r.Set("O_NAME_1", "Gone");
      // Only this kind sets the deleted flag, so DELETED() is true here and false for kAnna.
      r.set_deleted(true);
      break;
    case Rec::kOddNumbers:  // as other programs may store them
      // The table expects the exponent form to read as 12.5 and the all-star QTY below to read as
      // 0.
      r.Set("AMOUNT", "1.25E+01");
      r.Set("QTY", "*****");
      break;
  }
}

// Expected: 'C' text, 'N' number, 'L' "T"/"F", 'D' the date as YYYYMMDD,
// 'M' memo text, 'E' the compile error's reason.
struct Case {
  // The expression text exactly as it is passed to CompileExpr.
  const char* text;
  Rec rec;
  // One of the letters listed above; any other letter makes CheckCase fail.
  char kind;
  // For C, M, L and D this is compared as text, and for E it is the compile error's reason. For N
  // it is parsed with std::stod and compared with a relative tolerance.
  std::string expected;
};

// Widens text with trailing blanks to a field's width, the way fixed-width character fields read
// back. For example, Pad("Utrecht", 20) is "Utrecht" plus 13 blanks; a width below the text's
// length cuts it.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The table fixes these rules, among others. ^ and ** group left to right (2^3^2 is 8^2 = 64), and
// a prefix minus binds tighter than ^ (-2^2 is 4). = on text compares only as far as the right
// operand ('ABC'='A' is true, 'A'='ABC' is false), while == needs equal texts; an empty right
// operand of = or $ gives false. Date minus date is a count of days (60 from 1 January to 1 March
// 2024). With this resolver DATE() gives 20240229, and REPLICATE stops at 255 characters.
const Case kCases[] = {
    // Precedence and grouping.
    {"2+3*4", Rec::kAnna, 'N', "14"},
    {"(2+3)*4", Rec::kAnna, 'N', "20"},
    {"2^3^2", Rec::kAnna, 'N', "64"},
    {"2**3**2", Rec::kAnna, 'N', "64"},
    {"-2^2", Rec::kAnna, 'N', "4"},
    {"2^-1", Rec::kAnna, 'N', "0.5"},
    {"2^-1^2", Rec::kAnna, 'N', "0.25"},
    {"-2*-3", Rec::kAnna, 'N', "6"},
    {"- -2", Rec::kAnna, 'N', "2"},
    {"1 + + 2", Rec::kAnna, 'N', "3"},
    {"10-4-3", Rec::kAnna, 'N', "3"},
    {"100/10/5", Rec::kAnna, 'N', "2"},
    {"2*3^2", Rec::kAnna, 'N', "18"},
    {"2+3 = 5", Rec::kAnna, 'L', "T"},
    {"1<2 = .T.", Rec::kAnna, 'L', "T"},
    {"'A' = 'B' < 'C'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"=\""},
    {"'a' == 'a' = .T.", Rec::kAnna, 'L', "T"},
    {"'b' $ 'abc' = .T.", Rec::kAnna, 'L', "T"},
    {"'b' < 'c' $ 'abc'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"$\""},
    {".NOT. 1 = 2", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \".NOT.\""},
    {".NOT. (1 = 2)", Rec::kAnna, 'L', "T"},
    {".NOT. ACTIVE = .F.", Rec::kAnna, 'L', "T"},
    {".T. .OR. .F. .AND. .F.", Rec::kAnna, 'L', "T"},
    {".F. .AND. .F. .OR. .T.", Rec::kAnna, 'L', "T"},
    {"1 = 1 .AND. 2 = 2", Rec::kAnna, 'L', "T"},
    {"((((1))))", Rec::kAnna, 'N', "1"},

    // Literals and lexical rules.
    {"1.5e2", Rec::kAnna, 'N', "150"},
    {"1.5E+2", Rec::kAnna, 'N', "150"},
    {".5+1", Rec::kAnna, 'N', "1.5"},
    {"1.", Rec::kAnna, 'N', "1"},
    {"1.5.5", Rec::kAnna, 'E', "Syntax error"},
    {"\"It's\"", Rec::kAnna, 'C', "It's"},
    {"'say \"hi\"'", Rec::kAnna, 'C', "say \"hi\""},
    {"'MiXed'", Rec::kAnna, 'C', "MiXed"},
    {".t..and..f.", Rec::kAnna, 'L', "F"},
    {"\t1\t+ 1 ", Rec::kAnna, 'N', "2"},
    {"'abc", Rec::kAnna, 'E', "Syntax error"},
    {"@", Rec::kAnna, 'E', "Syntax error"},
    {"", Rec::kAnna, 'E', "Syntax error"},
    {"   ", Rec::kAnna, 'E', "Syntax error"},
    {"1 +", Rec::kAnna, 'E', "Syntax error"},
    {"(1", Rec::kAnna, 'E', "Syntax error"},
    {"1)", Rec::kAnna, 'E', "Syntax error"},
    {"1 2", Rec::kAnna, 'E', "Syntax error"},
    {"()", Rec::kAnna, 'E', "Syntax error"},
    {"1,2", Rec::kAnna, 'E', "Syntax error"},
    {".AND.", Rec::kAnna, 'E', "Syntax error"},
    {".X.", Rec::kAnna, 'E', "Syntax error"},
    {"1E999", Rec::kAnna, 'E', "Syntax error"},

    // Fields.
    {"O_NAME_1", Rec::kAnna, 'C', Pad("Anna", 30)},
    {"o_name_1", Rec::kAnna, 'C', Pad("Anna", 30)},
    {"AMOUNT", Rec::kAnna, 'N', "12.5"},
    {"QTY * 2", Rec::kAnna, 'N', "6"},
    {"QTY", Rec::kBlank, 'N', "0"},
    {"AMOUNT", Rec::kOddNumbers, 'N', "12.5"},
    {"QTY", Rec::kOddNumbers, 'N', "0"},
    {"BIRTH", Rec::kAnna, 'D', "19800315"},
    {"BIRTH", Rec::kBlank, 'D', "        "},
    {"ACTIVE", Rec::kAnna, 'L', "T"},
    {"ACTIVE", Rec::kBlank, 'L', "F"},
    {"NOTES", Rec::kAnna, 'M', "memo text"},
    {"NOTES + 'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"+\""},
    {"UPPER(NOTES)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"UPPER\""},
    {"OTHER->CITY", Rec::kAnna, 'C', Pad("Utrecht", 20)},
    {"other -> city = 'Utr'", Rec::kAnna, 'L', "T"},
    {"DATE", Rec::kAnna, 'C', "abcd"},
    {"DATE = 'ab' .AND. DTOS(DATE()) = '2024'", Rec::kAnna, 'L', "T"},
    {"NOPE", Rec::kAnna, 'E', "Syntax error: unknown field NOPE"},
    {"NOPE->CITY", Rec::kAnna, 'E', "Syntax error: unknown field NOPE->CITY"},
    {"OTHER->NOPE", Rec::kAnna, 'E', "Syntax error: unknown field OTHER->NOPE"},
    {"OTHER->", Rec::kAnna, 'E', "Syntax error"},
    {"O_NAME_1 O_C", Rec::kAnna, 'E', "Syntax error"},
    {"O_NAME_1.AND.ACTIVE", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \".AND.\""},
    {"ACTIVE.AND.ACTIVE", Rec::kAnna, 'L', "T"},

    // + and -.
    {"1+2", Rec::kAnna, 'N', "3"},
    {"CTOD('28-02-2024')+1", Rec::kAnna, 'D', "20240229"},
    {"1+CTOD('31-12-2023')", Rec::kAnna, 'D', "20240101"},
    {"'ab'+'cd'", Rec::kAnna, 'C', "abcd"},
    {"1+'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"+\""},
    {".T.+.T.", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"+\""},
    {"BIRTH+BIRTH", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"+\""},
    {"5-7", Rec::kAnna, 'N', "-2"},
    {"CTOD('01-03-2024')-1", Rec::kAnna, 'D', "20240229"},
    {"CTOD('01-03-2024')-CTOD('01-01-2024')", Rec::kAnna, 'N', "60"},
    {"'ab  '-'cd'", Rec::kAnna, 'C', "abcd  "},
    {"O_C-'x'", Rec::kAnna, 'C', "NLx   "},
    {"1-BIRTH", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"-\""},
    {"'a'-1", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"-\""},
    // * / ^
    {"6*7", Rec::kAnna, 'N', "42"},
    {"7/2", Rec::kAnna, 'N', "3.5"},
    {"2^10", Rec::kAnna, 'N', "1024"},
    {"'a'*2", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"*\""},
    {"'a'/2", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"/\""},
    {"'a'^2", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"^\""},
    {"2**'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"**\""},
    // = == $ <>
    {"1=1", Rec::kAnna, 'L', "T"},
    {"BIRTH=CTOD('15-03-1980')", Rec::kAnna, 'L', "T"},
    {".T.=.T.", Rec::kAnna, 'L', "T"},
    {"'ABC'='A'", Rec::kAnna, 'L', "T"},
    {"'A'='ABC'", Rec::kAnna, 'L', "F"},
    {"'ABC'=''", Rec::kAnna, 'L', "F"},
    {"''=''", Rec::kAnna, 'L', "F"},
    {"1='1'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"=\""},
    {"'ABC'=='ABC'", Rec::kAnna, 'L', "T"},
    {"'ABC '=='ABC'", Rec::kAnna, 'L', "F"},
    {"1==1", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"==\""},
    {"'b'$'abc'", Rec::kAnna, 'L', "T"},
    {"'d'$'abc'", Rec::kAnna, 'L', "F"},
    {"''$'abc'", Rec::kAnna, 'L', "F"},
    {"1$'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"$\""},
    {"'ABC'<>'A'", Rec::kAnna, 'L', "T"},
    {"'A'<>'A'", Rec::kAnna, 'L', "F"},
    {"'A '<>'A'", Rec::kAnna, 'L', "T"},
    {"1<>2", Rec::kAnna, 'L', "T"},
    {"1#1", Rec::kAnna, 'L', "F"},
    {".T.<>.F.", Rec::kAnna, 'L', "T"},
    {"BIRTH#CTOD('16-03-1980')", Rec::kAnna, 'L', "T"},
    {"1<>'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"<>\""},
    {"1#'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"#\""},
    // Order.
    {"1<2", Rec::kAnna, 'L', "T"},
    {"2>=2", Rec::kAnna, 'L', "T"},
    {"3<=2", Rec::kAnna, 'L', "F"},
    {"'ab'<'abc'", Rec::kAnna, 'L', "T"},
    {"'abc'<'abd'", Rec::kAnna, 'L', "T"},
    {"'b'<'abc'", Rec::kAnna, 'L', "F"},
    {"'a'<='a'", Rec::kAnna, 'L', "T"},
    {"'\xE9'>'z'", Rec::kAnna, 'L', "T"},
    {"CTOD('02-01-2024')>CTOD('01-01-2024')", Rec::kAnna, 'L', "T"},
    {".T.<.F.", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"<\""},
    {"1>'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \">\""},
    // Logical operators.
    {".T. .AND. .F.", Rec::kAnna, 'L', "F"},
    {".T. .OR. .F.", Rec::kAnna, 'L', "T"},
    {".NOT. .F.", Rec::kAnna, 'L', "T"},
    {".NOT. .NOT. .T.", Rec::kAnna, 'L', "T"},
    {"1 .AND. .T.", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \".AND.\""},
    {".T. .or. 'x'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \".OR.\""},
    {".NOT. 1", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \".NOT.\""},
    {"-'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"-\""},
    {"+'a'", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"+\""},
    {"-BIRTH", Rec::kAnna, 'E', "PARSER:Type mismatch in expression \"-\""},

    // Functions.
    {"ABS(-3.5)", Rec::kAnna, 'N', "3.5"},
    {"ABS('a')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"ABS\""},
    {"ASC('A')", Rec::kAnna, 'N', "65"},
    {"ASC('')", Rec::kAnna, 'N', "0"},
    {"ASC('\xE9')", Rec::kAnna, 'N', "233"},
    {"AT('b','abc')", Rec::kAnna, 'N', "2"},
    {"AT('x','abc')", Rec::kAnna, 'N', "0"},
    {"AT('','abc')", Rec::kAnna, 'N', "0"},
    {"AT('a',1)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"AT\""},
    {"CDOW(CTOD('29-02-2024'))", Rec::kAnna, 'C', "Thursday"},
    {"CDOW(BIRTH)", Rec::kBlank, 'C', ""},
    {"CDOW('x')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"CDOW\""},
    {"CHR(65)", Rec::kAnna, 'C', "A"},
    {"CHR(233)", Rec::kAnna, 'C', "\xE9"},
    {"CMONTH(CTOD('29-02-2024'))", Rec::kAnna, 'C', "February"},
    {"CMONTH(BIRTH)", Rec::kAnna, 'C', "March"},
    {"CTOD('31-02-2024')", Rec::kAnna, 'D', "        "},
    {"CTOD('29-02-2024 and more')", Rec::kAnna, 'D', "20240229"},
    {"CTOD(1)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"CTOD\""},
    {"DATE()", Rec::kAnna, 'D', "20240229"},
    {"DATE(1)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"DATE\""},
    {"DAY(CTOD('29-02-2024'))", Rec::kAnna, 'N', "29"},
    {"MONTH(CTOD('29-02-2024'))", Rec::kAnna, 'N', "2"},
    {"YEAR(CTOD('29-02-2024'))", Rec::kAnna, 'N', "2024"},
    {"DAY(BIRTH)", Rec::kBlank, 'N', "0"},
    {"DOW(CTOD('29-02-2024'))", Rec::kAnna, 'N', "5"},
    {"DOW(CTOD('03-03-2024'))", Rec::kAnna, 'N', "1"},
    {"DELETED()", Rec::kAnna, 'L', "F"},
    {"DELETED()", Rec::kDeleted, 'L', "T"},
    {".NOT. DELETED()", Rec::kDeleted, 'L', "F"},
    {"DTOC(CTOD('05-03-2024'))", Rec::kAnna, 'C', "05-03-2024"},
    {"DTOC(BIRTH)", Rec::kBlank, 'C', "  -  -    "},
    {"DTOS(BIRTH)", Rec::kAnna, 'C', "19800315"},
    {"DTOS(BIRTH)", Rec::kBlank, 'C', "        "},
    {"DTOS('x')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"DTOS\""},
    {"IIF(.T.,'a','b')", Rec::kAnna, 'C', "a"},
    {"IIF(1=2,'a','bc')", Rec::kAnna, 'C', "bc"},
    {"IIF(.T.,1,2)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"IIF\""},
    {"IIF('a','b','c')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"IIF\""},
    {"INT(3.9)", Rec::kAnna, 'N', "3"},
    {"INT(-3.9)", Rec::kAnna, 'N', "-3"},
    {"LEFT('abcd',2)", Rec::kAnna, 'C', "ab"},
    {"LEFT('ab',5)", Rec::kAnna, 'C', "ab"},
    {"LEFT('ab',-1)", Rec::kAnna, 'C', ""},
    {"LEFT('ab','c')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"LEFT\""},
    {"LEN('abc')", Rec::kAnna, 'N', "3"},
    {"LEN(O_NAME_1)", Rec::kAnna, 'N', "30"},
    {"LEN('')", Rec::kAnna, 'N', "0"},
    {"LOWER('\xC0\xC9 \x8A\x8C\x8E\x9F ABC \xD7')", Rec::kAnna, 'C', "\xE0\xE9 \x9A\x9C\x9E\xFF abc \xD7"},
    {"LTRIM('  ab ')", Rec::kAnna, 'C', "ab "},
    {"MAX(1,2)", Rec::kAnna, 'N', "2"},
    {"MIN(1,2)", Rec::kAnna, 'N', "1"},
    {"MAX(CTOD('01-01-2024'),CTOD('02-01-2024'))", Rec::kAnna, 'D', "20240102"},
    {"MIN(CTOD('01-01-2024'),CTOD('02-01-2024'))", Rec::kAnna, 'D', "20240101"},
    {"MAX(1,'a')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"MAX\""},
    {"MIN(1,BIRTH)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"MIN\""},
    {"MOD(7,3)", Rec::kAnna, 'N', "1"},
    {"MOD(-7,3)", Rec::kAnna, 'N', "-1"},
    {"MOD(7,-3)", Rec::kAnna, 'N', "1"},
    {"MOD(7.9,3.2)", Rec::kAnna, 'N', "1"},
    {"RECNO()", Rec::kAnna, 'N', "7"},
    {"RECNO(1)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"RECNO\""},
    {"REPLICATE('ab',3)", Rec::kAnna, 'C', "ababab"},
    {"REPLICATE('ab',0)", Rec::kAnna, 'C', ""},
    {"LEN(REPLICATE('abc',1000000000))", Rec::kAnna, 'N', "255"},
    {"RIGHT('abcd',2)", Rec::kAnna, 'C', "cd"},
    {"RIGHT('ab',9)", Rec::kAnna, 'C', "ab"},
    {"ROUND(2.678,2)", Rec::kAnna, 'N', "2.67"},
    {"ROUND(2.67,2)", Rec::kAnna, 'N', "2.67"},
    {"ROUND(-2.678,2)", Rec::kAnna, 'N', "-2.67"},
    {"ROUND(1234.5,-2)", Rec::kAnna, 'N', "1200"},
    {"ROUND(2.678,0)", Rec::kAnna, 'N', "2"},
    {"RTRIM('ab  ')", Rec::kAnna, 'C', "ab"},
    {"TRIM(' ab ')", Rec::kAnna, 'C', " ab"},
    {"TRIM(O_NAME_1)+'!'", Rec::kAnna, 'C', "Anna!"},
    {"SOUNDEX('Robert')", Rec::kAnna, 'C', "R163"},
    {"SOUNDEX('Rupert')", Rec::kAnna, 'C', "R163"},
    {"SOUNDEX('Ashcraft')", Rec::kAnna, 'C', "A261"},
    {"SOUNDEX('Tymczak')", Rec::kAnna, 'C', "T522"},
    {"SOUNDEX('Pfister')", Rec::kAnna, 'C', "P236"},
    {"SOUNDEX('Lee')", Rec::kAnna, 'C', "L000"},
    {"SOUNDEX('')", Rec::kAnna, 'C', "0000"},
    {"SOUNDEX('1abc')", Rec::kAnna, 'C', "0000"},
    {"SPACE(3)", Rec::kAnna, 'C', "   "},
    {"SPACE(-1)", Rec::kAnna, 'C', ""},
    {"STR(12.5)", Rec::kAnna, 'C', "        13"},
    {"STR(3.14159,6,2)", Rec::kAnna, 'C', "  3.14"},
    {"STR(-2.5,5)", Rec::kAnna, 'C', "   -3"},
    {"STR(123456,3)", Rec::kAnna, 'C', "***"},
    {"STR(1.005,6,2)", Rec::kAnna, 'C', "  1.01"},
    {"STR(-0.4)", Rec::kAnna, 'C', "         0"},
    {"STR(1/0,5)", Rec::kAnna, 'C', "*****"},
    {"STR(QTY,4)", Rec::kAnna, 'C', "   3"},
    {"STR('a')", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"STR\""},
    {"STR(1,2,3,4)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"STR\""},
    {"STUFF('abcdef',2,3,'XY')", Rec::kAnna, 'C', "aXYef"},
    {"STUFF('abc',4,0,'d')", Rec::kAnna, 'C', "abcd"},
    {"STUFF('abc',0,1,'X')", Rec::kAnna, 'C', "Xbc"},
    {"SUBSTR('abcdef',2,3)", Rec::kAnna, 'C', "bcd"},
    {"SUBSTR('abc',3,5)", Rec::kAnna, 'C', "c"},
    {"SUBSTR('abc',4,1)", Rec::kAnna, 'C', ""},
    {"SUBSTR('abc',2)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"SUBSTR\""},
    {"UPPER('\xE0\xE9 \x9A\x9C\x9E\xFF abc \xDF\xF7')", Rec::kAnna, 'C', "\xC0\xC9 \x8A\x8C\x8E\x9F ABC \xDF\xF7"},
    {"VAL('12.5abc')", Rec::kAnna, 'N', "12.5"},
    {"VAL('  -3  ')", Rec::kAnna, 'N', "-3"},
    {"VAL('abc')", Rec::kAnna, 'N', "0"},
    {"UPPER()", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"UPPER\""},
    {"UPPER('a',)", Rec::kAnna, 'E', "Syntax error"},
    {"UPPER(,'a')", Rec::kAnna, 'E', "Syntax error"},
    {"UPPER('a'", Rec::kAnna, 'E', "Syntax error"},
    {"UPPER", Rec::kAnna, 'E', "Syntax error: unknown field UPPER"},
    {"NOSUCH('a')", Rec::kAnna, 'E', "Syntax error"},

    // Abbreviations: four letters or more of the names of five or more.
    {"SUBS('abc',2,1)", Rec::kAnna, 'C', "b"},
    {"subst('abc',2,1)", Rec::kAnna, 'C', "b"},
    {"upPe('a')", Rec::kAnna, 'C', "A"},
    {"LOWE('A')", Rec::kAnna, 'C', "a"},
    {"REPL('a',2)", Rec::kAnna, 'C', "aa"},
    {"REPLIC('a',2)", Rec::kAnna, 'C', "aa"},
    {"DELE()", Rec::kAnna, 'L', "F"},
    {"DELET()", Rec::kDeleted, 'L', "T"},
    {"RECN()", Rec::kAnna, 'N', "7"},
    {"CMON(BIRTH)", Rec::kAnna, 'C', "March"},
    {"CMONT(BIRTH)", Rec::kAnna, 'C', "March"},
    {"MONT(BIRTH)", Rec::kAnna, 'N', "3"},
    {"SOUN('Lee')", Rec::kAnna, 'C', "L000"},
    {"STUF('ab',1,1,'x')", Rec::kAnna, 'C', "xb"},
    {"ROUN(2.5,0)", Rec::kAnna, 'N', "2"},
    {"LTRI(' a')", Rec::kAnna, 'C', "a"},
    {"RTRI('a ')", Rec::kAnna, 'C', "a"},
    {"RIGH('ab',1)", Rec::kAnna, 'C', "b"},
    {"SPAC(2)", Rec::kAnna, 'C', "  "},
    {"SUB('abc',1,1)", Rec::kAnna, 'E', "Syntax error"},
    {"SUBSTRX('abc',1,1)", Rec::kAnna, 'E', "Syntax error"},
    {"TRI('a')", Rec::kAnna, 'E', "Syntax error"},
    {"DAT()", Rec::kAnna, 'E', "Syntax error"},
    {"UPP('a')", Rec::kAnna, 'E', "Syntax error"},
    {"SUBS(1,1,1)", Rec::kAnna, 'E', "PARSER:Type mismatch in function \"SUBSTR\""},

    // The conditions the add-in builds.
    {"UPPER(O_NAME_1)=\"A\"", Rec::kAnna, 'L', "T"},
    {"UPPER(O_NAME_1)=\"A\"", Rec::kBlank, 'L', "F"},
    {"UPPER(O_NAME_1)=\"A\"", Rec::kLeadingSpace, 'L', "F"},
    {"O_NAME_1=''", Rec::kAnna, 'L', "F"},
    {"O_NAME_1=''", Rec::kBlank, 'L', "F"},
    {"o_a_id='{11111111-2222-3333-4444-555555555555}' .AND. UPPER(o_name_1)=\"A\"", Rec::kAnna,
     'L', "T"},
    {"o_a_id='{11111111-2222-3333-4444-555555555555}' .AND. UPPER(o_name_1)=\"B\"", Rec::kAnna,
     'L', "F"},
    {"SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"", Rec::kDigit, 'L', "T"},
    {"SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"", Rec::kAnna, 'L', "F"},
    {"SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"", Rec::kBlank, 'L', "F"},
    {"UPPER(O_A_ID + O_NAME_1)", Rec::kAnna, 'C',
     Pad("{11111111-2222-3333-4444-555555555555}ANNA", 68)},
};

// Compiles one case against a fresh resolver loaded with its record. It then checks either the
// error, or the result's type, value and width, and finally that a second evaluation gives the
// same value.
void CheckCase(const Case& c) {
  // All cases share one test, so every failure below is labelled with the expression text.
  SCOPED_TRACE(c.text);
  FakeResolver resolver;
  Load(resolver, c.rec);
  // Compilation takes the resolver, and an unknown name fails here as a compile error, so fields
  // and their types have to be loaded before this call.
  ExprCompileOutcome outcome = CompileExpr(c.text, resolver);
  if (c.kind == 'E') {
    ASSERT_FALSE(outcome.expr) << "compiled, expected " << c.expected;
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->reason, c.expected);
    // rfind with a start of 0 can only match at the front, so this checks that detail begins with
    // the fixed prefix, the reason and a CR LF, whatever context follows.
    EXPECT_EQ(outcome.error->detail.rfind("Error in expression : " + c.expected + "\r\n", 0), 0u);
    return;
  }
  // The message after << is only built when the assertion fails, which is exactly when an error is
  // there to read.
  ASSERT_TRUE(outcome.expr) << outcome.error->detail;
  CompiledExpr& expr = *outcome.expr;
  const ExprValue value = expr.Evaluate(resolver);  // a copy: the stack is reused
  switch (c.kind) {
    case 'C':
      EXPECT_EQ(expr.type(), ExprType::kCharacter);
      EXPECT_EQ(value.text, c.expected);
      // The compiled width is an upper bound for every evaluated text, so a field padded to 30
      // must never come back longer than the width the compiler reported.
      EXPECT_LE(value.text.size(), static_cast<std::size_t>(expr.width()));
      break;
    case 'M':
      EXPECT_EQ(expr.type(), ExprType::kMemo);
      EXPECT_EQ(value.text, c.expected);
      break;
    case 'N': {
      EXPECT_EQ(expr.type(), ExprType::kNumeric);
      const double expected = std::stod(c.expected);
      // The tolerance is relative for values above 1 and absolute below: for 1024 it is about
      // 1.0e-6, and for 0.5 it is 1e-9.
      EXPECT_NEAR(value.number, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
      break;
    }
    case 'L':
      EXPECT_EQ(expr.type(), ExprType::kLogical);
      // Turns value.logical into the same T/F letter the table uses.
      EXPECT_EQ(value.logical ? "T" : "F", c.expected);
      break;
    case 'D':
      EXPECT_EQ(expr.type(), ExprType::kDate);
      // Dates come back as a number in value.number. Converting it to a calendar date and YYYYMMDD
      // text lets a blank date compare as eight blanks.
      EXPECT_EQ(FormatDtos(CalendarDateOf(value.number)), c.expected);
      break;
    default:
      FAIL() << "bad case kind";
  }
  // A second evaluation, on the stack the first one left behind, gives the same.
  const ExprValue& again = expr.Evaluate(resolver);
  // All three parts of the value are compared, not only the one for the case's kind, so a stale
  // text or flag left on the reused stack would show up.
  EXPECT_EQ(again.text, value.text);
  EXPECT_EQ(again.logical, value.logical);
  // NaN never equals itself, so a NaN number is skipped instead of compared.
  if (!std::isnan(value.number)) {
    EXPECT_EQ(again.number, value.number);
  }
}

// ASSERT failures only leave CheckCase, so one failing case does not stop the rest of the table.
TEST(ExprCaseTest, EveryCaseOfTheTable) {
  for (const Case& c : kCases) CheckCase(c);
}

}  // namespace
}  // namespace engine
