// Automatic locking of edits made through the data set while another
// process (a forked workstation with its own engine) holds the lock.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "component_test_support.h"
#include "engine/component/tz_errors.h"

namespace component_test {
namespace {

// A second workstation: opens the table, takes a lock, reports "L", and on
// "U" releases it and reports "D". Ends when its command pipe closes.
class LockHolder {
 public:
  enum class Kind { Record1, Append };

  LockHolder(const std::string& table, Kind kind) {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      // The parent's open tables and their locks stay the parent's.
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != down[0] && fd != up[1]) close(fd);
      }
      _exit(Run(table, kind, down[0], up[1]));
    }
    close(down[0]);
    close(up[1]);
    to_ = down[1];
    from_ = up[0];
  }

  ~LockHolder() {
    close(to_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(from_);
  }

  // The next byte from the holder ('\0' after 20 seconds or a closed pipe).
  char Receive() {
    pollfd p{from_, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) return '\0';
    char c = '\0';
    return read(from_, &c, 1) == 1 ? c : '\0';
  }
  void Send(char c) { ASSERT_EQ(write(to_, &c, 1), 1); }

 private:
  static int Run(const std::string& path, Kind kind, int in, int out) {
    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    TTzDbf table(engine, dialogs, "Holder");
    table.SetDbfFileName(path);
    table.IndexList() = OrganizationTags();
    table.SetHideDeletedRecs(true);
    try {
      table.Open();
      table.First();
      const bool locked = kind == Kind::Append ? table.ALock() : table.RLock();
      char c = locked ? 'L' : 'F';
      if (write(out, &c, 1) != 1) return 3;
      while (read(in, &c, 1) == 1) {
        if (c == 'U') {
          table.UnLock();
          c = 'D';
          if (write(out, &c, 1) != 1) return 3;
        }
      }
    } catch (...) {
      return 2;
    }
    return 0;
  }

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

class LockingTest : public ComponentTest {
 protected:
  void SetUp() override {
    table_ = MakeTable("TzDbf2");
    table_->Open();
    AddOrganization(*table_, 1, 1, "Anna");  // record 1
    AddOrganization(*table_, 2, 1, "Bert");
    table_->SetOrderToTag("");
    table_->First();
  }
  std::string Name() { return table_->FieldByName("o_name_1").AsString(); }

  std::unique_ptr<TTzDbf> table_;
};

TEST_F(LockingTest, PostWaitsForTheOtherWorkstationWhenTheEventRetries) {
  LockHolder holder(dir_.File("org.dbf"), LockHolder::Kind::Record1);
  ASSERT_EQ(holder.Receive(), 'L');
  int calls = 0;
  table_->OnRLockFailedOnPost = [&](TTzFileDataSet& sender, bool& retry) {
    EXPECT_EQ(&sender, table_.get());
    EXPECT_FALSE(retry);
    if (++calls == 1) {
      holder.Send('U');
      EXPECT_EQ(holder.Receive(), 'D');
      retry = true;
    }
  };
  table_->Edit();
  table_->FieldByName("o_name_1").SetAsString("Anja");
  table_->Post();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(table_->State(), dsBrowse);
  EXPECT_EQ(Name(), "Anja");
  EXPECT_TRUE(dialogs_.calls().empty());
  EXPECT_EQ(ReadFile(dir_.File("org.dbf")).find("Anna"), std::string::npos);
}

TEST_F(LockingTest, WithoutAnEventTheUserIsToldAndTheEditStays) {
  LockHolder holder(dir_.File("org.dbf"), LockHolder::Kind::Record1);
  ASSERT_EQ(holder.Receive(), 'L');
  table_->Edit();
  table_->FieldByName("o_name_1").SetAsString("Anja");
  EXPECT_THROW(table_->Post(), ETzLockFailed);
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].text, "Lock failed [Post]");
  EXPECT_EQ(table_->State(), dsEdit);
  EXPECT_EQ(Name(), "Anja");
  table_->Cancel();
  EXPECT_EQ(Name(), "Anna");

  // Deleting the same record meets the same lock.
  int calls = 0;
  table_->OnRLockFailedOnDelete = [&](TTzFileDataSet&, bool&) { ++calls; };
  EXPECT_THROW(table_->Delete(), ETzLockFailed);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(table_->RecordCount(), 2);
  EXPECT_FALSE(table_->RecordDeleted());
  // Another record is free.
  table_->Next();
  table_->Delete();
  EXPECT_EQ(Name(), "Anna");
}

TEST_F(LockingTest, InsertWaitsForTheAppendLockOfTheOtherWorkstation) {
  LockHolder holder(dir_.File("org.dbf"), LockHolder::Kind::Append);
  ASSERT_EQ(holder.Receive(), 'L');
  int calls = 0;
  table_->OnALockFailedOnInsert = [&](TTzFileDataSet&, bool& retry) {
    if (++calls < 3) {
      retry = true;  // still held: asked again
      return;
    }
    holder.Send('U');
    EXPECT_EQ(holder.Receive(), 'D');
    retry = true;
  };
  table_->Append();
  table_->FieldByName("o_name_1").SetAsString("Cees");
  table_->Post();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(table_->RecordCount(), 3);
  EXPECT_EQ(Name(), "Cees");
}

}  // namespace
}  // namespace component_test
