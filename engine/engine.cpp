/*
 * Engine keeps kAreaCount work areas, numbered from 1 and stored at index number minus 1, and a
 * 1-based current_ that each current-area operation resolves through Used. Used throws error 215
 * naming the operation when that area is closed. Public operations run their body inside Run,
 * while helpers such as OpenInCurrentArea, FieldNumberByName and WriteGatheredAppends do not, so a
 * Run body can call them. USE parses its command text and hands path and options to
 * OpenInCurrentArea, which OpenTable also uses. The constructor hooks ErrorState so that recording
 * an error first writes every area's gathered appends.
 */
#include "engine/engine.h"

#include <cctype>

#include "base/ascii.h"
#include "engine/dbf/create_dbf.h"
#include "engine/dbf/table_path.h"
#include "engine/lock/semaphore.h"

namespace engine {
namespace {

// Strips whitespace at both ends; the cast to unsigned char keeps std::isspace defined for bytes
// above 127.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Takes a trailing " KEYWORD" (case ignored) off `text`.
bool TakeSuffix(std::string_view* text, std::string_view keyword) {
  // Matching is done on an upper-case copy, so `keyword` must be given in capitals; the index
  // found in the copy is applied to `text`, which relies on the copy having the same length.
  std::string upper = ascii::ToUpper(*text);
  // At least one character must come before the keyword, so a text that is only "EXCLUSIVE" is
  // left whole and later taken as a path.
  if (upper.size() <= keyword.size()) return false;
  size_t at = upper.size() - keyword.size();
  // The keyword must follow whitespace: "x.dbf exclusive" gives at = 6 with a blank at 5 and
  // leaves "x.dbf", while "myexclusive" is not matched.
  if (upper.compare(at, keyword.size(), keyword) != 0 ||
      !std::isspace(static_cast<unsigned char>(upper[at - 1]))) {
    return false;
  }
  *text = Trim(text->substr(0, at));
  return true;
}

constexpr size_t kMaxAlias = 64;
// This is the longest accepted table path, counted after the default extension is added; longer
// paths are error 220, while longer aliases are cut to kMaxAlias.
constexpr size_t kMaxPath = 255;

}  // namespace

Engine::Engine()
    : date_picture_(DatePicture::FromShortDateFormat(platform::ShortDateFormat(),
                                                     platform::Today().year)) {
  for (int i = 0; i < kAreaCount; ++i) {
    areas_[static_cast<size_t>(i)] = std::make_unique<WorkArea>(*this, i + 1);
  }
  // ErrorState::Record runs this hook after storing an error. It writes pending appends first, and
  // it returns a failure rather than throwing it, so Record can store that failure in place of the
  // original error.
  errors_.before_record = [this]() -> std::optional<EngineError> {
    try {
      WriteGatheredAppends();
    } catch (const EngineError& error) {
      return error;
    }
    return std::nullopt;
  };
}

void Engine::SetFlushOnWrite(bool on) {
  settings_.flush_on_write = on;
  // The flag is set before the flush, and the flush runs inside Run, so its failure is handled
  // like any operation's.
  if (on) Run([&] { WriteGatheredAppends(); });
}

void Engine::WriteGatheredAppends() {
  std::optional<EngineError> first;
  // This runs without Run, both from the before_record hook during ErrorState::Record and inside
  // SetFlushOnWrite's Run.
  for (auto& area : areas_) {
    if (!area->IsOpen() || !area->has_gathered_appends()) continue;
    try {
      area->WriteGatheredAppends();
    } catch (const EngineError& error) {
      if (!first) first = error;
    }
  }
  if (first) throw *first;
}

Engine::~Engine() { CloseAll(); }

void Engine::SetShortDateFormat(std::string_view format) {
  date_picture_ = DatePicture::FromShortDateFormat(format, platform::Today().year);
}

platform::LocalDate Engine::Today() const { return platform::Today(); }

void Engine::Select(int n) {
  Run([&] {
    // 0 is allowed here as the request for a free area; anything below 0 or above kAreaCount is
    // error 220.
    if (n < 0 || n > kAreaCount) {
      ThrowEngineError(ErrorNumber::InvalidParameter,
                       "Invalid workarea selected = [Select(" + std::to_string(n) + ")]");
    }
    // Takes the lowest-numbered closed area: with areas 1 and 2 open, Select(0) makes 3 current.
    // The return leaves only the lambda.
    if (n == 0) {
      for (int i = 1; i <= kAreaCount; ++i) {
        if (!Area(i).IsOpen()) {
          current_ = i;
          return;
        }
      }
      ThrowEngineError(ErrorNumber::InvalidParameter, "No free workarea available [Select(0)]");
    }
    current_ = n;
  });
}

WorkArea* Engine::FindArea(std::string_view alias) {
  // The wanted alias is trimmed and upper-cased. Closed areas are skipped even if their alias
  // still matches, and the lowest-numbered match wins.
  std::string wanted = ascii::ToUpper(Trim(alias));
  for (auto& area : areas_) {
    if (area->IsOpen() && ascii::ToUpper(area->alias()) == wanted) return area.get();
  }
  return nullptr;
}

WorkArea& Engine::Used(const char* operation) {
  WorkArea& area = CurrentArea();
  if (!area.IsOpen()) {
    ThrowEngineError(ErrorNumber::NoDatabaseInUse, "No database in use [" +
                                                       std::string(operation) + "]  WorkArea = " +
                                                       std::to_string(current_));
  }
  return area;
}

void Engine::USE(std::string_view text_in, bool read_only) {
  Run([&] {
    std::string_view text = Trim(text_in);
    if (text.empty()) {
      CurrentArea().Close();
      return;
    }
    // EXCLUSIVE is taken off the end before ALIAS is looked for, and again once the alias is cut
    // off. So both "t EXCLUSIVE ALIAS a" and "t ALIAS a EXCLUSIVE" set it.
    bool exclusive = TakeSuffix(&text, "EXCLUSIVE");
    std::string alias;
    std::string upper = ascii::ToUpper(text);
    // The last " ALIAS " wins and everything after it is the alias; 7 is that word's length with
    // its blanks. Plain spaces are needed here, unlike TakeSuffix, which takes any whitespace.
    // Example: "orders exclusive alias o" gives alias "o", then text "orders" with exclusive set.
    size_t at = upper.rfind(" ALIAS ");
    if (at != std::string::npos) {
      alias = Trim(text.substr(at + 7));
      text = Trim(text.substr(0, at));
      if (!exclusive) exclusive = TakeSuffix(&text, "EXCLUSIVE");
      if (alias.empty()) ThrowEngineError(ErrorNumber::InvalidParameter, "Missing alias [USE]");
    }
    OpenOptions options;
    options.exclusive = exclusive;
    options.alias = std::move(alias);
    options.read_only = read_only;
    OpenInCurrentArea(std::string(text), std::move(options));
  });
}

void Engine::OpenTable(const std::string& path, const OpenOptions& options) {
  Run([&] { OpenInCurrentArea(path, options); });
}

void Engine::OpenInCurrentArea(const std::string& path_in, OpenOptions options) {
  WorkArea& area = CurrentArea();
  // The default extension is added before the length check, so the limit covers the name as
  // opened.
  std::string path = TablePathWithExtension(path_in);
  if (path.size() > kMaxPath) {
    ThrowEngineError(ErrorNumber::InvalidParameter, "Path too long: " + path + " [USE]");
  }
  std::string alias = ascii::ToUpper(Trim(options.alias));
  if (alias.size() > kMaxAlias) alias.resize(kMaxAlias);
  // When no alias is given, the upper-cased base name becomes the alias, so opening "orders" gives
  // ORDERS.
  if (alias.empty()) alias = ascii::ToUpper(TableBaseName(path));
  // The current area is skipped, so a table can be reopened there under its own alias. A clash
  // with any other open area is error 220.
  for (auto& other : areas_) {
    if (other.get() != &area && other->IsOpen() && ascii::ToUpper(other->alias()) == alias) {
      ThrowEngineError(ErrorNumber::InvalidParameter, "Alias " + alias + " is already in use [USE]");
    }
  }
  // Closing comes only after every check has passed, so a refused path or alias leaves the table
  // already open in this area untouched.
  area.Close();
  options.alias = std::move(alias);
  area.Open(path, options);
}

void Engine::CloseAll() {
  for (auto& area : areas_) {
    try {
      // Each area is closed even when an earlier one failed. The failure goes to errors_, which
      // runs the before_record hook, instead of propagating.
      area->Close();
    } catch (const EngineError& error) {
      errors_.Record(error);
    }
  }
}

std::string Engine::CreateDBF(const std::string& path, const std::vector<FieldRequest>& fields) {
  return Run([&] {
    // A table that USE would refuse to open is not made at all.
    const std::string table = HasExtension(path) ? path : path + ".DBF";
    if (table.size() > kMaxPath) {
      ThrowEngineError(ErrorNumber::InvalidParameter,
                       "Path too long (at most " + std::to_string(kMaxPath) +
                           " characters): " + table + " [CreateDBF]");
    }
    return CreateDbfFile(path, fields, Today());
  });
}

// Each operation below resolves the current area through Used inside Run, so on a closed area it
// fails with 215 naming itself before the WorkArea member is reached.
void Engine::GetDbfRecord(uint32_t recno) { Run([&] { Used("GetDbfRecord").GetDbfRecord(recno); }); }
void Engine::PutDbfRecord(uint32_t recno) { Run([&] { Used("PutDbfRecord").PutDbfRecord(recno); }); }
void Engine::AppendRec() { Run([&] { Used("AppendRec").AppendRec(); }); }
void Engine::ReplaceRec() { Run([&] { Used("ReplaceRec").ReplaceRec(); }); }
void Engine::ClearRecord() { Run([&] { Used("ClearRecord").ClearRecord(); }); }
void Engine::DeleteRec() { Run([&] { Used("DeleteRec").DeleteRec(); }); }
void Engine::RecallRec() { Run([&] { Used("RecallRec").RecallRec(); }); }
uint32_t Engine::RecCount() { return Run([&] { return Used("RecCount").RecCount(); }); }
uint32_t Engine::RecNo() { return Run([&] { return Used("RecNo").RecNo(); }); }
void Engine::GoTop() { Run([&] { Used("GoTop").GoTop(); }); }
void Engine::GoBottom() { Run([&] { Used("GoBottom").GoBottom(); }); }
void Engine::GO(uint32_t recno) { Run([&] { Used("GO").Go(recno); }); }
void Engine::SKIP(int64_t count) { Run([&] { Used("SKIP").Skip(count); }); }
bool Engine::dEOF() { return Run([&] { return Used("dEOF").Eof(); }); }
bool Engine::dBOF() { return Run([&] { return Used("dBOF").Bof(); }); }
bool Engine::Deleted() { return Run([&] { return Used("Deleted").Deleted(); }); }
int Engine::FieldCount() { return Run([&] { return Used("FieldCount").FieldCount(); }); }
char Engine::FieldType(int n) {
  return Run([&] { return Used("FieldType").Field(n, "FieldType").type; });
}
int Engine::FieldLen(int n) {
  return Run([&] { return Used("FieldLen").Field(n, "FieldLen").width; });
}
int Engine::FieldDec(int n) {
  return Run([&] { return Used("FieldDec").Field(n, "FieldDec").decimals; });
}
std::string Engine::Field(int n) {
  return Run([&] { return Used("Field").Field(n, "Field").name; });
}
int Engine::FieldNo(std::string_view name) {
  return Run([&] { return Used("FieldNo").FieldNo(name); });
}
void Engine::SetIgnoreDel(bool on) { Run([&] { Used("SetIgnoreDel").SetIgnoreDel(on); }); }

int Engine::FieldNumberByName(WorkArea& area, std::string_view name, const char* operation) {
  int n = area.FieldNo(name);
  // WorkArea::FieldNo answers 0 for an unknown name; this turns that into error 220 naming the
  // trimmed field name, the table path and the operation.
  if (n == 0) {
    ThrowEngineError(ErrorNumber::InvalidParameter,
                     "Field \"" + std::string(Trim(name)) + "\" not in \"" + area.path() +
                         "\" [" + operation + "]");
  }
  return n;
}

std::string Engine::GetField(int n) {
  return Run([&]() -> std::string {
    WorkArea& area = Used("GetField");
    const FieldDef& f = area.Field(n, "GetField");
    // Dates return their stored text, logicals "T" or "F", memos the memo's contents, and every
    // other type the field's bytes as stored.
    switch (f.type) {
      case 'D': return area.value(n).text;
      case 'L': return std::string(area.value(n).logical ? "T" : "F");
      case 'M': return area.MemoText(n);
      default: return area.FieldBytes(n);
    }
  });
}

std::string Engine::GetField(std::string_view name) {
  // The name is resolved in its own Run, then GetField(n) runs a second one; a missing field is
  // reported under GetField.
  int n = Run([&] { return FieldNumberByName(Used("GetField"), name, "GetField"); });
  return GetField(n);
}

void Engine::PutField(int n, std::string_view text) {
  Run([&] { Used("PutField").PutText(n, text); });
}

void Engine::PutField(std::string_view name, std::string_view text) {
  Run([&] {
    WorkArea& area = Used("PutField");
    area.PutText(FieldNumberByName(area, name, "PutField"), text);
  });
}

std::string Engine::GetMemo(int field) { return Run([&] { return Used("GetMemo").MemoText(field); }); }
uint32_t Engine::AddMemo(std::string_view text) {
  return Run([&] { return Used("AddMemo").AddMemo(text); });
}
std::string Engine::ReadMemo(uint32_t block) {
  return Run([&] { return Used("ReadMemo").ReadMemo(block); });
}
uint32_t Engine::RewriteMemoLines(uint32_t block, const std::vector<std::string>& lines) {
  // Errors from this call name the operation RewriteMemo.
  return Run([&] { return Used("RewriteMemo").RewriteMemoLines(block, lines); });
}
int Engine::CreateBlobDescriptor(int field, BlobMode mode) {
  return Run([&] { return Used("CreateBlobDescriptor").CreateBlobDescriptor(field, mode); });
}
size_t Engine::ReadBlobStream(int descriptor, void* out, size_t size) {
  return Run([&] { return Used("ReadBlobStream").ReadBlobStream(descriptor, out, size); });
}
size_t Engine::WriteBlobStream(int descriptor, const void* in, size_t size) {
  return Run([&] { return Used("WriteBlobStream").WriteBlobStream(descriptor, in, size); });
}
size_t Engine::SeekBlobStream(int descriptor, int64_t offset, SeekOrigin origin) {
  return Run([&] { return Used("SeekBlobStream").SeekBlobStream(descriptor, offset, origin); });
}
void Engine::DestroyBlobDescriptor(int descriptor) {
  Run([&] { Used("DestroyBlobDescriptor").DestroyBlobDescriptor(descriptor); });
}

void HandleSemafore(Engine& engine, SemaphoreAction action) {
  // Only the lookup of the current area runs inside Run, so a closed area is error 215 here. The
  // semaphore action itself then runs in the WorkArea overload, outside Run.
  HandleSemafore(engine.Run([&]() -> WorkArea& { return engine.Used("HandleSemafore"); }),
                 action);
}

void SetReadSemaphoreProc(Engine& engine, bool on) {
  SetReadSemaphoreProc(
      engine.Run([&]() -> WorkArea& { return engine.Used("SetReadSemaphoreProc"); }), on);
}

void SetLockSemaphoreProc(Engine& engine, bool on) {
  SetLockSemaphoreProc(
      engine.Run([&]() -> WorkArea& { return engine.Used("SetLockSemaphoreProc"); }), on);
}

}  // namespace engine
