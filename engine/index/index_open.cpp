/*
 * Compiles tag definitions, builds a complete index file over the table and opens index files as
 * the work area's attached production index. A build compiles every definition first, writes each
 * tag into a separate file beside the target, renames that file over the old index, and only then
 * restores the table's position. MakeIndex takes the table exclusively when another user holds the
 * old file, and reopens it with the original options afterwards. OpenIndexWithTable chooses, by
 * create mode and tag list, between opening the file and rebuilding it. Reindex and
 * OpenIndexWithTable each call MakeIndex before SetIndexTo opens the new file.
 */
#include "engine/index/index_open.h"

#include <algorithm>
#include <exception>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "engine/dbf/table_path.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_compiler.h"
#include "engine/index/bulk_builder.h"
#include "engine/index/file_index_io.h"
#include "engine/index/index_file.h"
#include "engine/index/production_index.h"
#include "engine/index/rebuild_fault.h"
#include "engine/index/tag_key.h"
#include "engine/workarea/read_bracket.h"
#include "engine/workarea/table_sharing.h"
#include "engine/workarea/work_area.h"
#include "platform/file.h"
#include "platform/win_error.h"

namespace engine {
namespace {

// Appended to the detail of every build error, so the message names the operation whatever step
// failed.
constexpr const char* kAddIndexTag = " [AddIndexTag()]";

// One tag of a build: its definition, compiled key and collected keys.
struct TagBuild {
  TagDefinition definition;
  std::unique_ptr<TagKey> key;
  std::unique_ptr<BulkTreeBuilder> builder;
  // Set once any record of the table gave this tag a key; handed to AddTag with the tree.
  bool for_matched = false;
};

// Empty text counts as blank too, because find_first_not_of then returns npos.
bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

// A definition that does not compile: which of its two lines failed.
struct TagLineFailure {
  EngineError error;
  int line_in_tag;  // 0 the tag line, 1 the FOR line
};

// Checks and compiles one definition, in the order the checks are made;
// errors come without the " [AddIndexTag()]" suffix.
TagBuild CompileTag(WorkArea& area, const TagDefinition& definition) {
  TagBuild build;
  build.definition = definition;
  // A FOR line of only spaces or tabs is cleared here, so it means "no condition" both in the
  // build and in the definition that is written.
  if (IsBlank(build.definition.for_condition)) build.definition.for_condition.clear();
  WorkAreaResolver resolver(area);
  std::unique_ptr<CompiledExpr> condition;
  if (!build.definition.for_condition.empty()) {
    try {
      // A compile error is swallowed so that it and a non-logical result both end in the same
      // "Invalid FOR expression" error.
      condition = AssignExpr(build.definition.for_condition, resolver);
    } catch (const EngineError&) {
      condition.reset();
    }
    if (!condition || condition->type() != ExprType::kLogical) {
      throw TagLineFailure{EngineError(ErrorNumber::ExpressionCompile,
                                       "Invalid FOR expression for " + definition.name),
                           1};
    }
  }
  try {
    // The length is checked before compiling, so an over-long key fails with ExpressionTooLong
    // rather than with any parse error.
    if (definition.key_expression.size() > kMaxExpressionLength) {
      ThrowEngineError(ErrorNumber::ExpressionTooLong, "Expression length exceeds 100 bytes");
    }
    std::unique_ptr<CompiledExpr> key = AssignExpr(definition.key_expression, resolver);
    std::optional<KeyType> type = KeyTypeOfResult(key->type());
    if (!type) ThrowEngineError(ErrorNumber::InternalError, "Wrong parser return type");
    int length = KeyLengthOfResult(*key);
    // Key lengths outside 1 to kMaxKeyLength are refused before any tree layout is derived from
    // them.
    if (length < 1 || length > kMaxKeyLength) {
      ThrowEngineError(ErrorNumber::InvalidSize, "Incorrect key length: Must be 1 to 100.");
    }
    NodeLayout layout = NodeLayout::ForKeyLength(length);
    KeyOrder order = KeyOrder::Make(*type, length, definition.descending).value();
    build.builder = std::make_unique<BulkTreeBuilder>(layout, order, definition.unique);
    // The key takes ownership of the compiled key and of the condition, which stays null when
    // there is no FOR line.
    build.key = std::make_unique<TagKey>(area, std::move(key), std::move(condition), *type, length);
  } catch (const EngineError& e) {
    throw TagLineFailure{e, 0};
  }
  return build;
}

EngineError WithSuffix(const EngineError& error) {
  return EngineError(error.number(), error.detail() + kAddIndexTag);
}

// Compiles every definition before anything is written, so that a bad line
// changes nothing; the error names the tag and its line in the two-line list.
std::vector<TagBuild> CompileTags(WorkArea& area, const std::vector<TagDefinition>& tags) {
  std::vector<TagBuild> builds;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    // The name is cut to the maximum tag length and upper-cased, so "Name" and "NAME" count as one
    // tag in the limit below.
    const std::string name = ascii::ToUpper(tags[i].name.substr(0, kMaxTagNameLength));
    try {
      builds.push_back(CompileTag(area, tags[i]));
    } catch (const TagLineFailure& failure) {
      throw EngineError(failure.error.number(),
                        failure.error.detail() + kAddIndexTag + " (tag " + name + ", line " +
                            std::to_string(2 * i + 1 + failure.line_in_tag) + ")");
    }
    // Only distinct names are counted; the limit is tested after adding, so it fails on the first
    // distinct name beyond kMaxTags.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    if (names.size() > static_cast<std::size_t>(kMaxTags)) {
      ThrowEngineError(ErrorNumber::InvalidParameter,
                       std::string("Too many index tags (at most 47)") + kAddIndexTag);
    }
  }
  return builds;
}

