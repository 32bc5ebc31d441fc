// Randomly damaged tables and memo files: opening and reading them gives
// engine errors or values, never a crash or a read outside a buffer (the
// sanitizer build checks that).

#include <random>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

// Opens the table and reads every record and memo; returns how far it got.
int ReadEverything(const std::string& path) {
  engine::Engine eng;
  int steps = 0;
  try {
    // The table is opened exclusively. Any engine error ends the whole read, and the steps counted
    // so far are returned.
    eng.USE(path + " EXCLUSIVE");
    engine::WorkArea& area = eng.CurrentArea();
    // At most 50 records are visited, so a damaged record count in the header cannot make the loop
    // run for a long time.
    uint32_t count = std::min<uint32_t>(eng.RecCount(), 50);
    for (uint32_t r = 1; r <= count; ++r) {
      // The inner try lets one unreadable record fail without stopping the records after it.
      try {
        eng.GO(r);
        for (int n = 1; n <= eng.FieldCount(); ++n) {
          // Only memo fields are read, because reading them is what goes into the memo file.
          if (area.fields()[n - 1].type == 'M') eng.GetField(n);
        }
        ++steps;
      } catch (const engine::EngineError&) {
      }
    }
    eng.GoTop();
    // The 200-step cap also limits the skipping walk if the end is never reached.
    while (!eng.dEOF() && steps < 200) {
      eng.SKIP();
      ++steps;
    }
  } catch (const engine::EngineError&) {
  }
  return steps;
}

TEST(DamagedFiles, RandomDamageNeverCrashes) {
  ScratchDir dir;
  std::string path;
  {
    engine::Engine eng;
    path = eng.CreateDBF(dir.File("f.dbf"), {{"name", 'C', 20, 0}, {"qty", 'N', 6, 2},
                                             {"born", 'D', 8, 0}, {"ok", 'L', 1, 0},
                                             {"notes", 'M', 10, 0}});
    eng.USE(path + " EXCLUSIVE");
    for (int i = 0; i < 12; ++i) {
      eng.ClearRecord();
      eng.PutField("name", "record " + std::to_string(i));
      eng.PutField("qty", std::to_string(i * 1.5));
      // The note lengths grow by 97 bytes per record, up to 1,067, so later notes take several
      // memo blocks.
      eng.PutField("notes", std::string(static_cast<size_t>(i * 97), 'a' + i % 26));
      eng.AppendRec();
    }
  }
  const auto table = ReadBytes(path);
  const auto memo = ReadBytes(dir.File("f.dbt"));
  // The fixed seed makes every run apply the same damage, so a failure can be repeated.
  std::mt19937 random(20261213);
  for (int round = 0; round < 400; ++round) {
    // Each round damages fresh copies of the intact files, so the damage does not pile up across
    // rounds.
    auto t = table;
    auto m = memo;
    int damages = 1 + static_cast<int>(random() % 6);
    for (int d = 0; d < damages; ++d) {
      bool header = random() % 2 == 0;
      auto& target = (random() % 3 == 0) ? m : t;
      // Half of the damaged bytes fall in the first 200 bytes, where the headers and field
      // descriptors are, and about a third of them hit the memo file.
      size_t limit = header ? std::min<size_t>(target.size(), 200) : target.size();
      size_t at = random() % limit;
      target[at] = static_cast<uint8_t>(random());
    }
    // One round in eight also cuts each file short at a random length.
    if (random() % 8 == 0) t.resize(random() % t.size());
    if (random() % 8 == 0) m.resize(random() % m.size());
    WriteBytes(path, t);
    WriteBytes(dir.File("f.dbt"), m);
    ReadEverything(path);
  }
  // The test passes if the rounds end without a crash; the sanitizer build reports any read
  // outside a buffer.
  SUCCEED();
}

}  // namespace
