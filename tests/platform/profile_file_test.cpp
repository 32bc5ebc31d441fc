/*
 * Tests the file-level profile functions, which read or write a settings file by path on each
 * call. A missing file reads as the defaults, and deleting from it does not create it. A write
 * keeps every other byte of the file, leaves no extra files in the folder and keeps the file's
 * permissions. It follows symlinks, including dangling ones and chains of links. Failures surface
 * as ProfileWriteError naming the file. Two threaded tests check that a reader only ever sees a
 * whole file and that two writers lose no keys.
 */
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  // This member relies on folder_ being declared first, since members are initialized in
  // declaration order.
  fs::path ini_ = folder_ / "system01.ini";
};

TEST_F(ProfileFileTest, MissingFileReadsAsDefaults) {
  EXPECT_EQ(ReadString(ini_, "1", "1", "dflt"), "dflt");
  EXPECT_EQ(ReadInteger(ini_, "1", "1", 7), 7);
  EXPECT_FALSE(KeyExists(ini_, "1", "1"));
  EXPECT_FALSE(SectionExists(ini_, "1"));
  EXPECT_TRUE(ReadSectionNames(ini_).empty());
  DeleteKey(ini_, "1", "1");
  DeleteSection(ini_, "1");
  EXPECT_FALSE(fs::exists(ini_)) << "deleting from a missing file creates it";
}

// Each read parses the file as it is on disk, so text written directly in between is seen at once.
// The quoted, blank-padded "AU" reads back trimmed and unquoted. "abc" is not an integer, so
// ReadInteger returns the default 5.
TEST_F(ProfileFileTest, EveryReadSeesTheFileAsItIsNow) {
  WriteString(ini_, "2", "1", "NL");
  EXPECT_EQ(ReadString(ini_, "2", "1", ""), "NL");
  WriteFileText(ini_, "[2]\r\n1 = \"AU\" \r\n2=abc\r\n3=\r\n");
  EXPECT_EQ(ReadString(ini_, "2", "1", ""), "AU");
  EXPECT_EQ(ReadInteger(ini_, "2", "2", 5), 5) << "not a number reads as default";
  EXPECT_TRUE(KeyExists(ini_, "2", "3")) << "an empty value exists";
  EXPECT_EQ(ReadString(ini_, "2", "3", "dflt"), "");
}

// Section names match regardless of case, so "nl" writes into [NL] and "au" into [AU]. The new key
// 2=0 lands after 1=Netherlands and before the blank line. Section and key names keep the file's
// spelling.
TEST_F(ProfileFileTest, WritesKeepTheRestOfTheFile) {
  WriteFileText(ini_, "; hand-written\r\n[NL]\r\n1=Netherlands\r\n\r\n[AU]\r\n1=Australia\r\n");
  WriteString(ini_, "nl", "2", "0");
  WriteInteger(ini_, "au", "1", -3);
  EXPECT_EQ(ReadFileText(ini_),
            "; hand-written\r\n[NL]\r\n1=Netherlands\r\n2=0\r\n\r\n[AU]\r\n1=-3\r\n");
  EXPECT_EQ(ReadSectionNames(ini_), (std::vector<std::string>{"NL", "AU"}));
  EXPECT_EQ(ReadSectionKeys(ini_, "NL"), (std::vector<std::string>{"1", "2"}));
}

// The entries repeat key 1/1, so the later value "d" must win in the batch, just as with separate
// writes. Section 3 is new and gets an empty value. The two files start from the same text, so any
// difference in the results is a difference between the two paths.
TEST_F(ProfileFileTest, BatchWriteEqualsWritingKeyByKey) {
  const std::vector<ProfileEntry> entries = {
      {"1", "1", "a"}, {"2", "1", "b"}, {"1", "2", "c"}, {"1", "1", "d"}, {"3", "X", ""}};
  const fs::path single = folder_ / "single.ini";
  WriteFileText(ini_, "[2]\r\n0=keep\r\n");
  WriteFileText(single, "[2]\r\n0=keep\r\n");
  WriteStrings(ini_, entries);
  for (const ProfileEntry& e : entries) WriteString(single, e.section, e.key, e.value);
  EXPECT_EQ(ReadFileText(ini_), ReadFileText(single));
}

// Checks the permissions after a rewrite of an existing file. The count of 1 proves that nothing
// else was left in the scratch folder.
TEST_F(ProfileFileTest, WriteLeavesNoTemporaryFilesAndKeepsPermissions) {
  WriteString(ini_, "1", "1", "x");
  fs::permissions(ini_, fs::perms(0640));
  WriteString(ini_, "1", "1", "y");
  EXPECT_EQ(fs::status(ini_).permissions(), fs::perms(0640));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileFileTest, WriteThroughASymlinkChangesTheLinkedFile) {
  const fs::path real = folder_ / "real.ini";
  WriteString(real, "1", "1", "x");
  fs::create_symlink(real, ini_);
  WriteString(ini_, "1", "1", "y");
  EXPECT_TRUE(fs::is_symlink(ini_));
  EXPECT_EQ(ReadString(real, "1", "1", ""), "y");
}

