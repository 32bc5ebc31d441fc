// Expression evaluation speed: the key of the organizations' first index tag
// and the browser's letter-strip while-condition, compiled once and
// evaluated over 100,000 records. Items per second are evaluations per
// second.
//
// In memory: the records sit in a vector and the resolver points at one of
// them, so only the evaluator is measured. On a table: the same condition
// evaluated while the work area reads every record of a 100,000-record
// table, as a while-scope does.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine.h"
#include "engine/expr/expr_compiler.h"
#include "engine/workarea/expr_condition.h"
#include "engine/expr/expr_field_resolver.h"

namespace {

using engine::CompiledExpr;
using engine::ExprCalendarDate;
using engine::ExprFieldRef;
using engine::ExprType;

// Every in-memory pass evaluates once per record, and the table benchmark walks a table built with
// this same count.
constexpr int kRecords = 100000;
// These are the widths of the two character fields. A record string is their 88 bytes side by
// side, id first, and each id literal below is exactly 38 characters long.
constexpr int kIdWidth = 38;
constexpr int kNameWidth = 50;
// The id literal has the same text as the first entry of the books in MakeRecords, so roughly half
// the records satisfy the left side of the condition.
const char* const kLetterStrip =
    "o_a_id='{6B1A9F3C-0D2E-4F5A-8B7C-1D2E3F4A5B6C}' .AND. UPPER(o_name_1)=\"K\"";

// Records of the organizations' first two fields, as stored.
std::vector<std::string> MakeRecords() {
  // The fixed seed yields the same 100,000 records on every run, so results compare between runs.
  std::mt19937 random(42);
  const char* books[] = {"{6B1A9F3C-0D2E-4F5A-8B7C-1D2E3F4A5B6C}",
                         "{0F1E2D3C-4B5A-4968-8776-655443322110}"};
  std::vector<std::string> records;
  records.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    std::string name;
    // Each name is 13 random lowercase letters, padded with spaces to the full 50-byte width as a
    // stored character field would be.
    name.push_back(static_cast<char>('a' + random() % 26));
    for (int k = 0; k < 12; ++k) name.push_back(static_cast<char>('a' + random() % 26));
    name.resize(kNameWidth, ' ');
    records.push_back(std::string(books[random() % 2]) + name);
  }
  return records;
}

// Serves the two fields straight from the record vector instead of a work area, so the evaluator
// runs without any table reads.
class MemoryResolver : public engine::ExprFieldResolver {
 public:
  explicit MemoryResolver(const std::vector<std::string>& records) : records_(records) {}
  void set_current(std::size_t i) { current_ = i; }

  // Any alias, or any name other than these two, resolves to nothing. The second value of the
  // returned reference is the field index that FieldText switches on.
  std::optional<ExprFieldRef> ResolveField(std::string_view alias, std::string_view name) override {
    if (!alias.empty()) return std::nullopt;
    if (name == "O_A_ID") return ExprFieldRef{0, 0, ExprType::kCharacter, kIdWidth, 0};
    if (name == "O_NAME_1") return ExprFieldRef{0, 1, ExprType::kCharacter, kNameWidth, 0};
    return std::nullopt;
  }
  std::string_view FieldText(const ExprFieldRef& field) override {
    // The views point into the vector held by reference, so the vector must outlive the resolver
    // and every text it hands out.
    const std::string_view record = records_[current_];
    return field.field == 0 ? record.substr(0, kIdWidth) : record.substr(kIdWidth, kNameWidth);
  }
  std::string MemoText(const ExprFieldRef&) override { return {}; }
  // Record numbers are 1-based: index 0 reports record 1.
  std::uint32_t RecNo() override { return static_cast<std::uint32_t>(current_ + 1); }
  bool Deleted() override { return false; }
  std::string FormatDate(const ExprCalendarDate&) override { return "  -  -    "; }
  std::optional<ExprCalendarDate> ParseDate(std::string_view) override { return std::nullopt; }
  // A fixed date keeps the results independent of the clock.
  ExprCalendarDate Today() override { return {2024, 1, 1}; }
  void ReportEvaluationError(int, std::string_view) override {}

