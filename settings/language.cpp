/*
 * Decides the program language from its upper-cased file name.
 */
#include "settings/language.h"

#include <string>

#include "base/ascii.h"

int LanguageFromProgramFile(const std::filesystem::path& programFile) {
  const std::string name = ascii::ToUpper(programFile.filename().string());
  int language = kEnglish;
  if (name.find("_NL") != std::string::npos) language = kDutch;
  // "_AU" is tested after "_NL", so a name holding both, such as "X_NL_AU", gives English.
  if (name.find("_AU") != std::string::npos) language = kEnglish;
  return language;
}
