/*
 * Maps each KIX character to its four bars and back. A character's place in kAlphabet splits into
 * a row (index / 6) and a column (index % 6), each choosing one pattern from kPairs, and BarsAt
 * merges the two patterns bar by bar; the reverse lookup and the whole-text conversion both go
 * through BarsAt.
 */
#include "output/kix_bars.h"

#include "base/ascii.h"
#include "output/text_rules.h"

namespace output {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The six ways to pick two of four bars, in code order; bit 3 is the first
// bar. Used for the upper half (row) and the lower half (column) alike.
constexpr std::array<unsigned, 6> kPairs = {0b0011, 0b0101, 0b0110,
                                            0b1001, 0b1010, 0b1100};

// For index 10 ('A') the row pattern is 0b0101 and the column 0b1010; walking bits 3 to 0 gives
// Descender, Ascender, Descender, Ascender.
KixCharacterBars BarsAt(std::size_t index) {
  const unsigned up = kPairs[index / 6];
  const unsigned down = kPairs[index % 6];
  KixCharacterBars bars{};
  for (int i = 0; i < 4; ++i) {
    const unsigned bit = 1u << (3 - i);
    const bool ascends = up & bit;
    const bool descends = down & bit;
    bars[i] = ascends && descends ? KixBar::Full
              : ascends           ? KixBar::Ascender
              : descends          ? KixBar::Descender
                                  : KixBar::Tracker;
  }
  return bars;
}

}  // namespace

char KixBarLetter(KixBar bar) {
  switch (bar) {
    case KixBar::Full: return 'F';
    case KixBar::Ascender: return 'A';
    case KixBar::Descender: return 'D';
    case KixBar::Tracker: return 'T';
  }
  return '?';
}

std::optional<KixCharacterBars> KixBarsOf(char c) {
  c = ascii::ToUpper(c);
  const std::size_t index = kAlphabet.find(c);
  if (c == '\0' || index == std::string_view::npos) return std::nullopt;
  return BarsAt(index);
}

// Tries the 36 characters in turn; each row and column pair gives different bars, so at most one
// matches.
std::optional<char> KixCharacterOf(const KixCharacterBars& bars) {
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    if (BarsAt(i) == bars) return kAlphabet[i];
  }
  return std::nullopt;
}

KixBarSequence KixBarsOfText(std::string_view text) {
  KixBarSequence sequence;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<KixCharacterBars> bars = KixBarsOf(text[pos]);
    // One bad character voids the whole result: the bars gathered so far are cleared and the full
    // UTF-8 character is kept for the message.
    if (!bars) {
      sequence.bars.clear();
      sequence.badCharacter = std::string(text.substr(pos, Utf8CharLength(text, pos)));
      return sequence;
    }
    sequence.bars.insert(sequence.bars.end(), bars->begin(), bars->end());
    ++pos;
  }
  return sequence;
}

}  // namespace output
