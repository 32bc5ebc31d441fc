// Appending to one shared table with four index tags, FlushOnWrite and
// FlushIndexOnWrite on (as in daily use): one process alone against two
// processes appending at the same time. The same without flushing shows
// what the locks and the semaphore file cost by themselves. Every append takes the append lock
// (retried while the other process holds it), holds the write bracket over
// the record and its four key insertions, and releases the lock.
//
// Each iteration forks the writers; each opens the table with its index
// (logging in to the semaphore file), appends kAppendsPerWriter records and
// closes. appends/s counts the records of all writers against wall time.
// Files go to $VELORIN_BENCH_DIR, else the temporary folder.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "platform/clock.h"

namespace {

constexpr int kAppendsPerWriter = 250;

std::string BenchFolder() {
  const char* env = std::getenv("VELORIN_BENCH_DIR");
  std::filesystem::path base = env && *env ? env : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / "velorin-lock-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> Tags() {
  return {"INDEX01,F,F,UPPER(BOOK + NAME)", "", "INDEX02,F,F,UPPER(BOOK + PLACE)", "",
          "INDEX03,F,F,ID", "", "INDEX04,F,F,UPPER(NAME)", ""};
}

void OpenWithIndex(engine::Engine& eng, const std::string& table) {
  eng.USE(table);
  engine::WorkArea& area = eng.CurrentArea();
  std::vector<std::string> list = Tags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  request.show_progress = false;
  request.open_elsewhere = [&area] { return engine::IsTableOpenElsewhere(area); };
  engine::OpenIndexWithTable(area, request);
}

std::string CreateTable() {
  std::string path = BenchFolder() + "/shared.dbf";
  std::filesystem::remove(path);
  std::filesystem::remove(BenchFolder() + "/shared.mdx");
  engine::Engine eng;
  path = eng.CreateDBF(path, {{"ID", 'C', 38, 0},
                              {"BOOK", 'C', 38, 0},
                              {"NAME", 'C', 50, 0},
                              {"PLACE", 'C', 40, 0}});
  eng.USE(path + " EXCLUSIVE");
  std::vector<std::string> list = Tags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  request.show_progress = false;
  engine::OpenIndexWithTable(eng.CurrentArea(), request);
  eng.USE("");
  return path;
}

// One writer's work, in the forked process. Returns the exit status.
int AppendAsWriter(const std::string& table, int writer, int round, bool flush) {
  try {
    engine::Engine eng;
    eng.settings().flush_on_write = flush;
    eng.settings().flush_index_on_write = flush;
    OpenWithIndex(eng, table);
    engine::WorkArea& area = eng.CurrentArea();
    char text[64];
    for (int i = 0; i < kAppendsPerWriter; ++i) {
      while (!engine::ALock(area)) platform::SleepMs(1);
      eng.ClearRecord();
      std::snprintf(text, sizeof text, "{%08X-%04X-4000-8000-%012X}", round, writer, i * 7919);
      eng.PutField("ID", text);
      std::snprintf(text, sizeof text, "{%08X-0000-4000-8000-000000000000}", i % 7);
      eng.PutField("BOOK", text);
      std::snprintf(text, sizeof text, "Organisation %d-%d-%d", (i * 37) % 1000, writer, round);
      eng.PutField("NAME", text);
      std::snprintf(text, sizeof text, "Place %d", (i * 13) % 97);
      eng.PutField("PLACE", text);
      eng.AppendRec();
      engine::UnLock(area);
    }
    eng.USE("");
    return 0;
  } catch (...) {
    return 1;
  }
}

void BM_SharedAppend(benchmark::State& state) {
  const int writers = static_cast<int>(state.range(0));
  const bool flush = state.range(1) != 0;
  const std::string table = CreateTable();
  int round = 0;
  for (auto _ : state) {
    ++round;
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
      pid_t pid = fork();
      if (pid == 0) _exit(AppendAsWriter(table, w, round, flush));
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("a writer failed");
      }
    }
  }
  state.counters["appends/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * writers * kAppendsPerWriter,
      benchmark::Counter::kIsRate);
}

// Arguments: writers, flushing on (1) or off (0).
BENCHMARK(BM_SharedAppend)
    ->ArgNames({"writers", "flush"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
