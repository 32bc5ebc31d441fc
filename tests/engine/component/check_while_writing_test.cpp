// velorin-db check while another process appends: no false alarm in 200
// checks, and a real fault is still found. The appender is a real process
// on the same files.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "component_test_support.h"
#include "tools/velorin_db/command.h"

namespace component_test {
namespace {

class CheckWhileWritingTest : public ComponentTest {
 protected:
  void SetUp() override {
    path_ = dir_.File("org.dbf");
    auto table = MakeTable("TzDbf2");
    table->Open();
    for (int i = 1; i <= 1500; ++i) {
      AddOrganization(*table, i, 1 + i % 7, "Name " + std::to_string(i * 7919 % 10007));
    }
    table->Close();
  }
  void TearDown() override { StopAppender(); }

  // Another process appends organizations until it is stopped.
  void StartAppender() {
    appender_ = fork();
    if (appender_ == 0) {
      auto table = MakeTable("TzDbf2");
      table->Open();
      for (int i = 1;; ++i) AddOrganization(*table, 100000 + i, 1 + i % 7, "Late " + std::to_string(i));
    }
  }
  void StopAppender() {
    if (appender_ <= 0) return;
    kill(appender_, SIGKILL);
    int status;
    while (waitpid(appender_, &status, 0) < 0 && errno == EINTR) {
    }
    appender_ = -1;
  }
  int Check(std::string* said) {
    std::ostringstream out, err;
    const int status = velorin_db::RunVelorinDb({"check", "--wait=30", path_}, out, err);
    *said = out.str() + err.str();
    return status;
  }

  std::string path_;
  pid_t appender_ = -1;
};

TEST_F(CheckWhileWritingTest, NoFalseAlarmWhileAnotherProcessAppends) {
  StartAppender();
  int ok = 0;
  std::string first_alarm;
  for (int i = 0; i < 200; ++i) {
    std::string said;
    const int status = Check(&said);
    if (status == 0) ++ok;
    if (status != 0 && first_alarm.empty()) first_alarm = said;
  }
  StopAppender();
  EXPECT_EQ(ok, 200) << first_alarm;
  // The appender was killed, maybe between a record and its keys: that is
  // real damage until the next writer recovers it.
  std::ostringstream out, err;
  EXPECT_EQ(velorin_db::RunVelorinDb({"append", "--wait=10", path_, "o_a_id=" + Id(1),
                                      "o_name_1=After"},
                                     out, err),
            0)
      << err.str();
  std::string said;
  EXPECT_EQ(Check(&said), 0) << said;
}

TEST_F(CheckWhileWritingTest, RealDamageIsFoundWhileAnotherProcessAppends) {
  // Record 5's name changed on disk behind the index's back.
  {
    std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
    char header[12];
    file.read(header, sizeof header);
    const unsigned header_length = static_cast<unsigned char>(header[8]) |
                                   (static_cast<unsigned char>(header[9]) << 8);
    const unsigned record_length = static_cast<unsigned char>(header[10]) |
                                   (static_cast<unsigned char>(header[11]) << 8);
    file.seekp(header_length + 4 * record_length + 1 + 38 + 38);
    file.write("ZZZ", 3);
  }
  StartAppender();
  std::string said;
  const int status = Check(&said);
  StopAppender();
  EXPECT_EQ(status, 1) << said;
  EXPECT_NE(said.find("Tag INDEX01: "), std::string::npos) << said;
  EXPECT_NE(said.find("record 5"), std::string::npos) << said;
}

}  // namespace
}  // namespace component_test
