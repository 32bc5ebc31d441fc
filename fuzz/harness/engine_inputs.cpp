/*
 * Fuzz targets that feed input to the engine as a table file, a memo file, an index file, an
 * expression, a WHILE scope, or a semaphore file followed by a step script. File targets write the
 * input into scratch files next to reference data and open them in a fresh Engine. The expression
 * and scope targets share one engine, opened once through Shared(). Engine calls run inside Try,
 * so an EngineError ends only its own step and the walk continues with the next.
 */
#include "fuzz/harness/engine_inputs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/expr/expr_compiler.h"
#include "engine/workarea/work_area_resolver.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/index_repair.h"
#include "engine/index/index_seek.h"
#include "engine/index/production_index.h"
#include "engine/lock/semaphore.h"
#include "engine/lock/semaphore_session.h"
#include "engine/workarea/while_scope.h"
#include "fuzz/harness/fuzz_scratch.h"
#include "fuzz/harness/reference_table.h"

namespace fuzz {
namespace {

using engine::EngineError;

// Runs `step`; an engine error ends only that step.
template <class Step>
void Try(Step&& step) {
  // Only EngineError is caught; any other exception leaves the target.
  try {
    step();
  } catch (const EngineError&) {
  }
}

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every record (up to 64) with every field decoded, then skips from the top
// and from the bottom.
void WalkTable(engine::Engine& eng) {
  const uint32_t count = std::min<uint32_t>(eng.RecCount(), 64);
  // Records 1 through count+1 are visited, so moving one past the last record is tried as well.
  for (uint32_t r = 1; r <= count + 1; ++r) {
    Try([&] {
      eng.GO(r);
      eng.Deleted();
      for (int n = 1; n <= eng.FieldCount(); ++n) eng.GetField(n);
    });
  }
  Try([&] {
    eng.GoTop();
    // Each walk stops after at most 80 skips, so it ends even when EOF or BOF is never reported.
    for (int i = 0; i < 80 && !eng.dEOF(); ++i) eng.SKIP();
  });
  Try([&] {
    eng.GoBottom();
    for (int i = 0; i < 80 && !eng.dBOF(); ++i) eng.SKIP(-1);
  });
}

// Walks the current order both ways, at most `limit` steps each.
void WalkOrder(engine::WorkArea& area, int limit) {
  Try([&] {
    area.GoTop();
    for (int i = 0; i < limit && !area.Eof(); ++i) area.Skip(1);
  });
  Try([&] {
    area.GoBottom();
    for (int i = 0; i < limit && !area.Bof(); ++i) area.Skip(-1);
  });
}

const char* const kSeekTexts[] = {"", "NAME", "NAME 0", "PARIS", "zz", "\xFF\xFF"};

void SeekAll(engine::WorkArea& area) {
  // Each text is tried with Find, FindExact and FindNear, each call in its own Try.
  for (const char* text : kSeekTexts) {
    Try([&] { engine::Find(area, text); });
    Try([&] { engine::FindExact(area, text); });
    Try([&] { engine::FindNear(area, text); });
  }
}

void PutNotesBlock(std::string& table, uint32_t record, uint32_t block) {
  const ReferenceTable& ref = Reference();
  std::string digits = std::to_string(block);
  // A number wider than the notes field leaves the table unchanged.
  if (digits.size() > ref.notes_width) return;
  // Right-aligned in spaces: with width 10, block 7 gives nine spaces and then "7".
  digits.insert(0, ref.notes_width - digits.size(), ' ');
  const size_t at = ref.first_record + (record - 1) * ref.record_length + ref.notes_offset;
  // A record beyond the end of the table text is left unchanged.
  if (at + digits.size() <= table.size()) table.replace(at, digits.size(), digits);
}

uint32_t U32(const uint8_t* p) {
  // Little-endian: bytes 01 00 00 00 give 1. The cast on p[3] keeps the shift by 24 out of signed
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads the memo of every record through a blob stream, seeking about.
void StreamMemos(engine::Engine& eng, int field) {
  // Up to 24 records. Each is read from the start, then from 3 octets before the end, then 10
  // octets from offset 513.
  const uint32_t count = std::min<uint32_t>(eng.RecCount(), 24);
  for (uint32_t r = 1; r <= count; ++r) {
    Try([&] {
      eng.GO(r);
      const int d = eng.CreateBlobDescriptor(field, engine::BlobMode::Read);
      std::array<char, 700> buffer;
      // The inner Try lets DestroyBlobDescriptor run even when a read or seek throws.
      Try([&] {
        eng.ReadBlobStream(d, buffer.data(), buffer.size());
        eng.SeekBlobStream(d, -3, engine::SeekOrigin::End);
        eng.ReadBlobStream(d, buffer.data(), buffer.size());
        eng.SeekBlobStream(d, 513, engine::SeekOrigin::Begin);
        eng.ReadBlobStream(d, buffer.data(), 10);
      });
      eng.DestroyBlobDescriptor(d);
    });
  }
}

// An engine with the reference table open in area 1 (PEOPLE, with its
// index) and again in area 2 (OTHER), for the expression targets; made once,
// since expressions and scopes change no file.
class OpenReference {
 public:
  OpenReference() {
    const std::string path = WriteReference(ScratchFile("people"), true);
    WriteReference(ScratchFile("other"), false);
    eng_.SetShortDateFormat("dd-MM-yyyy");
    // Area 2 is opened first, so area 1 is current again when its index is set.
    eng_.Select(2);
    eng_.USE(ScratchFile("other.dbf") + " EXCLUSIVE ALIAS OTHER");
    eng_.Select(1);
    eng_.USE(path + " EXCLUSIVE ALIAS PEOPLE");
    engine::SetIndexTo(eng_.CurrentArea(), ScratchFile("people.mdx"));
  }
  engine::Engine& engine() { return eng_; }
  engine::WorkArea& area() { return eng_.Area(1); }

 private:
  engine::Engine eng_;
};

OpenReference& Shared() {
  // Built on the first call and reused by every later expression and scope run.
  static OpenReference open;
  return open;
}

}  // namespace

void RunTableFile(const uint8_t* data, size_t size) {
  const std::string stem = ScratchFile("table");
  WriteFile(stem + ".dbf", Text(data, size));
  WriteFile(stem + ".dbt", Reference().memo);
  engine::Engine eng;
  Try([&] {
    eng.USE(stem + ".dbf EXCLUSIVE");
    WalkTable(eng);
  });
}

void RunMemoFile(const uint8_t* data, size_t size) {
  // Eight bytes are needed for the two block numbers; the bytes after them become the memo file.
  if (size < 8) return;
  const std::string stem = ScratchFile("memo");
  std::string table = Reference().table;
  // The top bits of the second number pick the memo layout by the table's
  // version: dBASE IV, dBASE III (0x83) or FoxPro (0xF5).
  const uint32_t second = U32(data + 4);
  const char versions[] = {'\x8B', '\x83', '\xF5', '\x8B'};
  // second >> 30 is 0 to 3 and picks one of four entries; the low 30 bits are record 2's block.
  // For 0xC0000005 this gives entry 3 and block 5.
  table[0] = versions[second >> 30];
  PutNotesBlock(table, 1, U32(data));
  PutNotesBlock(table, 2, second & 0x3FFFFFFF);
  WriteFile(stem + ".dbf", table);
  WriteFile(stem + ".dbt", Text(data + 8, size - 8));
  engine::Engine eng;
  Try([&] {
    eng.USE(stem + ".dbf EXCLUSIVE");
    WalkTable(eng);
    // The last field number is passed as the memo field.
    StreamMemos(eng, eng.FieldCount());
  });
}

void RunIndexFile(const uint8_t* data, size_t size) {
  const std::string stem = ScratchFile("index");
  // Only the index file comes from the input; the table is the reference table.
  WriteReference(stem, false);
  WriteFile(stem + ".mdx", Text(data, size));
  engine::Engine eng;
  Try([&] {
    eng.USE(stem + ".dbf EXCLUSIVE");
    engine::WorkArea& area = eng.CurrentArea();
    engine::SetIndexTo(area, stem + ".mdx");
    engine::CheckProductionIndex(area);
    engine::ProductionIndex* index = engine::ProductionIndex::Of(area);
    if (index == nullptr) return;
    // Orders are numbered from 1, and each runs in its own Try, so a broken tag does not stop the
    // rest.
    for (int order = 1; order <= index->tag_count(); ++order) {
      Try([&] {
        index->SelectOrder(order);
        WalkOrder(area, 60);
        SeekAll(area);
      });
    }
    // Writing into the damaged index: an append's inserts (which take nodes
    // off the file's free chain), then the repair that replaces every tag
    // that does not match the table and frees what no tag reaches.
    Try([&] {
      eng.ClearRecord();
      eng.AppendRec();
    });
    Try([&] { engine::RepairProductionIndex(area); });
  });
}

void RunExpression(const uint8_t* data, size_t size) {
  engine::WorkArea& area = Shared().area();
  engine::WorkAreaResolver resolver(area);
  engine::ExprCompileOutcome outcome = engine::CompileExpr(Text(data, size), resolver);
  // A failed compile leaves `expr` null and ends the run.
  if (!outcome.expr) return;
  for (uint32_t r = 1; r <= 21; ++r) {
    Try([&] {
      area.Go(r);
      outcome.expr->Evaluate(resolver);
    });
  }
}

void RunWhileScope(const uint8_t* data, size_t size) {
  if (size < 1) return;
  engine::WorkArea& area = Shared().area();
  engine::ProductionIndex* index = engine::ProductionIndex::Of(area);
  Try([&] {
    // The first byte drives setup. Its high bit sets IgnoreDel, and its low 7 bits modulo
    // tag_count+1 pick an order, 0 included. Its high nibble gives a start record from 1 to 16:
    // 0x93 gives IgnoreDel on, 19 modulo tags+1, and record 10. The remaining bytes are the WHILE
    // condition.
    area.SetIgnoreDel((data[0] & 0x80) != 0);
    if (index != nullptr) index->SelectOrder((data[0] & 0x7F) % (index->tag_count() + 1));
    area.Go(1 + (data[0] >> 4) % 22);
    engine::SetWhileTo(area, Text(data + 1, size - 1));
    engine::GetFilteredCount(area);
    WalkOrder(area, 30);
    area.Skip(-3);
    area.Skip(5);
    SeekAll(area);
  });
  // Run in its own Try so the shared area's scope is cleared for the next run even when the block
  // above threw.
  Try([&] { engine::SetWhileTo(area, ""); });
}

void RunSemaphoreFile(const uint8_t* data, size_t size) {
  if (size < 1) return;
  // The first byte modulo 16 gives the semaphore file length, capped by the bytes left; up to 64
  // following bytes are steps. For size 10 and data[0] 35 the length is 3 and the steps are bytes
  // 4 to 9.
  const size_t length = std::min<size_t>(data[0] % 16, size - 1);
  const std::string stem = ScratchFile("shared");
  const std::string path = WriteReference(stem, true);
  WriteFile(stem + ".@S@", Text(data + 1, length));
  engine::SemaphoreTiming timing;
  // Two lock attempts with no pauses and a 2 ms writer timeout keep each run short.
  timing.lock_attempts = 2;
  timing.lock_pause_ms = 0;
  timing.writer_pause_ms = 0;
  timing.writer_timeout_ms = 2;
  timing.login_read_delay_ms = 0;
  engine::Engine eng;
  Try([&] {
    eng.USE(path);
    engine::WorkArea& area = eng.CurrentArea();
    engine::SemaphoreOf(area).set_timing(timing);
    engine::SetIndexTo(area, stem + ".mdx");
    engine::LoginTable(area);
    for (size_t i = 1 + length; i < size && i < 1 + length + 64; ++i) {
      const uint8_t step = data[i];
      Try([&] {
        switch (step % 10) {
          // step / 10 % 6 picks one of six action values. In the other cases step & 0x10 chooses a
          // flag or a direction, and case 8 goes to a record from 1 to 20.
          case 0: engine::HandleSemafore(area, static_cast<engine::SemaphoreAction>(step / 10 % 6)); break;
          case 1: engine::SetReadSemaphoreProc(area, step & 0x10); break;
          case 2: engine::SetLockSemaphoreProc(area, step & 0x10); break;
          case 3: engine::IndexChangedElsewhere(area); break;
          case 4: engine::MarkIndexChangesSeen(area); break;
          case 5: engine::IsTableOpenElsewhere(area); break;
          case 6: WalkOrder(area, 5); break;
          case 7: engine::Find(area, "NAME"); break;
          case 8: area.Go(1 + step / 10 % 20); break;
          default: area.Skip(step & 0x10 ? -1 : 1); break;
        }
      });
    }
  });
  // Runs even when the setup above threw.
  Try([&] { eng.USE(""); });
}

}  // namespace fuzz
