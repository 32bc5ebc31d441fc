/*
 * Tests how the three settings files are written at first start: the general file, the country
 * file and the title file. The program file's name picks the language, which sets the country and
 * one general value. Later starts add only missing keys, keep every existing value and leave
 * complete files untouched. The title file is written only when it is absent, and write failures
 * surface as ProfileWriteError.
 */
#include "settings/default_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/profile_file.h"
#include "settings/language.h"
#include "tests/settings/settings_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadSectionKeys;
using platform::ReadSectionNames;
using platform::ReadString;

// The exact expected text of the general file. Only the database path, the country code and the
// value of section 5 key 10 vary between cases.
std::string GeneralFile(const std::string& databasePath, const char* country,
                        const char* keepGenderSpelling) {
  return "[1]\n1=" + databasePath + "\n" +
         "[2]\n1=" + country + "\n2=0\n"
         "[3]\n1=0\n2=0\n3=0\n4=0\n5=0\n6=0\n7=0\n"
         "[4]\n1=0\n2=0\n3=0\n4=0\n5=0\n6=0\n7=0\n"
         "[5]\n1=1\n2=1\n3=1\n4=1\n5=0\n6=0\n7=0\n8=1\n9=0\n10=" +
         keepGenderSpelling + "\n" +
         "[6]\n1=1\n2=1\n"
         "[7]\n1=0\n2=12\n";
}

constexpr const char* kCountryFile =
    "[NL]\n1=Netherlands\n2=0\n3=0\n4=1\n5=0\n6=0\n7=2\n8=0\n9=T.a.v.\n10=Afdeling\n"
    "[AU]\n1=Australia\n2=1\n3=1\n4=0\n5=1\n6=1\n7=0\n8=1\n9=Attn:\n10=Department\n";

constexpr const char* kTitleFile =
    "[NL1]\n1=De heer\n2=Dhr.\n[NL2]\n1=Mevrouw\n[NL3]\n1=De heer/mevrouw\n"
    "[AU1]\n1=Mr.\n[AU2]\n1=Mrs.\n2=Miss\n3=Ms.\n[AU3]\n1=Dear\n";

class DefaultSettingsTest : public SettingsTest {
 protected:
  // Passes the language taken from the program file's name, together with the program's folder,
  // under which the default database folder vrDatabase lies.
  void Start(const char* programName = "addinVelorin.so") {
    const fs::path program = folder_ / programName;
    WriteDefaultSettings(files_, LanguageFromProgramFile(program), program.parent_path());
  }
  std::string DefaultDatabase() const { return folder_.path().string() + "/vrDatabase"; }
};

TEST_F(DefaultSettingsTest, FirstStartInAnEmptyFolder) {
  struct Case {
    const char* program;
    const char* country;
    const char* keepGenderSpelling;
  } cases[] = {
      {"addinVelorin_NL.so", "NL", "0"},
      {"addinVelorin.so", "AU", "1"},
      {"Kelvaro_NL_AU", "AU", "1"},
  };
  // Kelvaro_NL_AU gets AU because the _AU marker wins over _NL. Only the Dutch program name gives
  // NL with 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    // All three files are removed so that each case is a genuine first start.
    for (const char* name : {"system01.ini", "system02.ini", "system03.ini"})
      fs::remove(folder_ / name);
    Start(c.program);
    EXPECT_EQ(ReadFileText(files_.System01()),
              GeneralFile(DefaultDatabase(), c.country, c.keepGenderSpelling));
    EXPECT_EQ(ReadFileText(files_.System02()), kCountryFile);
    EXPECT_EQ(ReadFileText(files_.System03()), kTitleFile);
  }
}

TEST_F(DefaultSettingsTest, ProgramFolderGetsOneSeparatorBeforeTheDatabase) {
  EXPECT_EQ(DefaultDatabasePath("/opt/velorin"), "/opt/velorin/vrDatabase");
  EXPECT_EQ(DefaultDatabasePath("/opt/velorin/"), "/opt/velorin/vrDatabase");
}