// Where a rebuild writes the new index before it replaces the old one: a
// name no table or index is looked up under.
std::string RebuildPathOf(const std::string& index_path) { return index_path + ".new"; }

// Evaluates every tag's key over every record, deleted ones included, and
// writes the tags into `file`.
void WriteTags(WorkArea& area, IndexFile& file, std::vector<TagBuild>& builds) {
  const std::uint32_t count = area.RecCount();
  // Reserve room for one key per record in every tag before the single pass over the table.
  for (TagBuild& build : builds) build.builder->Reserve(count);
  std::vector<std::string> buffers;
  // One key buffer per tag, sized to its key length and reused for every record.
  for (TagBuild& build : builds) buffers.emplace_back(static_cast<std::size_t>(build.key->length()), '\0');
  for (std::uint32_t r = 1; r <= count; ++r) {
    // Loads record r into the area, so each tag's key is evaluated against that record.
    area.GetDbfRecord(r);
    for (std::size_t t = 0; t < builds.size(); ++t) {
      auto* key = reinterpret_cast<std::uint8_t*>(buffers[t].data());
      // When Evaluate returns false, this record is left out of this tag only.
      if (builds[t].key->Evaluate(key)) {
        builds[t].builder->Add(key, r);
        builds[t].for_matched = true;
      }
    }
  }
  for (TagBuild& build : builds) {
    file.AddTag(build.definition, build.key->type(), build.key->length(), *build.builder,
                build.for_matched);
    build.builder.reset();  // its keys are written: free them
  }
  // Flushes after every tag is added, so the file is complete on disk before the caller renames
  // it.
  file.Flush();
}

