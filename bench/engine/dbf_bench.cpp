// Table files: appending 100,000 records of the organization layout (30
// fields, one memo) with FlushOnWrite on and off, shared and (without
// flushing) exclusive, the close included, reading them all back in
// natural order (table shared and exclusive, opened for each scan, and shared
// kept open between scans), and a plain sequential write and read of the
// same number of bytes as the disk's limit.
//
// Files go to $VELORIN_BENCH_DIR, else the temporary folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine/organization_fields.h"
#include "bench/engine/organization_records.h"
#include "engine/dbf/table_path.h"
#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "platform/file.h"

namespace {

constexpr uint32_t kRecords = 100000;

std::string BenchFolder() {
  const char* env = std::getenv("VELORIN_BENCH_DIR");
  std::filesystem::path base = env && *env ? env : std::filesystem::temp_directory_path();
  std::filesystem::path dir = base / "velorin-dbf-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}


std::string TablePath() { return BenchFolder() + "/vrTable2.dbf"; }

// Fills the table with kRecords organizations (organization_records.h),
// opened shared or exclusive, and closes it. Returns the bytes written
// (records and memo texts).
uint64_t AppendAll(engine::Engine& eng, bool flush_on_write, bool exclusive = false) {
  eng.settings().flush_on_write = flush_on_write;
  std::string path = eng.CreateDBF(TablePath(), OrganizationFields());
  eng.USE(path + (exclusive ? " EXCLUSIVE" : ""));
  engine::WorkArea& area = eng.CurrentArea();
  engine::ALock(area);
  uint64_t bytes = 0;
  for (uint32_t i = 0; i < kRecords; ++i) {
    eng.ClearRecord();
    for (const auto& [field, text] : PlainOrganization(i)) {
      area.PutText(field, text);
      if (field == 30) bytes += text.size() + 8;
    }
    eng.AppendRec();
    bytes += area.header().record_length;
  }
  engine::UnLock(area);
  eng.USE("");
  return bytes;
}

// Arguments: FlushOnWrite, and the table opened exclusive (1) or shared (0).
void BM_AppendRecords(benchmark::State& state) {
  const bool flush = state.range(0) != 0;
  const bool exclusive = state.range(1) != 0;
  uint64_t bytes = 0;
  for (auto _ : state) {
    engine::Engine eng;
    bytes += AppendAll(eng, flush, exclusive);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_AppendRecords)->ArgNames({"flush_on_write", "exclusive"})
    ->Args({0, 0})->Args({0, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One pass through the open table in natural order, reading the remarks of
// the records that have them; the records seen, the bytes read added to
// `bytes`.
uint32_t ScanTable(engine::Engine& eng, uint64_t* bytes) {
  engine::WorkArea& area = eng.CurrentArea();
  uint32_t seen = 0;
  for (eng.GoTop(); !eng.dEOF(); eng.SKIP()) {
    *bytes += area.header().record_length;
    if (area.value(30).integer != 0) *bytes += area.MemoText(30).size() + 8;
    ++seen;
  }
  return seen;
}

void ReportScans(benchmark::State& state, uint64_t bytes) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Argument: the table opened shared (0) or exclusive (1).
void BM_ReadNaturalOrder(benchmark::State& state) {
  const bool exclusive = state.range(0) != 0;
  {
    engine::Engine eng;
    AppendAll(eng, false);
  }
  uint64_t bytes = 0;
  for (auto _ : state) {
    engine::Engine eng;
    eng.USE(TablePath() + (exclusive ? " EXCLUSIVE" : ""));
    if (ScanTable(eng, &bytes) != kRecords) state.SkipWithError("record count differs");
  }
  ReportScans(state, bytes);
}
BENCHMARK(BM_ReadNaturalOrder)->ArgName("exclusive")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same scan of a shared table, repeated on one open table: what a
// workstation that keeps the address book open pays for its second and
// later scans (the first scan opens and maps the file, as above).
void BM_ReadNaturalOrderKeptOpen(benchmark::State& state) {
  {
    engine::Engine eng;
    AppendAll(eng, false);
  }
  engine::Engine eng;
  eng.USE(TablePath());
  uint64_t bytes = 0;
  ScanTable(eng, &bytes);
  bytes = 0;
  for (auto _ : state) {
    if (ScanTable(eng, &bytes) != kRecords) state.SkipWithError("record count differs");
  }
  ReportScans(state, bytes);
}
BENCHMARK(BM_ReadNaturalOrderKeptOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same number of bytes as the table and memo file written and read
// sequentially in 1 MiB pieces: what the disk allows.
uint64_t TableBytes() {
  return std::filesystem::file_size(TablePath()) +
         std::filesystem::file_size(engine::CompanionPath(TablePath(), "DBT"));
}

void BM_PlainSequentialWrite(benchmark::State& state) {
  {
    engine::Engine eng;
    AppendAll(eng, false);
  }
  const uint64_t total = TableBytes();
  std::string chunk(1 << 20, 'x');
  std::string path = BenchFolder() + "/plain.bin";
  for (auto _ : state) {
    platform::File f;
    f.Create(path, platform::FileShare::Exclusive);
    for (uint64_t at = 0; at < total; at += chunk.size()) {
      f.WriteAt(at, chunk.data(), std::min<uint64_t>(chunk.size(), total - at));
    }
    f.Flush();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_PlainSequentialWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlainSequentialRead(benchmark::State& state) {
  const uint64_t total = TableBytes();
  std::string chunk(1 << 20, '\0');
  std::string path = BenchFolder() + "/plain.bin";
  if (!platform::FileExists(path) || std::filesystem::file_size(path) < total) {
    std::string fill(total, 'x');
    platform::File f;
    f.Create(path, platform::FileShare::Exclusive);
    f.WriteAt(0, fill.data(), fill.size());
  }
  for (auto _ : state) {
    platform::File f;
    f.Open(path, platform::FileAccess::Read, platform::FileShare::DenyNone);
    uint64_t sum = 0;
    for (uint64_t at = 0; at < total; at += chunk.size()) {
      size_t got = 0;
      f.ReadAt(at, chunk.data(), chunk.size(), &got);
      sum += got;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
