// Emulated share modes and byte-range locks of platform::File, within one
// process and across a forked one; the errno mapping.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

#include "platform/file.h"
#include "platform/win_error.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using platform::File;
using platform::FileAccess;
using platform::FileShare;

// Runs `body` in a child process and returns its exit status.
int InChild(const std::function<int()>& body) {
  // The child leaves through _exit, so it runs none of the test binary's exit handlers or static
  // destructors. The body's return value becomes the exit status, and only its low 8 bits are read
  // back.
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that ends by a signal reports -1, which no expectation below accepts as success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FileShareTest : public ::testing::Test {
 protected:
  // Each test starts from a 100-byte file of 'x', and the size check after the refused create
  // depends on that length.
  void SetUp() override { dbf_test::WriteBytes(path_, std::vector<uint8_t>(100, 'x')); }
  dbf_test::ScratchDir dir_;
  // Members initialize in declaration order, so dir_ must stay declared above path_, which is
  // built from it.
  std::string path_ = dir_.File("shared.dbf");
};

TEST_F(FileShareTest, ExclusiveAndSharedExcludeEachOther) {
  File a, b;
  ASSERT_EQ(a.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
  ASSERT_EQ(b.Open(path_, FileAccess::Read, FileShare::DenyNone), 0);
  File c;
  // With two DenyNone handles open, both an exclusive open and an exclusive create are refused
  // with 32.
  EXPECT_EQ(c.Open(path_, FileAccess::ReadWrite, FileShare::Exclusive), 32);
  EXPECT_EQ(c.Create(path_, FileShare::Exclusive), 32);
  uint64_t size = 0;
  a.Size(&size);
  EXPECT_EQ(size, 100u);  // the refused create truncated nothing
  a.Close();
  b.Close();
  ASSERT_EQ(c.Open(path_, FileAccess::ReadWrite, FileShare::Exclusive), 0);
  // While c holds the file exclusively, even a read-only DenyNone open and a delete get 32. Once c
  // closes, the delete succeeds, and a second delete gets 2, the code ENOENT maps to in the errno
  // table below.
  EXPECT_EQ(a.Open(path_, FileAccess::Read, FileShare::DenyNone), 32);
  EXPECT_EQ(a.Open(path_, FileAccess::ReadWrite, FileShare::Exclusive), 32);
  EXPECT_EQ(platform::DeleteFileChecked(path_), 32);
  c.Close();
  EXPECT_EQ(platform::DeleteFileChecked(path_), 0);
  EXPECT_FALSE(platform::FileExists(path_));
  EXPECT_EQ(platform::DeleteFileChecked(path_), 2);
}

TEST_F(FileShareTest, ShareModesAcrossProcesses) {
  File mine;
  ASSERT_EQ(mine.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
  // The child returns 1, 2 or 3 to name the step that failed. It sees the parent's DenyNone
  // handle: an exclusive open is refused, a shared one is granted, and a delete is refused.
  EXPECT_EQ(InChild([&] {
              File f;
              if (f.Open(path_, FileAccess::ReadWrite, FileShare::Exclusive) != 32) return 1;
              if (f.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone) != 0) return 2;
              return platform::DeleteFileChecked(path_) == 32 ? 0 : 3;
            }),
            0);
  mine.Close();
  ASSERT_EQ(mine.Open(path_, FileAccess::ReadWrite, FileShare::Exclusive), 0);
  EXPECT_EQ(InChild([&] {
              File f;
              return f.Open(path_, FileAccess::Read, FileShare::DenyNone) == 32 ? 0 : 1;
            }),
            0);
}

TEST_F(FileShareTest, RangeLocksBelongToTheHandle) {
  File a, b;
  ASSERT_EQ(a.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
  ASSERT_EQ(b.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
  // The ranges lie far past the 100-byte file, and the read at the end shows that the data at
  // offset 0 is unaffected.
  const uint64_t base = 0x40000000;
  EXPECT_EQ(a.TryLockRange(base, 10), 0);
  // a covers base..base+9, so base+5 collides and gets 33, the code EAGAIN maps to. base+10 starts
  // just past a's range.
  EXPECT_EQ(b.TryLockRange(base + 5, 1), 33);   // overlap: refused at once
  EXPECT_EQ(b.TryLockRange(base + 10, 5), 0);   // next to it: fine
  // a itself is refused inside b's range base+10..base+14: locks belong to handles, not to the
  // process.
  EXPECT_EQ(a.TryLockRange(base + 12, 1), 33);
  // Another process is refused too.
  EXPECT_EQ(InChild([&] {
              File f;
              if (f.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone) != 0) return 1;
              return f.TryLockRange(base, 1) == 33 ? 0 : 2;
            }),
            0);
  // Closing another handle of the same process keeps a's lock.
  {
    File c;
    ASSERT_EQ(c.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
    EXPECT_EQ(c.TryLockRange(base, 1), 33);
  }
  EXPECT_EQ(b.TryLockRange(base, 1), 33);
  EXPECT_EQ(a.UnlockRange(base, 10), 0);
  EXPECT_EQ(b.TryLockRange(base, 1), 0);
  // Closing the handle releases its locks.
  b.Close();
  // b's close dropped its base+10 lock, so a can now take base..base+19. A zero-length range is
  // rejected.
  EXPECT_EQ(a.TryLockRange(base, 20), 0);
  EXPECT_EQ(a.TryLockRange(base, 0), platform::kErrorInvalidParameter);
  // Locks never touch the data.
  char buf[4];
  size_t got = 0;
  EXPECT_EQ(a.ReadAt(0, buf, 4, &got), 0);
  EXPECT_EQ(got, 4u);
}

TEST_F(FileShareTest, PositionedIoAndReadOnlyHandles) {
  File f;
  ASSERT_EQ(f.Open(path_, FileAccess::ReadWrite, FileShare::DenyNone), 0);
  // Writing 3 bytes at 200 grows the file to 203. A read of 10 bytes at 198 then returns only the
  // 5 bytes from 198 to 202.
  EXPECT_EQ(f.WriteAt(200, "end", 3), 0);
  uint64_t size = 0;
  f.Size(&size);
  EXPECT_EQ(size, 203u);
  char buf[10];
  size_t got = 0;
  EXPECT_EQ(f.ReadAt(198, buf, 10, &got), 0);
  EXPECT_EQ(got, 5u);  // short at the end, no error
  EXPECT_EQ(f.Flush(), 0);
  File r;
  ASSERT_EQ(r.Open(path_, FileAccess::Read, FileShare::DenyNone), 0);
  // A read-only handle gets 5 for writes and truncation, the same code EACCES maps to, yet it may
  // still lock.
  EXPECT_EQ(r.WriteAt(0, "x", 1), 5);
  EXPECT_EQ(r.Truncate(0), 5);
  EXPECT_EQ(r.TryLockRange(0x40000000, 1), 0);  // a reader may lock
  File missing;
  EXPECT_EQ(missing.Open(dir_.File("none.dbf"), FileAccess::Read, FileShare::DenyNone), 2);
  // A missing folder gives 3 and a directory opened as a file gives 5.
  EXPECT_EQ(missing.Open(dir_.File("no/such.dbf"), FileAccess::Read, FileShare::DenyNone), 3);
  EXPECT_EQ(missing.Open(dir_.path(), FileAccess::Read, FileShare::DenyNone), 5);
}

TEST(WinError, FromErrno) {
  struct Case { int errnum, win; };
  const Case cases[] = {{0, 0},       {ENOENT, 2},  {ENOTDIR, 3}, {EMFILE, 4},
                        {EACCES, 5},  {EPERM, 5},   {EROFS, 5},   {EBADF, 6},
                        {ENOMEM, 8},  {ENOSPC, 101}, {EAGAIN, 33}, {EIO, 31},
                        {EEXIST, 80}, {EXDEV, 17}};
  // The streamed errnum names the failing case.
  for (const auto& c : cases) EXPECT_EQ(platform::WinErrorFromErrno(c.errnum), c.win) << c.errnum;
}

}  // namespace