// Builds every tag into a new file beside `index_path`, forced to disk, and
// only then renames it over the old index: a failure (a bad tag line, a full
// disk) or a process killed at any moment leaves the old index as it was.
// The caller has made sure nobody else has the old index open.
void BuildIndexFile(WorkArea& area, const std::string& index_path,
                    const std::vector<TagDefinition>& tags) {
  // Compiling comes first, so a bad definition throws before the new file exists.
  std::vector<TagBuild> builds = CompileTags(area, tags);
  area.CountRecordsInFileBeforeWrite();

  // A leftover of a killed rebuild is overwritten; one that another process
  // is writing refuses the create (share mode).
  const std::string new_path = RebuildPathOf(index_path);
  platform::File handle;
  // The exclusive share mode makes the create fail when another process is writing the same file.
  int error = handle.Create(new_path, platform::FileShare::Exclusive);
  if (error != 0) ThrowEngineError(error, "Unable to create index: " + new_path);
  // Deletes the unfinished file on every exit, error or not, until it is dismissed after the
  // rename.
  ScopeGuard remove_new_file([&] { platform::DeleteFileChecked(new_path); });

  const std::uint32_t count = area.RecCount();
  // WriteTags moves the record pointer; the record is saved here, with 0 standing for end of file.
  const std::uint32_t saved = area.Eof() ? 0 : area.RecNo();
  try {
    platform::LocalDate today = area.engine().Today();
    auto file = IndexFile::Create(WithRebuildFault(std::make_unique<FileIndexIo>(std::move(handle))),
                                  new_path, TableBaseName(area.path()),
                                  IndexDate{today.year, today.month, today.day});
    WriteTags(area, *file, builds);
  } catch (const EngineError& e) {
    // Only errors from creating and writing get the suffix here; compile errors already carry it.
    throw WithSuffix(e);
  }
  RebuildFaultBeforeRename();
  // After a successful rename the new path no longer exists, so the delete guard is dismissed.
  error = platform::ReplaceFileByRename(new_path, index_path);
  if (error != 0) ThrowEngineError(error, "Unable to replace index: " + index_path);
  remove_new_file.Dismiss();
  // A saved record still in range is reselected; at end of file, or out of range, a non-empty
  // table is put at end of file and an empty one is left alone.
  if (saved >= 1 && saved <= count) {
    area.Go(saved);
  } else if (count > 0) {
    area.GoEof();
  }
}

// The tag lines of the file at `index_path`, or nullopt when it cannot be
// read as an index (missing, damaged or another version).
std::optional<std::vector<std::string>> ReadTagLines(WorkArea& area,
                                                     const std::string& index_path) {
  platform::File handle;
  // Opened with the same share mode as the table, so an exclusive table keeps others out of its
  // index too.
  int error = handle.Open(index_path, platform::FileAccess::Read,
                          area.exclusive() ? platform::FileShare::Exclusive
                                           : platform::FileShare::DenyNone);
  // A missing file counts as unreadable; any other open error is thrown to the caller.
  if (error == platform::kErrorFileNotFound) return std::nullopt;
  if (error != 0) ThrowEngineError(error, "Unable to open index: " + index_path);
  try {
    auto file = IndexFile::Open(std::make_unique<FileIndexIo>(std::move(handle)), index_path);
    return FormatIndexList(file->Definitions());
  } catch (const EngineError& e) {
    // Damage, a version mismatch or a bad size mean the file should be rebuilt; any other error
    // propagates.
    if (e.Is(ErrorNumber::CorruptedIndex) || e.Is(ErrorNumber::IndexVersionMismatch) ||
        e.Is(ErrorNumber::InvalidSize)) {
      return std::nullopt;
    }
    throw;
  }
}

// The open errors after which OpenIndexWithTable rebuilds the file instead of failing.
bool RebuildsOnOpenError(int number) {
  return number == Code(ErrorNumber::FileNotFound) || number == Code(ErrorNumber::CorruptedIndex) ||
         number == Code(ErrorNumber::IndexVersionMismatch);
}

}  // namespace

std::string IndexPathOf(const WorkArea& area) {
  return CompanionPath(area.path(), "MDX");
}

// The attachment is moved out before BeforeClose runs, so the area has no index during the close;
// it is destroyed when the function returns.
void CloseIndex(WorkArea& area) {
  std::unique_ptr<AreaAttachment>& attachment = area.index_attachment();
  if (!attachment) return;
  std::unique_ptr<AreaAttachment> index = std::move(attachment);
  index->BeforeClose(area);
}

