// The "KIX Barcode" font that the build makes (fonts/kix): the KIX line is
// set in it at 10 points, which gives the postal bar sizes.

#ifndef VELORIN_PRINT_KIX_FONT_H_
#define VELORIN_PRINT_KIX_FONT_H_

#include <filesystem>
#include <vector>

namespace print {

inline constexpr const char* kKixFamily = "KIX Barcode";
inline constexpr double kKixPointSize = 10;

// The places a program looks for the font file when the system has not
// installed it: beside the program, and the build tree's fonts folder.
std::vector<std::filesystem::path> KixFontFiles(const std::filesystem::path& programFolder);

// Whether Qt knows the family; when it does not, loads the first of
// `files` that exists. Needs a QGuiApplication.
bool EnsureKixFont(const std::vector<std::filesystem::path>& files);

// Whether Qt knows the family now.
bool KixFontAvailable();

}  // namespace print

#endif  // VELORIN_PRINT_KIX_FONT_H_