// Settings kept in another folder and reached through links beside the
// programs: the first write creates the file there, not over the link.
TEST_F(ProfileFileTest, WriteThroughADanglingSymlinkCreatesTheLinkedFile) {
  fs::create_directory(folder_ / "etc");
  struct Case {
    const char* link;
    fs::path target;  // as written into the link
    const char* created;
  } cases[] = {
      {"absolute.ini", folder_ / "etc" / "absolute.ini", "etc/absolute.ini"},
      {"relative.ini", "etc/relative.ini", "etc/relative.ini"},
      {"chain.ini", "relative-link.ini", "etc/chained.ini"},
  };
  // Sets up a chain for the third case: chain.ini points to relative-link.ini, which points to
  // etc/chained.ini, and that file does not exist yet. Relative targets are resolved from the
  // link's own folder.
  fs::create_symlink("etc/chained.ini", folder_ / "relative-link.ini");
  for (const Case& c : cases) {
    const fs::path link = folder_ / c.link;
    fs::create_symlink(c.target, link);
    WriteString(link, "1", "1", "x");
    EXPECT_TRUE(fs::is_symlink(link)) << c.link;
    // Each link must still be a link after the write, and the value must be readable at the final
    // target.
    EXPECT_EQ(ReadString(folder_ / c.created, "1", "1", ""), "x") << c.link;
  }
}

// Creating the file must fail because "plain" is a regular file. The message and file() must both
// carry the requested path.
TEST_F(ProfileFileTest, FailedWriteNamesTheFileAndChangesNothing) {
  // The folder "cannot" be written: its parent is a regular file. This works
  // for root too, unlike a read-only folder.
  WriteFileText(folder_ / "plain", "not a folder");
  const fs::path blocked = folder_ / "plain" / "system01.ini";
  try {
    WriteString(blocked, "1", "1", "x");
    FAIL() << "no error";
  } catch (const ProfileWriteError& e) {
    EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    EXPECT_EQ(e.file(), blocked);
  }

  // A value that would break the file is refused the same way.
  WriteString(ini_, "NL", "1", "Netherlands");
  const std::string before = ReadFileText(ini_);
  // At this level a value with line breaks is refused as ProfileWriteError, and the file is left
  // byte for byte as before.
  EXPECT_THROW(WriteString(ini_, "NL", "1", "Nether\n[AU]\n1=x"), ProfileWriteError);
  EXPECT_EQ(ReadFileText(ini_), before);

  // A "file" whose content cannot be read is never replaced.
  fs::create_directory(folder_ / "system02.ini");
  // The path exists but is a directory. The write must fail rather than replace it.
  EXPECT_THROW(WriteString(folder_ / "system02.ini", "1", "1", "x"), ProfileWriteError);
  EXPECT_TRUE(fs::is_directory(folder_ / "system02.ini"));
}

TEST_F(ProfileFileTest, ReadOnlyFolderAndFileRaiseErrors) {
  // Root ignores mode bits, so the permission checks below would not fail for it.
  if (RunningAsRoot()) GTEST_SKIP() << "root writes regardless of permissions";
  WriteString(ini_, "1", "1", "x");
  fs::permissions(ini_, fs::perms(0444));
  EXPECT_THROW(WriteString(ini_, "1", "1", "y"), ProfileWriteError);
  // Restores write permission so that the folder step below starts from an ordinary file.
  fs::permissions(ini_, fs::perms(0644));

  const fs::path sub = folder_ / "ro";
  fs::create_directory(sub);
  fs::permissions(sub, fs::perms(0555));
  EXPECT_THROW(WriteString(sub / "system01.ini", "1", "1", "y"), ProfileWriteError);
  fs::permissions(sub, fs::perms(0755));
}

// A reader must see either the old or the new file, never a half-written one:
// one thread keeps rewriting all keys with alternating values (of different
// lengths) while another keeps reading them.
TEST_F(ProfileFileTest, ConcurrentReaderNeverSeesHalfAFile) {
  // 7 sections times 10 keys gives 70 entries. The two values differ in length, so a reader that
  // caught a file half-rewritten would see keys with different values or keys missing.
  auto entriesFor = [](const std::string& value) {
    std::vector<ProfileEntry> entries;
    for (int s = 1; s <= 7; ++s)
      for (int k = 1; k <= 10; ++k)
        entries.push_back({std::to_string(s), std::to_string(k), value});
    return entries;
  };
  const auto a = entriesFor("a");
  const auto b = entriesFor("a much longer value than the other one");
  WriteStrings(ini_, a);

  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0};
  // Each pass counts a torn read when any key differs from key 1/1 or when key 1/1 is missing.
  std::thread reader([&] {
    while (!done.load()) {
      const ProfileDocument doc = ReadProfile(ini_);
      const auto first = doc.Value("1", "1");
      for (const ProfileEntry& e : a) {
        if (doc.Value(e.section, e.key) != first) ++torn;
      }
      if (!first) ++torn;
      ++reads;
    }
  });
  // Even i writes the long values and odd i the short ones, 300 rewrites in all. The last write,
  // at i = 299, restores the short values.
  for (int i = 0; i < 300; ++i) WriteStrings(ini_, i % 2 ? a : b);
  done = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(reads.load(), 0);
}

// Two writers adding different keys at the same time lose neither.
TEST_F(ProfileFileTest, ConcurrentWritersLoseNoKeys) {
  // Each thread adds 50 keys to its own section. Each section must end with all 50, so neither
  // writer overwrote the other's update.
  auto writeKeys = [&](const std::string& section) {
    for (int k = 0; k < 50; ++k) WriteString(ini_, section, std::to_string(k), "v");
  };
  std::thread other(writeKeys, "A");
  writeKeys("B");
  other.join();
  EXPECT_EQ(ReadSectionKeys(ini_, "A").size(), 50u);
  EXPECT_EQ(ReadSectionKeys(ini_, "B").size(), 50u);
}

}  // namespace
}  // namespace platform