void SetIndexTo(WorkArea& area, const std::string& index_path) {
  // Any index already attached is closed first, so a failed open leaves the area with none.
  CloseIndex(area);
  // NotARegularFile returns a description of what the path is when it is not a regular file; the
  // description goes into the error.
  if (const std::string kind = platform::NotARegularFile(index_path); !kind.empty()) {
    ThrowEngineError(platform::kErrorAccessDenied,
                     "Unable to open index: " + index_path + " " + kind);
  }
  if (!platform::FileExists(index_path)) {
    ThrowEngineError(platform::kErrorFileNotFound, "SetIndexTo(" + index_path + ")");
  }
  area.sharing().ShareIndex(area);
  ReadBracket reading_headers(area);
  const EngineSettings& settings = area.engine().settings();
  // Opened for reading only when the area is read-only or the settings force shared read-only
  // access.
  const bool read_only =
      area.read_only() || settings.open_mode_override == kAccessSharedReadOnly;
  platform::File handle;
  int error = handle.Open(index_path,
                          read_only ? platform::FileAccess::Read
                                    : platform::FileAccess::ReadWrite,
                          area.exclusive() ? platform::FileShare::Exclusive
                                           : platform::FileShare::DenyNone);
  if (error != 0) ThrowEngineError(error, "Unable to open index: " + index_path);
  auto file = IndexFile::Open(WithOpenIndexFault(std::make_unique<FileIndexIo>(std::move(handle))),
                              index_path);
  auto index = std::make_unique<ProductionIndex>(area, std::move(file));
  ProductionIndex* opened = index.get();
  // Attached before the order is chosen, so the first tag becomes order 1.
  area.index_attachment() = std::move(index);
  if (opened->tag_count() > 0) opened->SelectOrder(1);
  reading_headers.Release();
}

