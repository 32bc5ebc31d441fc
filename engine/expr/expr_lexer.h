// Splits an expression text into tokens. Outside quotes letters are taken in
// upper case, so names and keywords are case-insensitive; literals keep their
// case. The lexer never fails: a character that starts no token, or an
// unterminated literal, becomes an kInvalid token for the parser to report.

#ifndef VELORIN_ENGINE_EXPR_EXPR_LEXER_H_
#define VELORIN_ENGINE_EXPR_EXPR_LEXER_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class TokenKind {
  kEnd,
  kInvalid,
  kNumber,    // number holds the value
  kText,      // text holds the literal without its quotes
  kLogical,   // .T. / .F.; logical holds the value
  kName,      // text holds the name in upper case
  kArrow,     // ->
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kPower,     // ^ or **
  kLParen,
  kRParen,
  kComma,
  kEqual,       // =
  kExactEqual,  // ==
  kContains,    // $
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
  kNotEqual,  // <> or #
  kAnd,
  kOr,
  kNot,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::size_t pos = 0;     // offset in the expression text
  std::size_t length = 0;  // length in the expression text
  std::string text;
  double number = 0;
  bool logical = false;
};

class ExprLexer {
 public:
  explicit ExprLexer(std::string_view source) : source_(source) {}

  // The next token; kEnd (repeatedly) at the end of the text.
  Token Next();

 private:
  Token LexNumber(std::size_t start);
  Token LexName(std::size_t start);
  Token LexDotWord(std::size_t start);
  bool DotWordAt(std::size_t pos) const;

  char UpperAt(std::size_t pos) const;

  std::string_view source_;
  std::size_t pos_ = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_LEXER_H_
