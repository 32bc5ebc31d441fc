// Text and number helpers of the expression functions. Text is Windows-1252,
// one byte per character.

#ifndef VELORIN_ENGINE_EXPR_EXPR_TEXT_H_
#define VELORIN_ENGINE_EXPR_EXPR_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Upper / lower case by the Windows-1252 letter pairs (accented letters,
// S and Z with caron, OE, Y with diaeresis).
void UpperWin1252(std::string& text);
void LowerWin1252(std::string& text);

// 1-based position of `needle` in `haystack`; 0 when absent or empty.
std::size_t FindText(std::string_view needle, std::string_view haystack);

// The Soundex code: the first letter and three digits. A text that does not
// begin (after blanks) with a letter gives "0000".
std::string Soundex(std::string_view text);

// The number at the start of a text: blanks, an optional sign, digits and
// one decimal point. No number gives 0.
double LeadingNumber(std::string_view text);

// The value of a numeric field in its stored form: blanks around a number
// in fixed or exponent notation; blank or unreadable (asterisks) gives 0.
double StoredNumber(std::string_view text);

// `value` right-aligned in `width` with `decimals` decimals, rounded half
// away from zero; asterisks across the width when it does not fit.
std::string FormatNumber(double value, long long width, long long decimals);

// `value` with its digits after `decimals` decimals dropped (negative:
// digits left of the point set to zero).
double CutDecimals(double value, long long decimals);

// A number standing for a count or position, cut to a whole number and
// kept within +/- 1e9 (not-a-number gives 0).
long long WholeCount(double value);

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_TEXT_H_