void MakeIndex(WorkArea& area, const std::string& index_path,
               const std::vector<TagDefinition>& tags) {
  CloseIndex(area);
  const std::string table_path = area.path();
  // The original sharing, alias and read-only options are kept, so the table can be reopened as it
  // was.
  const OpenOptions original{area.exclusive(), area.alias(), area.read_only()};
  bool reopened = false;
  // The old index stays in place until the new one replaces it; held
  // exclusively meanwhile, so nobody opens the file that is being replaced.
  platform::File old_index;
  // An exclusive table needs no probe; otherwise holding the old file exclusively blocks other
  // users until the build ends.
  if (!area.exclusive() && platform::FileExists(index_path)) {
    int error = old_index.Open(index_path, platform::FileAccess::Read,
                               platform::FileShare::Exclusive);
    // A sharing violation means another user has the index open: the table is reopened exclusively
    // for the build.
    if (error == platform::kErrorSharingViolation) {
      // The file is in use: the build needs the table to itself.
      area.Close();
      try {
        area.Open(table_path, OpenOptions{true, original.alias, original.read_only});
        reopened = true;
      } catch (const EngineError&) {
        // When exclusive reopening fails, the table is reopened as it was before
        // ExclusiveUseRequired is reported.
        area.Open(table_path, original);
        ThrowEngineError(ErrorNumber::ExclusiveUseRequired,
                         table_path + " MakeIndex(" + index_path);
      }
    } else if (error != 0) {
      ThrowEngineError(error, "Unable to open index: " + index_path);
    }
  }
  // A build failure is held until the old file is closed and the table reopened shared, then
  // rethrown.
  std::exception_ptr failure;
  try {
    BuildIndexFile(area, index_path, tags);
  } catch (...) {
    failure = std::current_exception();
  }
  old_index.Close();
  if (reopened) {
    area.Close();
    try {
      area.Open(table_path, original);
    } catch (const EngineError& e) {
      // A failed shared reopen is reported instead of any build failure.
      ThrowEngineError(e.number(),
                       "Cannot_Reopen_Database_Sharable MakeIndex(" + index_path + ")");
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void Reindex(WorkArea& area, const std::optional<std::vector<TagDefinition>>& tags) {
  ProductionIndex* index = ProductionIndex::Of(area);
  if (!tags && index == nullptr) {
    ThrowEngineError(ErrorNumber::IndexNotOpen, "Index file not open [Reindex]");
  }
  // Without given definitions, the open index's own definitions are rebuilt and its path is
  // reused.
  std::vector<TagDefinition> definitions = tags ? *tags : index->file().Definitions();
  std::string path = index != nullptr ? index->file().path() : IndexPathOf(area);
  std::string current;
  // Orders are 1-based, so the current tag is order - 1; order 0 (record order) leaves the name
  // empty.
  if (index != nullptr && index->order() > 0) current = index->tag(index->order() - 1).name;
  MakeIndex(area, path, definitions);
  SetIndexTo(area, path);
  ProductionIndex* rebuilt = ProductionIndex::Of(area);
  if (rebuilt != nullptr && !current.empty()) {
    int found = rebuilt->file().FindTag(current);
    // The tag is found again by name; if it is gone, the first tag that SetIndexTo selected stays
    // current.
    if (found >= 0) rebuilt->SelectOrder(found + 1);
  }
}

void OpenIndexWithTable(WorkArea& area, IndexOpenRequest& request) {
  std::vector<std::string> no_list;
  // Without a caller list, a local empty list stands in, so the verify step's copy goes nowhere.
  std::vector<std::string>& list = request.index_list != nullptr ? *request.index_list : no_list;
  TCreateIndexType decision = request.create_index;
  if (!list.empty()) {
    area.SetProductionIndexFlag(true);
  } else {
    // An empty list opens only the index the table header names, and never rebuilds it.
    if (!area.header().production_index) return;
    decision = ciNever;
  }
  const std::string index_path = IndexPathOf(area);
  if (decision == ciNever) {
    SetIndexTo(area, index_path);
    return;
  }

  ErrorState& errors = area.engine().errors();
  // Error reporting is off while this object lives, so opening or checking a damaged file reports
  // nothing.
  ScopedErrorReporting quiet(errors, false);
  bool rebuild = false;
  if (platform::FileExists(index_path)) {
    // Never rebuild under another user.
    if ((decision == ciAlways || decision == ciVerifyHeader) && request.open_elsewhere &&
        request.open_elsewhere()) {
      decision = ciNotFound;
    }
    if (decision == ciAlways) rebuild = true;
    if (decision == ciVerifyHeader) {
      // A readable file is rebuilt only when its tag lines differ from a non-empty list; with an
      // empty list the list takes the file's lines.
      std::optional<std::vector<std::string>> lines = ReadTagLines(area, index_path);
      if (!lines) {
        rebuild = true;
      } else if (list.empty()) {
        list = *lines;
      } else {
        rebuild = !IndexListsMatch(*lines, list);
      }
    }
  } else {
    // A missing file is always built.
    rebuild = true;
  }

  if (!rebuild) {
    try {
      SetIndexTo(area, index_path);
      return;
    } catch (const EngineError& e) {
      // With ciNotFound, a file that exists but is corrupted is opened, fails here, and is rebuilt
      // below.
      if (!RebuildsOnOpenError(e.number())) throw;
      errors.Clear();
    }
  }

  bool can_make = true;
  // The callback may veto the build; vetoing clears the production-index flag and leaves the table
  // without an index.
  if (request.on_before_make_index) request.on_before_make_index(index_path, can_make);
  if (!can_make) {
    area.SetProductionIndexFlag(false);
    return;
  }
  const bool progress = request.show_progress && request.begin_progress;
  if (progress) request.begin_progress("Indexing " + index_path + "...");
  std::exception_ptr failure;
  try {
    MakeIndex(area, index_path, ParseIndexList(list));
  } catch (...) {
    failure = std::current_exception();
  }
  // Progress ends and the after-callback runs even when the build failed; the failure is rethrown
  // only afterward.
  if (progress && request.end_progress) request.end_progress();
  if (request.on_after_make_index) request.on_after_make_index(index_path);
  if (failure) std::rethrow_exception(failure);
  // The new file is opened only after a successful build.
  SetIndexTo(area, index_path);
}

}  // namespace engine
