// SQLite as the reference for bulk loads: the same records and the same work
// as the engine's append benchmarks, each named as the benchmark it mirrors
// with "Sqlite" after "BM_":
//   BM_SqliteAppendRecords       the 100,000 organizations of
//                                BM_AppendRecords (a table of the 30
//                                organization columns, remarks on every
//                                fourth record), from creating the table to
//                                closing the database;
//   BM_SqliteAppendWithFourTags  the 100,000 organizations of
//                                BM_AppendWithFourTags into an empty table
//                                with the four indexes of its tags, the close
//                                included.
// Both in one transaction with SQLite's fastest settings: WAL, synchronous
// off, a 256 MiB page cache. Files go to a scratch folder in the temporary
// folder.

#include <benchmark/benchmark.h>
#include <sqlite3.h>


#include <stdexcept>
#include <string>

#include "bench/engine/organization_fields.h"
#include "bench/engine/organization_records.h"
#include "bench/engine/scratch_folder.h"

namespace {


class Database {
 public:
  explicit Database(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) Fail("open");
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=OFF");
    Exec("PRAGMA cache_size=-262144");
  }
  ~Database() { Close(); }
  void Close() {
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
  }
  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "?";
      sqlite3_free(message);
      Fail(sql + ": " + text);
    }
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      Fail(sql);
    }
    return statement;
  }
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("SQLite: " + what + ": " + (db_ ? sqlite3_errmsg(db_) : ""));
  }

 private:
  sqlite3* db_ = nullptr;
};

void Bind(sqlite3_stmt* statement, int column, const std::string& text) {
  sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

void Step(Database& db, sqlite3_stmt* statement) {
  if (sqlite3_step(statement) != SQLITE_DONE) db.Fail("insert");
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

std::string OrganizationTable() {
  std::string sql = "CREATE TABLE organization (";
  for (size_t i = 0; i < OrganizationFields().size(); ++i) {
    if (i) sql += ", ";
    sql += OrganizationFields()[i].name + " TEXT";
  }
  return sql + ")";
}

std::string InsertStatement(int columns, const std::string& names) {
  std::string sql = "INSERT INTO organization" + names + " VALUES (";
  for (int i = 1; i <= columns; ++i) sql += i == 1 ? "?" : ", ?";
  return sql + ")";
}

void BM_SqliteAppendRecords(benchmark::State& state) {
  const int columns = static_cast<int>(OrganizationFields().size());
  ScratchFolder folder{"velorin-sqlite-bench"};
  int round = 0;
  for (auto _ : state) {
    Database db(folder.File("organizations" + std::to_string(++round) + ".db"));
    db.Exec(OrganizationTable());
    db.Exec("BEGIN");
    sqlite3_stmt* insert = db.Prepare(InsertStatement(columns, ""));
    for (uint32_t i = 0; i < static_cast<uint32_t>(kOrganizationCount); ++i) {
      for (const auto& [field, text] : PlainOrganization(i)) Bind(insert, field, text);
      Step(db, insert);
    }
    sqlite3_finalize(insert);
    db.Exec("COMMIT");
    db.Close();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kOrganizationCount);
}
BENCHMARK(BM_SqliteAppendRecords)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SqliteAppendWithFourTags(benchmark::State& state) {
  ScratchFolder folder{"velorin-sqlite-bench"};
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Database db(folder.File("organizations" + std::to_string(++round) + ".db"));
    db.Exec(OrganizationTable());
    db.Exec("CREATE INDEX index01 ON organization (UPPER(o_a_id || o_name_1))");
    db.Exec("CREATE INDEX index02 ON organization (UPPER(o_a_id || o_grid_s))");
    db.Exec("CREATE INDEX index03 ON organization (UPPER(o_a_id || o_grid_pc))");
    db.Exec("CREATE INDEX index04 ON organization (UPPER(o_a_id || o_grid_pl))");
    sqlite3_stmt* insert = db.Prepare(InsertStatement(
        10, " (o_id, o_a_id, o_name_1, o_pa_s, o_pa_pc, o_pa_pl, o_c, o_grid_s, o_grid_pc, "
            "o_grid_pl)"));
    state.ResumeTiming();
    db.Exec("BEGIN");
    for (const Organization& o : Organizations()) {
      const std::string* values[] = {&o.id,     &o.book,   &o.name,     &o.street, &o.postcode,
                                     &o.place,  nullptr,   &o.street,   &o.postcode, &o.place};
      static const std::string kCountry = "NL";
      for (int i = 0; i < 10; ++i) Bind(insert, i + 1, values[i] ? *values[i] : kCountry);
      Step(db, insert);
    }
    sqlite3_finalize(insert);
    db.Exec("COMMIT");
    db.Close();
  }
  state.counters["appends"] = kOrganizationCount;
}
BENCHMARK(BM_SqliteAppendWithFourTags)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3);

}  // namespace
