// The language of a program, decided once at start-up from the name under
// which its file is installed: "addinVelorin_NL.so" or "Kelvaro_NL" speak
// Dutch, every other name English (with the Australian defaults).

#ifndef VELORIN_SETTINGS_LANGUAGE_H_
#define VELORIN_SETTINGS_LANGUAGE_H_

#include <filesystem>

inline constexpr int kDutch = 1;
inline constexpr int kEnglish = 2;

// Looks at the upper-cased file name (name and extension, no folder): start
// with English; "_NL" in it gives Dutch; then "_AU" in it gives English again.
int LanguageFromProgramFile(const std::filesystem::path& programFile);

#endif  // VELORIN_SETTINGS_LANGUAGE_H_
