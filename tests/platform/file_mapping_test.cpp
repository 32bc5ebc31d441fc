// Reads through a file mapping: they follow every write to the file, from
// this handle or another, and a file cut short behind the mapping's back is a
// failed read, never a crash.

#include "platform/file_mapping.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/guarded_copy.h"
#include "scratch_folder.h"

namespace {

using platform::File;
using platform::FileAccess;
using platform::FileMapping;
using platform::FileShare;

constexpr size_t kPage = 4096;

class FileMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (folder_ / "data.bin").string();
    ASSERT_EQ(writer_.Create(path_, FileShare::DenyNone), 0);
    std::vector<char> pages(3 * kPage, 'a');
    ASSERT_EQ(writer_.WriteAt(0, pages.data(), pages.size()), 0);
    ASSERT_EQ(reader_.Open(path_, FileAccess::Read, FileShare::DenyNone), 0);
    ASSERT_TRUE(mapping_.Map(reader_));
  }
  // Reads `size` bytes at `offset`; "!" when the mapping could not serve.
  std::string Read(uint64_t offset, size_t size) {
    std::string out(size, '\0');
    size_t done = 0;
    if (!mapping_.Read(reader_, offset, out.data(), size, &done)) return "!";
    out.resize(done);
    return out;
  }

  ScratchFolder folder_;
  std::string path_;
  File writer_, reader_;
  FileMapping mapping_;
};

TEST_F(FileMappingTest, ReadsFollowWritesAndGrowth) {
  EXPECT_EQ(Read(kPage - 2, 4), "aaaa");
  ASSERT_EQ(writer_.WriteAt(kPage, "xyz", 3), 0);
  EXPECT_EQ(Read(kPage - 1, 4), "axyz");
  // Past the end: what there is, then nothing.
  EXPECT_EQ(Read(3 * kPage - 2, 4), "aa");
  EXPECT_EQ(Read(3 * kPage, 4), "");
  // Grown by another handle, far beyond the address space first reserved.
  const uint64_t far = uint64_t{200} << 20;
  ASSERT_EQ(writer_.WriteAt(far, "end", 3), 0);
  EXPECT_EQ(Read(far - 1, 8), std::string("\0end", 4));
  EXPECT_EQ(Read(kPage, 3), "xyz");
}

TEST_F(FileMappingTest, FileCutShortIsAFailedReadThenTheNewEnd) {
  EXPECT_EQ(Read(2 * kPage + 10, 4), "aaaa");
  ASSERT_EQ(writer_.Truncate(kPage), 0);
  EXPECT_EQ(Read(2 * kPage + 10, 4), "!");  // the page is gone: a bus error, caught
  EXPECT_EQ(Read(2 * kPage + 10, 4), "");   // the new size is known now
  EXPECT_EQ(Read(kPage - 2, 4), "aa");
}

// A bus error that is not inside a guarded copy still reaches the handler
// the program had installed before.
TEST_F(FileMappingTest, OtherBusErrorsGoToTheHandlerInstalledBefore) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct sigaction own = {};
    own.sa_handler = [](int) { _exit(42); };
    sigaction(SIGBUS, &own, nullptr);
    char byte = 0;
    const char one = '1';
    platform::GuardedCopy(&byte, &one, 1);  // installs the guard's handler
    void* at = mmap(nullptr, 3 * kPage, PROT_READ, MAP_SHARED, open(path_.c_str(), O_RDONLY), 0);
    if (at == MAP_FAILED) _exit(1);
    if (truncate(path_.c_str(), 0) != 0) _exit(2);
    byte = static_cast<volatile char*>(at)[2 * kPage];
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 42);
}

}  // namespace
