/*
 * Checks that the configured database folder is used only when it names an existing folder. A
 * missing key, an empty value, a path that does not exist or a path to a file all resolve to
 * vrDatabase under the program folder, without any error.
 */
#include "settings/database_path.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "tests/settings/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(SettingsTest, DatabaseFolderFallsBackSilentlyToTheProgramFolder) {
  const fs::path shared = folder_ / "shared-db";
  fs::create_directory(shared);
  const fs::path fallback = folder_.path() / "vrDatabase";
  struct Case {
    std::optional<std::string> configured;
    fs::path expected;
  } cases[] = {
      {std::nullopt, fallback},
      {"", fallback},
      {(folder_ / "no-such-folder").string(), fallback},
      {(folder_ / "system01.ini").string(), fallback},  // a file, not a folder
      {shared.string(), shared},
  };
  for (const Case& c : cases) {
    // Each case starts without a general file, so the first case has no key at all.
    fs::remove(files_.System01());
    if (c.configured) platform::WriteString(files_.System01(), "1", "1", *c.configured);
    EXPECT_EQ(ResolveDatabasePath(files_, folder_.path()), c.expected)
        << c.configured.value_or("(missing)");
  }
}

}  // namespace
