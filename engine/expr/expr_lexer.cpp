/*
 * Splits an expression text into tokens one at a time. Next skips blanks and tabs, records the
 * token's offset, and then hands over to the scanners for numbers, names and dot words, or
 * produces a one- or two-character operator. Names and dot words are upper-cased. Text literals
 * keep their case, take either quote and have no escape. A character or sequence that cannot be
 * read becomes a kInvalid token carrying its position, and past the end Next returns kEnd.
 */
#include "engine/expr/expr_lexer.h"

#include <charconv>
#include <system_error>

#include "base/ascii.h"

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return ascii::IsLetter(c) || IsDigit(c) || c == '_'; }

// The words that stand between two dots: .T. .F. .AND. .OR. .NOT.
struct DotWord {
  std::string_view word;
  TokenKind kind;
  bool value;
};
// DotWordAt and LexDotWord both match these words in table order, comparing each word without
// regard to case between two dots.
constexpr DotWord kDotWords[] = {
    {"T", TokenKind::kLogical, true},   {"F", TokenKind::kLogical, false},
    {"AND", TokenKind::kAnd, false},    {"OR", TokenKind::kOr, false},
    {"NOT", TokenKind::kNot, false},
};

}  // namespace

// Returns '\0' past the end, so the lookahead comparisons need no bounds checks of their own.
char ExprLexer::UpperAt(std::size_t pos) const {
  return pos < source_.size() ? ascii::ToUpper(source_[pos]) : '\0';
}

// Whether a dot word (".AND." and the like) starts at pos.
bool ExprLexer::DotWordAt(std::size_t pos) const {
  if (UpperAt(pos) != '.') return false;
  for (const DotWord& w : kDotWords) {
    bool match = true;
    for (std::size_t i = 0; i < w.word.size() && match; ++i) {
      match = UpperAt(pos + 1 + i) == w.word[i];
    }
    if (match && UpperAt(pos + 1 + w.word.size()) == '.') return true;
  }
  return false;
}

Token ExprLexer::Next() {
  while (pos_ < source_.size() && (source_[pos_] == ' ' || source_[pos_] == '\t')) ++pos_;
  Token token;
  token.pos = pos_;
  if (pos_ >= source_.size()) {
    token.kind = TokenKind::kEnd;
    return token;
  }
  const std::size_t start = pos_;
  const char c = source_[pos_];
  const char next = pos_ + 1 < source_.size() ? source_[pos_ + 1] : '\0';

  // Sets the kind and length, advances past the token and returns it. It is used for the fixed
  // operators.
  auto single = [&](TokenKind kind, std::size_t length) {
    token.kind = kind;
    token.length = length;
    pos_ += length;
    return token;
  };

  // A point followed by a digit starts a number, as in ".5"; any other point can only begin a dot
  // word.
  if (IsDigit(c) || (c == '.' && IsDigit(next))) return LexNumber(start);
  if (ascii::IsLetter(c) || c == '_') return LexName(start);
  if (c == '.') return LexDotWord(start);

  switch (c) {
    case '"':
    case '\'': {
      // The literal ends at the next quote of the same kind, so "it's" is a four-character text,
      // but a quote can never appear inside a literal delimited by that same quote.
      const std::size_t close = source_.find(c, start + 1);
      if (close == std::string_view::npos) {
        token.kind = TokenKind::kInvalid;  // unterminated literal
        token.length = source_.size() - start;
        pos_ = source_.size();
        return token;
      }
      token.kind = TokenKind::kText;
      token.text = std::string(source_.substr(start + 1, close - start - 1));
      token.length = close - start + 1;
      pos_ = close + 1;
      return token;
    }
    case '+': return single(TokenKind::kPlus, 1);
    case '-': return next == '>' ? single(TokenKind::kArrow, 2) : single(TokenKind::kMinus, 1);
    case '*': return next == '*' ? single(TokenKind::kPower, 2) : single(TokenKind::kStar, 1);
    case '/': return single(TokenKind::kSlash, 1);
    case '^': return single(TokenKind::kPower, 1);
    case '(': return single(TokenKind::kLParen, 1);
    case ')': return single(TokenKind::kRParen, 1);
    case ',': return single(TokenKind::kComma, 1);
    case '$': return single(TokenKind::kContains, 1);
    case '#': return single(TokenKind::kNotEqual, 1);
    // "==" is kExactEqual and a single "=" is kEqual. "<>" and "#" both give kNotEqual, and "**"
    // and "^" both give kPower.
    case '=': return next == '=' ? single(TokenKind::kExactEqual, 2) : single(TokenKind::kEqual, 1);
    case '<':
      if (next == '=') return single(TokenKind::kLessEqual, 2);
      if (next == '>') return single(TokenKind::kNotEqual, 2);
      return single(TokenKind::kLess, 1);
    case '>': return next == '=' ? single(TokenKind::kGreaterEqual, 2) : single(TokenKind::kGreater, 1);
    default: return single(TokenKind::kInvalid, 1);
  }
}

