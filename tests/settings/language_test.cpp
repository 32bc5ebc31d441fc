#include "settings/language.h"

#include <gtest/gtest.h>

TEST(LanguageTest, FollowsTheMarkersInTheFileName) {
  struct Case {
    const char* file;
    int language;
  } cases[] = {
      {"/opt/velorin/addinVelorin.so", kEnglish},
      {"/opt/velorin/Kelvaro", kEnglish},
      {"/opt/velorin/addinVelorin_NL.so", kDutch},
      {"/opt/velorin/kelvaro_nl", kDutch},         // upper-cased first
      {"/opt/velorin/addinVelorin_NL_AU.so", kEnglish},  // "_AU" wins
      {"/opt/velorin/Kelvaro_AU_NL", kEnglish},
      {"/opt/velorin/Kelvaro_AU", kEnglish},
      {"/opt/x_NL/Kelvaro", kEnglish},             // the folder does not count
      {"/opt/velorin/KelvaroNL", kEnglish},        // the underscore is part of it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromProgramFile(c.file), c.language) << c.file;
  }
}
