// Production-index speed on a 100,000-record organization table with the four
// tags of the organizations (88- and 98-byte keys):
//   BulkBuild      MakeIndex of the four tags over the whole table (what
//                  reindex does);
//   CheckIndex     the full check of the four tags against the table (what
//                  velorin-db check does);
//   Append         100,000 appends into an empty table, the four tags kept
//                  up to date (FlushOnWrite and FlushIndexOnWrite off, as the
//                  test data generator runs), the close included;
//   FindExact      random exact seeks on the first tag (time per seek);
//   WalkTagOrder   a full walk through the table in the first tag's order,
//                  on the table opened exclusively (mode 1) and opened shared
//                  (mode 0: logged in to its semaphore file, so every step
//                  takes and leaves the read bracket; mode 2: the same walk
//                  inside one read bracket held by the caller).
// Each runs once per repetition on files in a scratch folder.

#include <benchmark/benchmark.h>


#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/engine/organization_fields.h"
#include "bench/engine/organization_records.h"
#include "bench/engine/scratch_folder.h"
#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/index_seek.h"
#include "engine/lock/semaphore.h"

namespace {

constexpr int kRecords = kOrganizationCount;


std::vector<std::string> OrganizationTags() {
  return {"INDEX01,F,F,UPPER(o_a_id + o_name_1)", "",
          "INDEX02,F,F,UPPER(o_a_id + o_grid_s)", "",
          "INDEX03,F,F,UPPER(o_a_id + o_grid_pc)", "",
          "INDEX04,F,F,UPPER(o_a_id + o_grid_pl)", ""};
}


void Append(engine::Engine& eng, const Organization& o) {
  eng.ClearRecord();
  eng.PutField("o_id", o.id);
  eng.PutField("o_a_id", o.book);
  eng.PutField("o_name_1", o.name);
  eng.PutField("o_pa_s", o.street);
  eng.PutField("o_pa_pc", o.postcode);
  eng.PutField("o_pa_pl", o.place);
  eng.PutField("o_c", "NL");
  eng.PutField("o_grid_s", o.street);
  eng.PutField("o_grid_pc", o.postcode);
  eng.PutField("o_grid_pl", o.place);
  eng.AppendRec();
}

// A new table, opened exclusively with flushing off.
void CreateTable(engine::Engine& eng, const std::string& path) {
  eng.settings().flush_on_write = false;
  eng.settings().flush_index_on_write = false;
  eng.CreateDBF(path, OrganizationFields());
  eng.USE(path + " EXCLUSIVE");
}

void OpenIndex(engine::Engine& eng) {
  std::vector<std::string> list = OrganizationTags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  engine::OpenIndexWithTable(eng.CurrentArea(), request);
}

// The table with all records and its index, built once for the seeks and
// the walk.
struct FilledTable {
  FilledTable() {
    CreateTable(eng, folder.File("org.dbf"));
    for (const Organization& o : Organizations()) Append(eng, o);
    OpenIndex(eng);
  }
  ScratchFolder folder{"velorin-index-bench"};
  engine::Engine eng;
};

FilledTable& Filled() {
  static FilledTable table;
  return table;
}

// The same table opened shared with its index, as a workstation opens it.
struct SharedTable {
  SharedTable() {
    {
      engine::Engine builder;
      CreateTable(builder, folder.File("org.dbf"));
      for (const Organization& o : Organizations()) Append(builder, o);
      OpenIndex(builder);
    }
    eng.USE(folder.File("org.dbf"));
    OpenIndex(eng);
  }
  ScratchFolder folder{"velorin-index-bench"};
  engine::Engine eng;
};

SharedTable& Shared() {
  static SharedTable table;
  return table;
}

void BM_BulkBuild(benchmark::State& state) {
  ScratchFolder folder{"velorin-index-bench"};
  engine::Engine eng;
  CreateTable(eng, folder.File("org.dbf"));
  for (const Organization& o : Organizations()) Append(eng, o);
  for (auto _ : state) {
    engine::MakeIndex(eng.CurrentArea(), folder.File("org.mdx"),
                      engine::ParseIndexList(OrganizationTags()));
  }
  state.counters["records"] = kRecords;
}

void BM_CheckIndex(benchmark::State& state) {
  ScratchFolder folder{"velorin-index-bench"};
  engine::Engine eng;
  CreateTable(eng, folder.File("org.dbf"));
  for (const Organization& o : Organizations()) Append(eng, o);
  engine::MakeIndex(eng.CurrentArea(), folder.File("org.mdx"),
                    engine::ParseIndexList(OrganizationTags()));
  engine::SetIndexTo(eng.CurrentArea(), folder.File("org.mdx"));
  for (auto _ : state) {
    if (!engine::CheckProductionIndex(eng.CurrentArea()).empty()) {
      state.SkipWithError("the index is not sound");
    }
  }
  state.counters["records"] = kRecords;
}

void BM_AppendWithFourTags(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ScratchFolder folder{"velorin-index-bench"};
    engine::Engine eng;
    CreateTable(eng, folder.File("org.dbf"));
    OpenIndex(eng);
    state.ResumeTiming();
    for (const Organization& o : Organizations()) Append(eng, o);
    eng.USE("");
  }
  state.counters["appends"] = kRecords;
}

void BM_FindExact(benchmark::State& state) {
  FilledTable& t = Filled();
  engine::SetOrderToTag(t.eng.CurrentArea(), "INDEX01");
  std::mt19937 rng(7);
  const auto& list = Organizations();
  std::vector<std::string> keys;
  for (int i = 0; i < kRecords; ++i) {
    const Organization& o = list[rng() % list.size()];
    std::string key = o.book + o.name;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    keys.push_back(key);
  }
  std::size_t found = 0;
  for (auto _ : state) {
    for (const std::string& key : keys) found += engine::FindExact(t.eng.CurrentArea(), key);
  }
  if (found != keys.size() * static_cast<std::size_t>(state.iterations())) {
    state.SkipWithError("a seek missed");
  }
  state.counters["per_seek"] = benchmark::Counter(
      static_cast<double>(keys.size()), benchmark::Counter::kIsIterationInvariantRate |
                                            benchmark::Counter::kInvert);
}

// Argument: the mode above.
void BM_WalkTagOrder(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  engine::Engine& eng = mode == 1 ? Filled().eng : Shared().eng;
  engine::SetOrderToTag(eng.CurrentArea(), "INDEX01");
  std::uint32_t seen = 0;
  for (auto _ : state) {
    std::optional<engine::ReadBracket> whole_walk;
    if (mode == 2) whole_walk.emplace(eng.CurrentArea());
    seen = 0;
    for (eng.GoTop(); !eng.dEOF(); eng.SKIP()) ++seen;
  }
  if (seen != kRecords) state.SkipWithError("the walk missed records");
  state.counters["records"] = seen;
}

BENCHMARK(BM_BulkBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CheckIndex)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_AppendWithFourTags)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_FindExact)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WalkTagOrder)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