// Each edit either changes a user value or deletes a key. The second start, under another
// language, restores the deleted keys with their defaults, so section 4 has its 7 keys again. It
// keeps the user's values, including an empty one and the Dutch country.
TEST_F(DefaultSettingsTest, RestoresOnlyMissingKeysAndKeepsUserValues) {
  Start("addinVelorin_NL.so");
  platform::WriteString(files_.System01(), "3", "1", "1");
  platform::WriteString(files_.System01(), "1", "1", "");  // empty still exists
  platform::DeleteKey(files_.System01(), "4", "3");
  platform::WriteString(files_.System02(), "NL", "7", "5");
  platform::DeleteKey(files_.System02(), "AU", "9");
  platform::WriteString(files_.System03(), "NL1", "1", "Meneer");

  Start("addinVelorin.so");  // another language changes no existing value
  EXPECT_EQ(ReadString(files_.System01(), "4", "3", "?"), "0");
  EXPECT_EQ(ReadString(files_.System01(), "3", "1", "?"), "1");
  EXPECT_EQ(ReadString(files_.System01(), "1", "1", "?"), "");
  EXPECT_EQ(ReadString(files_.System01(), "2", "1", "?"), "NL");
  EXPECT_EQ(ReadString(files_.System01(), "5", "10", "?"), "0");
  EXPECT_EQ(ReadSectionKeys(files_.System01(), "4").size(), 7u);
  EXPECT_EQ(ReadString(files_.System02(), "NL", "7", "?"), "5");
  EXPECT_EQ(ReadString(files_.System02(), "AU", "9", "?"), "Attn:");
  EXPECT_EQ(ReadString(files_.System03(), "NL1", "1", "?"), "Meneer");
}

// Compares inode numbers before and after a second start, so a file replaced by a new one fails
// even when its text is the same.
TEST_F(DefaultSettingsTest, CompleteFilesAreNotRewritten) {
  Start();
  struct stat before[3], after[3];
  const fs::path paths[3] = {files_.System01(), files_.System02(), files_.System03()};
  for (int i = 0; i < 3; ++i) ASSERT_EQ(::stat(paths[i].c_str(), &before[i]), 0);
  Start();
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(::stat(paths[i].c_str(), &after[i]), 0);
    EXPECT_EQ(before[i].st_ino, after[i].st_ino) << paths[i];
  }
}

// A deleted title section is not restored while the file exists, so 5 of its 6 sections remain.
// Only a missing file gets the default titles back.
TEST_F(DefaultSettingsTest, TitlesAreWrittenOnlyWhenTheFileIsMissing) {
  Start();
  platform::DeleteSection(files_.System03(), "NL1");
  Start();
  EXPECT_FALSE(platform::SectionExists(files_.System03(), "NL1"));
  EXPECT_EQ(ReadSectionNames(files_.System03()).size(), 5u);

  fs::remove(files_.System03());
  Start();
  EXPECT_EQ(ReadFileText(files_.System03()), kTitleFile);
}

// A plain file where the settings folder should be makes the first write fail, and the error names
// the general file's path.
TEST_F(DefaultSettingsTest, UnwritableFolderRaisesAnErrorNamingTheFile) {
  WriteFileText(folder_ / "plain", "a file, not a folder");
  const SettingsFiles blocked{folder_ / "plain"};
  try {
    WriteDefaultSettings(blocked, kDutch, blocked.folder);
    FAIL() << "no error";
  } catch (const platform::ProfileWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(blocked.System01().string()), std::string::npos)
        << e.what();
  }
}

// Skipped when running as root, where the read-only mode would not block writing. EXPECT_THROW
// does not abort the test, so the folder is made writable again afterwards.
TEST_F(DefaultSettingsTest, ReadOnlyFolderRaisesAnError) {
  if (RunningAsRoot()) GTEST_SKIP() << "root writes regardless of permissions";
  fs::permissions(folder_.path(), fs::perms(0555));
  EXPECT_THROW(Start(), platform::ProfileWriteError);
  fs::permissions(folder_.path(), fs::perms(0755));
}

}  // namespace
