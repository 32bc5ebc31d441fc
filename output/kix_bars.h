// The bars of the KIX barcode: the Dutch 4-state postal code, four bars per
// character, no start or stop bars and no check character.
//
// Every bar has the middle part (the tracker); an ascender reaches up from
// it, a descender down, a full bar both ways. In each character exactly two
// bars reach up and two reach down: the six ways to pick the two upper bars
// give the row, the six ways to pick the two lower ones the column of the
// character in 0-9 followed by A-Z.

#ifndef VELORIN_OUTPUT_KIX_BARS_H_
#define VELORIN_OUTPUT_KIX_BARS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output {

enum class KixBar { Full, Ascender, Descender, Tracker };

// 'F', 'A', 'D' or 'T', for messages and tests.
char KixBarLetter(KixBar bar);

using KixCharacterBars = std::array<KixBar, 4>;

// The four bars of one character: 0-9, A-Z, and a-z as their capitals.
// Nothing for any other character.
std::optional<KixCharacterBars> KixBarsOf(char c);

// The character whose bars these are (a capital or a digit), or nothing.
std::optional<char> KixCharacterOf(const KixCharacterBars& bars);

// The bars of a whole KIX text, or the first character that has none.
struct KixBarSequence {
  std::vector<KixBar> bars;
  std::optional<std::string> badCharacter;  // whole UTF-8 character
};
KixBarSequence KixBarsOfText(std::string_view text);

// Sizes of the printed code, in millimetres, chosen in the middle of the
// postal tolerances: bars 0.38 to 0.63 mm wide at 20 to 24 bars per inch,
// the tracker 1.02 to 1.52 mm high, a full bar 4.22 to 5.84 mm. The font
// draws these sizes at 10 points.
struct KixGeometry {
  static constexpr double kBarWidth = 0.5;
  static constexpr double kBarPitch = 25.4 / 22;  // 22 bars per inch
  static constexpr double kTrackerHeight = 1.3;
  static constexpr double kExtension = 1.9;  // of an ascender or descender
  static constexpr double kFullHeight = kTrackerHeight + 2 * kExtension;
  static constexpr double kQuietZone = 2.0;  // blank on every side
};

}  // namespace output

#endif  // VELORIN_OUTPUT_KIX_BARS_H_
