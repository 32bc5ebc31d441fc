// Helpers for the locking tests: a scratch folder, a small shared table,
// the raw semaphore record, and short waits.

#ifndef VELORIN_TESTS_ENGINE_LOCK_LOCK_TEST_SUPPORT_H_
#define VELORIN_TESTS_ENGINE_LOCK_LOCK_TEST_SUPPORT_H_

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/lock/semaphore.h"
#include "engine/workarea/engine_settings.h"
#include "tests/common/file_bytes.h"
#include "tests/common/scratch_dir.h"

namespace lock_test {

using test_common::ReadBytes;
using test_common::ScratchDir;
using test_common::WriteBytes;

// A table of two fields: NAME C(20), NUM N(8).
inline std::string CreatePeople(engine::Engine& eng, const std::string& path,
                                int records = 0) {
  std::string table = eng.CreateDBF(path, {{"NAME", 'C', 20, 0}, {"NUM", 'N', 8, 0}});
  if (records > 0) {
    eng.USE(table + " EXCLUSIVE");
    for (int i = 1; i <= records; ++i) {
      eng.ClearRecord();
      eng.PutField("NAME", "person " + std::to_string(i));
      eng.PutField("NUM", std::to_string(i));
      eng.AppendRec();
    }
    eng.USE("");
  }
  return table;
}

// Moves the modification time of `path` back by `days`.
inline void Backdate(const std::string& path, int days) {
  struct timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= static_cast<time_t>(days) * 86400;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Waits short enough for tests: a few lock attempts, a writer that gives up
// after one second.
inline engine::SemaphoreTiming ShortTiming() {
  engine::SemaphoreTiming t;
  t.lock_attempts = 5;
  t.lock_pause_ms = 2;
  t.writer_timeout_ms = 1000;
  t.login_read_delay_ms = 0;
  return t;
}

// Opens `table` shared in the current area with its production index, the
// stored tags checked against `tags`, as the table component does.
inline void OpenSharedWithIndex(engine::Engine& eng, const std::string& table,
                                std::vector<std::string> tags) {
  eng.USE(table);
  engine::WorkArea& area = eng.CurrentArea();
  engine::IndexOpenRequest request;
  request.create_index = engine::ciVerifyHeader;
  request.index_list = &tags;
  request.show_progress = false;
  request.open_elsewhere = [&area] { return engine::IsTableOpenElsewhere(area); };
  engine::OpenIndexWithTable(area, request);
}

}  // namespace lock_test

#endif  // VELORIN_TESTS_ENGINE_LOCK_LOCK_TEST_SUPPORT_H_
