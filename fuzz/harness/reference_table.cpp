/*
 * Builds the reference data once per process by driving the engine itself. It creates a
 * seven-field table with a day-first date format, appends twenty records with varied values and
 * memos, deletes some and builds the production index. It then records the layout offsets and
 * reads the written .dbf, .dbt and .mdx back as bytes. Reference caches the result in a
 * function-local static, and WriteReference copies those bytes out under a given stem for each
 * input.
 */
#include "fuzz/harness/reference_table.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/index/tag_definition.h"
#include "fuzz/harness/fuzz_scratch.h"

namespace fuzz {
namespace {

const char* const kCities[] = {"Tampa", "Dallas", "Paris", "Zurich", "oslo"};

ReferenceTable Build() {
  const std::string stem = ScratchFile("reference");
  ReferenceTable ref;
  {
    engine::Engine eng;
    eng.SetShortDateFormat("dd-MM-yyyy");
    eng.CreateDBF(stem + ".dbf", {{"NAME", 'C', 30, 0},
                                  {"CITY", 'C', 20, 0},
                                  {"ACTIVE", 'L', 1, 0},
                                  {"AMOUNT", 'N', 10, 2},
                                  {"RATE", 'F', 12, 4},
                                  {"BORN", 'D', 8, 0},
                                  {"NOTES", 'M', 10, 0}});
    eng.USE(stem + ".dbf EXCLUSIVE");
    for (int i = 1; i <= 20; ++i) {
      char name[32];
      // Multiplying by 7919 spreads the names: record 2 gets "name 015838" and record 3 gets "name
      // 023757".
      std::snprintf(name, sizeof name, "name %06d", (i * 7919) % 1000003);
      char born[16];
      std::snprintf(born, sizeof born, "%02d-%02d-%04d", 1 + i % 28, 1 + i % 12,
                    1950 + i % 50);
      eng.ClearRecord();
      eng.PutField("NAME", name);
      eng.PutField("CITY", kCities[i % 5]);
      eng.PutField("ACTIVE", i % 2 ? "T" : "F");
      eng.PutField("AMOUNT", std::to_string((i * 37) % 10000 / 4.0));
      eng.PutField("RATE", std::to_string(i / 7.0));
      eng.PutField("BORN", born);
      std::string notes;
      // Every third record gets no memo text of its own, and every fifth gets 60 phrases appended.
      // Record 15 therefore holds only the long appended text.
      if (i % 3 != 0) notes = "memo for record " + std::to_string(i) + ";";
      if (i % 5 == 0) {
        for (int k = 0; k < 60; ++k) notes += " more text to span blocks";
      }
      eng.PutField("NOTES", notes);
      eng.AppendRec();
      // Records 7 and 14 are deleted after they are appended, so the table holds deleted records
      // as well.
      if (i % 7 == 0) eng.DeleteRec();
    }
    engine::MakeIndex(eng.CurrentArea(), stem + ".mdx",
                      engine::ParseIndexList({"UNAME,F,F,UPPER(NAME)", "",
                                              "CITYNAME,F,F,UPPER(CITY+NAME)", "",
                                              "AMOUNT,T,F,AMOUNT", "ACTIVE",
                                              "BORN,F,T,BORN", ""}));
    const engine::WorkArea& area = eng.CurrentArea();
    // The header length is the byte offset at which record 1 starts in the .dbf; the NOTES offset
    // and width come from the last field definition.
    ref.first_record = area.header().header_length;
    ref.record_length = area.header().record_length;
    const engine::FieldDef& notes = area.fields().back();
    ref.notes_offset = static_cast<size_t>(notes.offset);
    ref.notes_width = static_cast<size_t>(notes.width);
  }
  ref.table = ReadFile(stem + ".dbf");
  ref.memo = ReadFile(stem + ".dbt");
  ref.index = ReadFile(stem + ".mdx");
  return ref;
}

}  // namespace

const ReferenceTable& Reference() {
  static const ReferenceTable ref = Build();
  return ref;
}

std::string WriteReference(const std::string& stem, bool with_index) {
  const ReferenceTable& ref = Reference();
  WriteFile(stem + ".dbf", ref.table);
  WriteFile(stem + ".dbt", ref.memo);
  if (with_index) WriteFile(stem + ".mdx", ref.index);
  return stem + ".dbf";
}

}  // namespace fuzz
