// The small stand-ins: identifiers, module names, ticks, the temp folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/clock.h"
#include "platform/guid.h"
#include "platform/module_path.h"
#include "platform/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The test makes 20000 GUIDs and checks that each has 38 characters in the braced form with
// upper-case hex digits, and that no GUID repeats.
TEST(GuidTest, IsVersionFourInTheBracedUpperCaseForm) {
  // {XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}, Y one of 8 9 A B.
  auto wellFormed = [](const std::string& g) {
    for (size_t i = 0; i < g.size(); ++i) {
      const char c = g[i];
      const bool ok = i == 0    ? c == '{'
                      : i == 37 ? c == '}'
                      : (i == 9 || i == 14 || i == 19 || i == 24)
                          ? c == '-'
                          : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
      if (!ok) return false;
    }
    // Index 15 is the first digit of the third group, after the '{', 8 digits, '-', 4 digits and
    // '-'. It holds the version 4. Index 20 starts the fourth group and holds the variant digit 8,
    // 9, A or B.
    return g[15] == '4' && std::string("89AB").find(g[20]) != std::string::npos;
  };
  std::set<std::string> seen;
  for (int i = 0; i < 20000; ++i) {
    const std::string guid = NewGuidText();
    ASSERT_EQ(guid.size(), 38u);
    ASSERT_TRUE(wellFormed(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 20000u);
}

// Its address lies inside the test executable, so ModuleFileName must resolve it to the same path
// as ExecutableFileName.
void FunctionOfTheTest() {}

TEST(ModulePathTest, NamesTheExecutableAndLoadedLibraries) {
  const fs::path exe = ExecutableFileName();
  ASSERT_TRUE(exe.is_absolute());
  EXPECT_TRUE(fs::exists(exe));
  EXPECT_EQ(exe.filename(), "platform_test");
  EXPECT_EQ(ModuleFileName(reinterpret_cast<const void*>(&FunctionOfTheTest)), exe);

  // getpid comes from the C library, so its module must be an absolute path whose file name
  // contains "libc".
  const fs::path libc = ModuleFileName(reinterpret_cast<const void*>(&::getpid));
  EXPECT_TRUE(libc.is_absolute()) << libc;
  EXPECT_NE(libc.filename().string().find("libc"), std::string::npos) << libc;

  EXPECT_TRUE(ModuleFileName(nullptr).empty());
  // FolderWithSeparator keeps everything up to and including the last '/'. For a file at the root
  // only "/" remains.
  EXPECT_EQ(FolderWithSeparator("/opt/velorin/Kelvaro_NL"), "/opt/velorin/");
  EXPECT_EQ(FolderWithSeparator("/Kelvaro"), "/");
}

TEST(ClockTest, TicksFollowSleepingAndTheMessageHookRuns) {
  const auto start = TickCount();
  SleepMs(20);
  EXPECT_GE(TickCount() - start, 20u);

  // The counter is static so that the capture-free lambda can reach it. A count of 1 shows that
  // the hook ran only while it was set.
  static int calls = 0;
  ProcessPendingMessages();  // no hook: nothing happens
  SetPendingMessagesHook([] { ++calls; });
  ProcessPendingMessages();
  SetPendingMessagesHook(nullptr);
  ProcessPendingMessages();
  EXPECT_EQ(calls, 1);
}

// TEMP wins while it is set and non-empty. An empty TEMP falls through to TMPDIR, and with neither
// set the result is /tmp. The saved values are put back at the end.
TEST(TempDirTest, TempThenTmpdirThenTmp) {
  const char* temp = std::getenv("TEMP");
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string savedTemp = temp ? temp : "", savedTmpdir = tmpdir ? tmpdir : "";

  ::setenv("TEMP", "/t/temp", 1);
  ::setenv("TMPDIR", "/t/tmpdir", 1);
  EXPECT_EQ(TempFolder(), fs::path("/t/temp"));
  ::setenv("TEMP", "", 1);
  EXPECT_EQ(TempFolder(), fs::path("/t/tmpdir"));
  ::unsetenv("TEMP");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(TempFolder(), fs::path("/tmp"));

  if (temp) ::setenv("TEMP", savedTemp.c_str(), 1);
  if (tmpdir) ::setenv("TMPDIR", savedTmpdir.c_str(), 1);
}

}  // namespace
}  // namespace platform
