// Parts of the Writer host that need no running Writer: the profile
// folder's file URL and the command names of the registry.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "hosts/writer/uno/command_registry.h"
#include "hosts/writer/uno/office_process.h"

namespace {

TEST(FileUrlTest, EncodesWhatAFileUrlCannotHoldAsItIs) {
  struct Case {
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"/tmp/profile", "file:///tmp/profile"},
      {"/tmp/a b", "file:///tmp/a%20b"},
      {"/tmp/100%41", "file:///tmp/100%2541"},
      {"/tmp/#1?x", "file:///tmp/%231%3Fx"},
      {"/tmp/caf\xc3\xa9", "file:///tmp/caf%C3%A9"},
      {"/tmp/a-b_c.d~e", "file:///tmp/a-b_c.d~e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(writer::FileUrl(c.path), c.url);
  }
}

TEST(FileUrlTest, ARelativeFolderIsTakenFromTheCurrentOne) {
  const std::string current = std::filesystem::current_path().string();
  EXPECT_EQ(writer::FileUrl("profile"), writer::FileUrl(current + "/profile"));
  EXPECT_THROW(writer::FileUrl(""), std::runtime_error);
}

// A locale whose upper case of "i" is not "I" (Turkish, ISO-8859-9: a
// dotted capital), built for the test, since machines rarely have it.
class TurkishLocale {
 public:
  TurkishLocale() {
    char folder[] = "/tmp/velorin-locale-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    const std::string command = "localedef -i tr_TR -f ISO-8859-9 '" + folder_ +
                                "/tr_TR.ISO-8859-9' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    ::setenv("LOCPATH", folder_.c_str(), 1);
    active_ = std::setlocale(LC_ALL, "tr_TR.ISO-8859-9") != nullptr;
  }
  ~TurkishLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool active() const { return active_; }

 private:
  std::string folder_;
  bool active_ = false;
};

TEST(CommandRegistryTest, NamesMatchWithoutCaseWhateverTheLocale) {
  TurkishLocale turkish;
  if (!turkish.active()) GTEST_SKIP() << "no Turkish locale can be built here";
  ASSERT_NE(std::toupper('i'), 'I');  // the locale's rule the registry must not use

  writer::CommandRegistry registry;
  registry.Register("Velorin", "Velorin");
  for (const char* name : {"Velorin", "VELORIN", "velorin", "VeLoRiN"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(registry.FunctionOf(name), "Velorin");
  }
  // Only the letters a to z change: a dotless "i" (0xFD here) is another
  // name.
  EXPECT_EQ(registry.FunctionOf("VELOR\xfdN"), std::nullopt);
}

}  // namespace