 private:
  const std::vector<std::string>& records_;
  std::size_t current_ = 0;
};

void EvaluateInMemory(benchmark::State& state, const char* text) {
  const std::vector<std::string> records = MakeRecords();
  MemoryResolver resolver(records);
  // Compiled once before the timing loop, so the loop measures only evaluation.
  std::unique_ptr<CompiledExpr> expr = engine::AssignExpr(text, resolver);
  for (auto _ : state) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      resolver.set_current(i);
      // Taking the address of the result keeps the compiler from dropping the evaluation.
      benchmark::DoNotOptimize(&expr->Evaluate(resolver));
    }
  }
  // Each iteration evaluates once per record, so items per second are evaluations per second.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}

void BM_IndexKeyInMemory(benchmark::State& state) {
  EvaluateInMemory(state, "UPPER(o_a_id + o_name_1)");
}
BENCHMARK(BM_IndexKeyInMemory)->Unit(benchmark::kMillisecond);

void BM_LetterStripInMemory(benchmark::State& state) { EvaluateInMemory(state, kLetterStrip); }
BENCHMARK(BM_LetterStripInMemory)->Unit(benchmark::kMillisecond);

void BM_CompileLetterStrip(benchmark::State& state) {
  const std::vector<std::string> records = MakeRecords();
  MemoryResolver resolver(records);
  // Compiles on each iteration. The returned pointer is freed at the end of the statement, so the
  // time includes destroying the compiled expression.
  for (auto _ : state) benchmark::DoNotOptimize(engine::AssignExpr(kLetterStrip, resolver));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompileLetterStrip);

// A 100,000-record table in a temporary folder, written once.
class BenchTable {
 public:
  // Builds the table once, in a fresh uniquely named folder made by mkdtemp.
  BenchTable() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velorin-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    path_ = folder_ + "/org.dbf";
    // Flushing is off and the table exclusive only while filling, to make the setup fast; the
    // timing loop only reads.
    engine_.settings().flush_on_write = false;
    engine_.CreateDBF(path_, {{"O_A_ID", 'C', kIdWidth, 0}, {"O_NAME_1", 'C', kNameWidth, 0}});
    engine_.USE(path_ + " EXCLUSIVE");
    for (const std::string& record : MakeRecords()) {
      engine_.ClearRecord();
      engine_.PutField("O_A_ID", record.substr(0, kIdWidth));
      // The rest of the record after the 38-byte id is the 50-byte padded name.
      engine_.PutField("O_NAME_1", record.substr(kIdWidth));
      engine_.AppendRec();
    }
  }
  // Closes the tables before the folder is removed. The error_code overload keeps a failed removal
  // from throwing out of the destructor.
  ~BenchTable() {
    engine_.CloseAll();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  engine::Engine& engine() { return engine_; }

 private:
  std::string folder_;
  std::string path_;
  engine::Engine engine_;
};

void BM_LetterStripOnTable(benchmark::State& state) {
  // Static: the table is built on the first run only, reused by later runs, and torn down at
  // program exit.
  static BenchTable table;
  engine::WorkArea& area = table.engine().CurrentArea();
  // The condition is compiled once against the work area; each Holds call then tests it on the
  // current record.
  engine::ExprCondition condition(area, kLetterStrip);
  std::int64_t matches = 0;
  for (auto _ : state) {
    for (area.GoTop(); !area.Eof(); area.Skip(1)) matches += condition.Holds() ? 1 : 0;
  }
  // Using the match count keeps the scan's evaluations from being dropped.
  benchmark::DoNotOptimize(matches);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LetterStripOnTable)->Unit(benchmark::kMillisecond);

}  // namespace
