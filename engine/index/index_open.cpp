#include "engine/index/index_open.h"

#include <exception>

#include "base/ascii.h"
#include "engine/dbf/table_path.h"
#include "engine/errors/engine_error.h"
#include "engine/expr/expr_compiler.h"
#include "engine/index/bulk_builder.h"
#include "engine/index/file_index_io.h"
#include "engine/index/index_file.h"
#include "engine/index/production_index.h"
#include "engine/index/tag_key.h"
#include "engine/workarea/read_bracket.h"
#include "engine/workarea/table_sharing.h"
#include "engine/workarea/work_area.h"
#include "platform/file.h"
#include "platform/win_error.h"

namespace engine {
namespace {

constexpr const char* kAddIndexTag = " [AddIndexTag()]";

// One tag of a build: its definition, compiled key and collected keys.
struct TagBuild {
  TagDefinition definition;
  std::unique_ptr<TagKey> key;
  std::unique_ptr<BulkTreeBuilder> builder;
  bool for_matched = false;
};

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

// Checks and compiles one definition, in the order the checks are made;
// errors come without the " [AddIndexTag()]" suffix.
TagBuild CompileTag(WorkArea& area, const TagDefinition& definition) {
  TagBuild build;
  build.definition = definition;
  if (IsBlank(build.definition.for_condition)) build.definition.for_condition.clear();
  WorkAreaResolver resolver(area);
  std::unique_ptr<CompiledExpr> condition;
  if (!build.definition.for_condition.empty()) {
    try {
      condition = AssignExpr(build.definition.for_condition, resolver);
    } catch (const EngineError&) {
      condition.reset();
    }
    if (!condition || condition->type() != ExprType::kLogical) {
      ThrowEngineError(ErrorNumber::ExpressionCompile,
                       "Invalid FOR expression for " + definition.name);
    }
  }
  if (definition.key_expression.size() > kMaxExpressionLength) {
    ThrowEngineError(ErrorNumber::ExpressionTooLong, "Expression length exceeds 100 bytes");
  }
  std::unique_ptr<CompiledExpr> key = AssignExpr(definition.key_expression, resolver);
  std::optional<KeyType> type = KeyTypeOfResult(key->type());
  if (!type) ThrowEngineError(ErrorNumber::InternalError, "Wrong parser return type");
  int length = KeyLengthOfResult(*key);
  if (length < 1 || length > kMaxKeyLength) {
    ThrowEngineError(ErrorNumber::InvalidSize, "Incorrect key length: Must be 1 to 100.");
  }
  NodeLayout layout = NodeLayout::ForKeyLength(length);
  KeyOrder order = KeyOrder::Make(*type, length, definition.descending).value();
  build.builder = std::make_unique<BulkTreeBuilder>(layout, order, definition.unique);
  build.key = std::make_unique<TagKey>(area, std::move(key), std::move(condition), *type, length);
  return build;
}

EngineError WithSuffix(const EngineError& error) {
  return EngineError(error.number(), error.detail() + kAddIndexTag);
}

// Builds every tag into a new file at `index_path`. Tags are compiled in
// order; the first that fails ends the build after the tags before it are
// written, as if they had been added one after the other.
void BuildIndexFile(WorkArea& area, const std::string& index_path,
                    const std::vector<TagDefinition>& tags) {
  if (platform::FileExists(index_path)) {
    int error = platform::DeleteFileChecked(index_path);
    if (error != 0) ThrowEngineError(error, "Unable to delete index: " + index_path);
  }
  platform::File handle;
  int error = handle.Create(index_path, area.exclusive() ? platform::FileShare::Exclusive
                                                         : platform::FileShare::DenyNone);
  if (error != 0) ThrowEngineError(error, "Unable to create index: " + index_path);
  platform::LocalDate today = area.engine().Today();
  auto file = IndexFile::Create(std::make_unique<FileIndexIo>(std::move(handle)),
                                index_path, TableBaseName(area.path()),
                                IndexDate{today.year, today.month, today.day});

  std::vector<TagBuild> builds;
  std::optional<EngineError> failure;
  for (const TagDefinition& definition : tags) {
    try {
      builds.push_back(CompileTag(area, definition));
    } catch (const EngineError& e) {
      failure = WithSuffix(e);
      break;
    }
  }

  // One pass over every record, deleted ones included.
  const std::uint32_t count = area.RecCount();
  const std::uint32_t saved = area.Eof() ? 0 : area.RecNo();
  try {
    for (TagBuild& build : builds) build.builder->Reserve(count);
    std::vector<std::string> buffers;
    for (TagBuild& build : builds) buffers.emplace_back(static_cast<std::size_t>(build.key->length()), '\0');
    for (std::uint32_t r = 1; r <= count; ++r) {
      area.GetDbfRecord(r);
      for (std::size_t t = 0; t < builds.size(); ++t) {
        auto* key = reinterpret_cast<std::uint8_t*>(buffers[t].data());
        if (builds[t].key->Evaluate(key)) {
          builds[t].builder->Add(key, r);
          builds[t].for_matched = true;
        }
      }
    }
    for (TagBuild& build : builds) {
      if (file->tag_count() >= kMaxTags &&
          file->FindTag(ascii::ToUpper(build.definition.name)) < 0) {
        ThrowEngineError(ErrorNumber::InvalidParameter, "Too many index tags (at most 47)");
      }
      file->AddTag(build.definition, build.key->type(), build.key->length(),
                   *build.builder, build.for_matched);
      build.builder.reset();  // its keys are written: free them
    }
    file->Flush();
  } catch (const EngineError& e) {
    throw WithSuffix(e);
  }
  file.reset();
  if (saved >= 1 && saved <= count) {
    area.Go(saved);
  } else if (count > 0) {
    area.GoEof();
  }
  if (failure) throw *failure;
}

// The tag lines of the file at `index_path`, or nullopt when it cannot be
// read as an index (missing, damaged or another version).
std::optional<std::vector<std::string>> ReadTagLines(WorkArea& area,
                                                     const std::string& index_path) {
  platform::File handle;
  int error = handle.Open(index_path, platform::FileAccess::Read,
                          area.exclusive() ? platform::FileShare::Exclusive
                                           : platform::FileShare::DenyNone);
  if (error == platform::kErrorFileNotFound) return std::nullopt;
  if (error != 0) ThrowEngineError(error, "Unable to open index: " + index_path);
  try {
    auto file = IndexFile::Open(std::make_unique<FileIndexIo>(std::move(handle)), index_path);
    return FormatIndexList(file->Definitions());
  } catch (const EngineError& e) {
    if (e.Is(ErrorNumber::CorruptedIndex) || e.Is(ErrorNumber::IndexVersionMismatch) ||
        e.Is(ErrorNumber::InvalidSize)) {
      return std::nullopt;
    }
    throw;
  }
}

bool RebuildsOnOpenError(int number) {
  return number == Code(ErrorNumber::FileNotFound) || number == Code(ErrorNumber::CorruptedIndex) ||
         number == Code(ErrorNumber::IndexVersionMismatch);
}

}  // namespace

std::string IndexPathOf(const WorkArea& area) {
  return CompanionPath(area.path(), "MDX");
}

void CloseIndex(WorkArea& area) {
  std::unique_ptr<AreaAttachment>& attachment = area.index_attachment();
  if (!attachment) return;
  std::unique_ptr<AreaAttachment> index = std::move(attachment);
  index->BeforeClose(area);
}

void SetIndexTo(WorkArea& area, const std::string& index_path) {
  CloseIndex(area);
  if (!platform::FileExists(index_path)) {
    ThrowEngineError(platform::kErrorFileNotFound, "SetIndexTo(" + index_path + ")");
  }
  area.sharing().ShareIndex(area);
  ReadBracket reading_headers(area);
  const EngineSettings& settings = area.engine().settings();
  const bool read_only =
      area.read_only() || settings.open_mode_override == kAccessSharedReadOnly;
  platform::File handle;
  int error = handle.Open(index_path,
                          read_only ? platform::FileAccess::Read
                                    : platform::FileAccess::ReadWrite,
                          area.exclusive() ? platform::FileShare::Exclusive
                                           : platform::FileShare::DenyNone);
  if (error != 0) ThrowEngineError(error, "Unable to open index: " + index_path);
  auto file = IndexFile::Open(std::make_unique<FileIndexIo>(std::move(handle)), index_path);
  auto index = std::make_unique<ProductionIndex>(area, std::move(file));
  ProductionIndex* opened = index.get();
  area.index_attachment() = std::move(index);
  if (opened->tag_count() > 0) opened->SelectOrder(1);
  reading_headers.Release();
}

void MakeIndex(WorkArea& area, const std::string& index_path,
               const std::vector<TagDefinition>& tags) {
  CloseIndex(area);
  const std::string table_path = area.path();
  const OpenOptions original{area.exclusive(), area.alias(), area.read_only()};
  bool reopened = false;
  if (!area.exclusive()) {
    int error = platform::DeleteFileChecked(index_path);
    if (error == platform::kErrorAccessDenied ||
        error == platform::kErrorSharingViolation) {
      // The file is in use: the build needs the table to itself.
      area.Close();
      try {
        area.Open(table_path, OpenOptions{true, original.alias, original.read_only});
        reopened = true;
      } catch (const EngineError&) {
        area.Open(table_path, original);
        ThrowEngineError(ErrorNumber::ExclusiveUseRequired,
                         table_path + " MakeIndex(" + index_path);
      }
    }
  }
  std::exception_ptr failure;
  try {
    BuildIndexFile(area, index_path, tags);
  } catch (...) {
    failure = std::current_exception();
  }
  if (reopened) {
    area.Close();
    try {
      area.Open(table_path, original);
    } catch (const EngineError& e) {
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
  std::vector<TagDefinition> definitions = tags ? *tags : index->file().Definitions();
  std::string path = index != nullptr ? index->file().path() : IndexPathOf(area);
  std::string current;
  if (index != nullptr && index->order() > 0) current = index->tag(index->order() - 1).name;
  MakeIndex(area, path, definitions);
  SetIndexTo(area, path);
  ProductionIndex* rebuilt = ProductionIndex::Of(area);
  if (rebuilt != nullptr && !current.empty()) {
    int found = rebuilt->file().FindTag(current);
    if (found >= 0) rebuilt->SelectOrder(found + 1);
  }
}

void OpenIndexWithTable(WorkArea& area, IndexOpenRequest& request) {
  std::vector<std::string> no_list;
  std::vector<std::string>& list = request.index_list != nullptr ? *request.index_list : no_list;
  TCreateIndexType decision = request.create_index;
  if (!list.empty()) {
    area.SetProductionIndexFlag(true);
  } else {
    if (!area.header().production_index) return;
    decision = ciNever;
  }
  const std::string index_path = IndexPathOf(area);
  if (decision == ciNever) {
    SetIndexTo(area, index_path);
    return;
  }

  ErrorState& errors = area.engine().errors();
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
    rebuild = true;
  }

  if (!rebuild) {
    try {
      SetIndexTo(area, index_path);
      return;
    } catch (const EngineError& e) {
      if (!RebuildsOnOpenError(e.number())) throw;
      errors.Clear();
    }
  }

  bool can_make = true;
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
  if (progress && request.end_progress) request.end_progress();
  if (request.on_after_make_index) request.on_after_make_index(index_path);
  if (failure) std::rethrow_exception(failure);
  SetIndexTo(area, index_path);
}

}  // namespace engine
