// The test programs that need Writer start one for all their cases.
//
// They end only when every other thread of the process has ended: the UNO
// runtime's worker threads outlive the connection for a short while, and a
// thread that ends while LeakSanitizer stops the process for its check at
// exit makes the check itself crash, failing a program whose cases passed.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/hosts/writer/office_fixture.h"

namespace {

constexpr auto kThreadsEndWithin = std::chrono::seconds(60);

// The names of this process's threads, from /proc/self/task.
std::vector<std::string> Threads() {
  std::vector<std::string> names;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return names;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  closedir(tasks);
  return names;
}

void WaitForTheOtherThreads() {
  const auto deadline = std::chrono::steady_clock::now() + kThreadsEndWithin;
  for (auto threads = Threads(); threads.size() > 1; threads = Threads()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      std::string names;
      for (const std::string& name : threads) names += " " + name;
      std::fprintf(stderr, "threads still running at the end:%s\n", names.c_str());
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new writer_test::Office);
  const int result = RUN_ALL_TESTS();
  WaitForTheOtherThreads();
  return result;
}