// Digits with at most one decimal point and an exponent introduced by E.
// A point is part of the number unless it begins a dot word ("1.AND.").
Token ExprLexer::LexNumber(std::size_t start) {
  std::size_t p = start;
  while (p < source_.size() && IsDigit(source_[p])) ++p;
  // Example: in "1.AND.X" the point begins .AND., so the number is 1 and .AND. is the next token.
  // In "1.5" the point and the 5 join the number.
  if (p < source_.size() && source_[p] == '.' && !DotWordAt(p)) {
    ++p;
    while (p < source_.size() && IsDigit(source_[p])) ++p;
  }
  // An E is taken only when digits follow it, optionally after a sign. In "2E" or "2E+" the number
  // ends before the E, which is then read as a name.
  if (UpperAt(p) == 'E') {
    std::size_t q = p + 1;
    if (UpperAt(q) == '+' || UpperAt(q) == '-') ++q;
    if (IsDigit(UpperAt(q))) {
      while (q < source_.size() && IsDigit(source_[q])) ++q;
      p = q;
    }
  }
  Token token;
  token.pos = start;
  token.length = p - start;
  pos_ = p;

  const std::string_view digits = source_.substr(start, p - start);
  double value = 0;
  // from_chars must consume the whole span. A failure or a shorter parse, such as the range error
  // for 1E999, makes the token invalid.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    token.kind = TokenKind::kInvalid;  // out of the range of a double
    return token;
  }
  token.kind = TokenKind::kNumber;
  token.number = value;
  token.text = std::string(source_.substr(start, p - start));
  return token;
}

// A name of letters, digits, "_" and "."; a point that begins a dot word
// ends the name, so that "A.AND.B" reads as A .AND. B.
Token ExprLexer::LexName(std::size_t start) {
  std::size_t p = start;
  while (p < source_.size()) {
    const char c = source_[p];
    // Example: "A.B.AND.C" gives the name A.B, then .AND., then C, because only the second point
    // begins a dot word.
    if (IsNameChar(c) || (c == '.' && !DotWordAt(p))) {
      ++p;
    } else {
      break;
    }
  }
  Token token;
  token.kind = TokenKind::kName;
  token.pos = start;
  token.length = p - start;
  token.text.reserve(p - start);
  for (std::size_t i = start; i < p; ++i) token.text.push_back(ascii::ToUpper(source_[i]));
  pos_ = p;
  return token;
}

Token ExprLexer::LexDotWord(std::size_t start) {
  Token token;
  token.pos = start;
  for (const DotWord& w : kDotWords) {
    bool match = true;
    for (std::size_t i = 0; i < w.word.size() && match; ++i) {
      match = UpperAt(start + 1 + i) == w.word[i];
    }
    if (match && UpperAt(start + 1 + w.word.size()) == '.') {
      token.kind = w.kind;
      token.logical = w.value;
      token.length = w.word.size() + 2;
      token.text.assign(1, '.');
      token.text.append(w.word);
      token.text.push_back('.');
      pos_ = start + token.length;
      return token;
    }
  }
  // A point that starts neither a number nor a dot word, as in ".X", becomes a one-character
  // invalid token, and scanning resumes after it.
  token.kind = TokenKind::kInvalid;
  token.length = 1;
  pos_ = start + 1;
  return token;
}

}  // namespace engine
