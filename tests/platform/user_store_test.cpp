/*
 * Checks UserStore, which keeps per-user integer values in an ini file under the XDG config
 * folder. The fixture points XDG_CONFIG_HOME at a new scratch folder, so every test starts without
 * the file. A key must be created with Open(true) before writes succeed. DeleteKey removes the
 * key, and damaged or out-of-range values read back as nullopt.
 */
#include "platform/user_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "platform/profile_file.h"
#include "tests/platform/scratch_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class UserStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  ScratchFolder folder_;
};

TEST_F(UserStoreTest, LivesUnderTheConfigFolder) {
  EXPECT_EQ(UserStore::CurrentUserFile(),
            folder_.path() / "velorin" / "personal-settings.ini");
  // The test changes HOME for the whole process, so the old value is saved and restored for later
  // tests.
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // ignored, as XDG says
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(UserStore::CurrentUserFile(),
            fs::path("/home/someone/.config/velorin/personal-settings.ini"));
  if (home) {
    ::setenv("HOME", savedHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

TEST_F(UserStoreTest, KeyMustBeOpenedWithCreateBeforeWriting) {
  UserStore store = UserStore::CurrentUser();
  EXPECT_FALSE(store.KeyExists());
  // Open(false) fails on a missing key and does not create it, so the write after it also fails.
  EXPECT_FALSE(store.Open(false));
  EXPECT_FALSE(store.WriteInteger("31", 1));
  EXPECT_FALSE(store.KeyExists());

  ASSERT_TRUE(store.Open(true));
  EXPECT_TRUE(store.KeyExists());
  EXPECT_EQ(store.ReadInteger("31"), std::nullopt);
  EXPECT_TRUE(store.WriteInteger("31", 1));
  // Written as -2147483647 - 1 to get the smallest 32-bit value without an overflowing literal,
  // which checks that it round-trips.
  EXPECT_TRUE(store.WriteInteger("72", -2147483647 - 1));
  EXPECT_TRUE(store.WriteInteger("31", 0));
  EXPECT_EQ(store.ReadInteger("31"), 0);
  // A second store object reads the value, so it was written to the file and not only held in
  // memory.
  EXPECT_EQ(UserStore::CurrentUser().ReadInteger("72"), -2147483647 - 1);
  EXPECT_TRUE(store.Open(true)) << "opening an existing key keeps its values";
  EXPECT_EQ(store.ReadInteger("72"), -2147483647 - 1);

  EXPECT_TRUE(store.DeleteKey());
  EXPECT_FALSE(store.KeyExists());
  EXPECT_EQ(store.ReadInteger("31"), std::nullopt);
  EXPECT_FALSE(store.WriteInteger("31", 1)) << "the key is gone";
  EXPECT_TRUE(store.DeleteKey()) << "deleting a missing key is no failure";
}

TEST_F(UserStoreTest, DamagedValueIsAFailureTheCallerSees) {
  UserStore store = UserStore::CurrentUser();
  ASSERT_TRUE(store.Open(true));
  ASSERT_TRUE(store.WriteInteger("41", 3));
  // WriteString puts raw text under the store's section and bypasses WriteInteger. "three" is no
  // number and 99999999999 is larger than 32 bits, so both must read as nullopt, not as a wrong
  // integer.
  WriteString(store.file(), "Software\\Velorin", "42", "three");
  WriteString(store.file(), "Software\\Velorin", "43", "99999999999");
  EXPECT_EQ(store.ReadInteger("41"), 3);
  EXPECT_EQ(store.ReadInteger("42"), std::nullopt);
  EXPECT_EQ(store.ReadInteger("43"), std::nullopt);
}

TEST_F(UserStoreTest, CreateFailsWhereNoFolderCanBeMade) {
  // A plain file named velorin sits where the store's folder must be created, so creation fails.
  WriteFileText(folder_ / "velorin", "a file where the folder should be");
  UserStore store = UserStore::CurrentUser();
  EXPECT_FALSE(store.Open(true));
  EXPECT_FALSE(store.WriteInteger("31", 1));
}

}  // namespace
}  // namespace platform
