#include "data/data_module.h"

#include <exception>
#include <string_view>

#include "data/database_folder.h"
#include "data/table_damage.h"
#include "engine/component/tz_errors.h"
#include "engine/engine.h"
#include "engine/index/tag_definition.h"
#include "platform/db/field.h"
#include "platform/temp_dir.h"
#include "texts/text_tables.h"

namespace data {
namespace {

// Automatic error reporting off while a table opens, and on again afterwards
// whatever happened (the open's failure is handled here, not reported).
class QuietOpen {
 public:
  explicit QuietOpen(engine::Engine& engine) : errors_(engine.errors()) {
    errors_.set_reporting(false);
  }
  ~QuietOpen() { errors_.set_reporting(true); }
  QuietOpen(const QuietOpen&) = delete;
  QuietOpen& operator=(const QuietOpen&) = delete;

 private:
  engine::ErrorState& errors_;
};

// The text of an open that failed: the component's "Dataset error: ..."; an
// engine error that reached us unwrapped is given the same form.
std::string OpenErrorText(const std::exception& error) {
  if (const auto* engineError = dynamic_cast<const engine::EngineError*>(&error)) {
    return "Dataset error: " + engineError->message();
  }
  return error.what();
}

// The engine's error number of an open that failed, or 0.
int OpenErrorNumber(const std::exception& error) {
  if (const auto* engineError = dynamic_cast<const engine::EngineError*>(&error)) {
    return engineError->number();
  }
  if (const auto* datasetError = dynamic_cast<const ETzDatasetError*>(&error)) {
    return datasetError->number();
  }
  return 0;
}

// The open verified the index against the schema and rebuilt it where it
// could; while another workstation has the table open it keeps the index as
// it is. A tag the schema gives the table and the index lacks is named here,
// before a list asks for its order.
std::string MissingTagError(engine::Engine& engine, TTzDbf& component,
                            const TableSchema& schema) {
  QuietOpen quiet(engine);
  const std::vector<engine::TagDefinition> tags = engine::ParseIndexList(IndexLines(schema));
  std::string missing;
  for (const engine::TagDefinition& tag : tags) {
    try {
      component.SetOrderToTag(tag.name);
    } catch (const std::exception&) {
      missing += (missing.empty() ? "" : ", ") + tag.name;
    }
  }
  if (missing.empty()) {
    if (!tags.empty()) component.SetOrderToTag(tags.front().name);
    return {};
  }
  const std::string table = component.DbfFileName();
  return "Dataset error: the index of " + table + " lacks tag " + missing +
         " and cannot be rebuilt while another workstation has the table open. Close Velorin "
         "on the other workstations and start it again, or run: velorin-db reindex --schema "
         "addressbook " + table;
}

}  // namespace

TfrmDM::TfrmDM(engine::Engine& engine, platform::DialogService& dialogs,
               std::string databasePath, int language)
    : TzDbf1(engine, dialogs, "TzDbf1"),
      TzDbf2(engine, dialogs, "TzDbf2"),
      TzDbf3(engine, dialogs, "TzDbf3"),
      TzDbf4(engine, dialogs, "TzDbf4"),
      engine_(engine),
      databasePath_(std::move(databasePath)),
      language_(language) {}

TfrmDM::~TfrmDM() { DataModuleDestroy(); }

TTzDbf& TfrmDM::TableOf(Table table) {
  switch (table) {
    case Table::AddressBooks: return TzDbf1;
    case Table::Organizations: return TzDbf2;
    case Table::Contacts: return TzDbf3;
    case Table::PrivatePersons: break;
  }
  return TzDbf4;
}

std::string TfrmDM::DataModuleCreate() {
  result_.clear();
  if (!ForceDirectories(databasePath_)) {
    result_ = ForceDirectoriesError(databasePath_);
    return result_;
  }
  for (Table table : kAllTables) {
    const TableSchema& schema = SchemaOf(table);
    TTzDbf& component = TableOf(table);
    Configure(component, schema);
    result_ = OpenTable(component, table);
    if (result_.empty()) result_ = MissingTagError(engine_, component, schema);
    if (!result_.empty()) return result_;
    if (!schema.columns.empty()) SetUpColumns(component, schema);
  }
  return result_;
}

void TfrmDM::Configure(TTzDbf& component, const TableSchema& schema) {
  component.Close();
  component.SetAutoFixRecCount(true);
  component.SetCreateIfNotFound(true);
  component.SetCreateIndex(ciVerifyHeader);
  component.DbfFields().clear();
  component.SetDbfFields(FieldLines(schema));
  component.SetDbfFileName(TableFilePath(databasePath_, schema.fileName));
  component.SetExclusive(false);
  component.SetHideDeletedRecs(true);
  component.SetIndexList(IndexLines(schema));
  component.SetReadOnly(false);
  component.SetShowProgress(false);
  component.SetTableLanguage(tlOem);
}

std::string TfrmDM::OpenTable(TTzDbf& component, Table table) {
  engine::EngineSettings& settings = engine_.settings();
  bool& readOnly = tableReadOnly_[TableNumber(table)];

  std::string firstError;
  int firstErrorNumber = 0;
  {
    QuietOpen quiet(engine_);
    settings.open_mode_override = engine::kAccessSharedReadWrite;
    try {
      component.SetActive(true);
      readOnly = false;
      return {};
    } catch (const std::exception& error) {
      firstError = OpenErrorText(error);
      firstErrorNumber = OpenErrorNumber(error);
    }
  }

  // Read-only: the semaphore files of this table go to the temporary folder,
  // as its own folder may not be writable. Only for this open: a table
  // opened read/write after it must keep its semaphore file beside the
  // table, where every workstation looks for it; one in a local temporary
  // folder would not keep other workstations' index writes apart.
  QuietOpen quiet(engine_);
  const std::string savedFolder = settings.semaphore_folder;
  settings.semaphore_folder = platform::TempFolder().string();
  settings.open_mode_override = engine::kAccessSharedReadOnly;
  bool opened = false;
  try {
    component.SetActive(true);
    readOnly = true;
    opened = true;
  } catch (const std::exception&) {
  }
  settings.semaphore_folder = savedFolder;
  if (!opened) {
    return OpenFailureText(component.DbfFileName(), firstErrorNumber, firstError, language_);
  }
  engine_.errors().Clear();  // the refused read/write open is dealt with
  return {};
}

void TfrmDM::SetUpColumns(TTzDbf& component, const TableSchema& schema) {
  TDataSet& dataSet = component;
  for (int i = 0; i < dataSet.FieldCount(); ++i) {
    dataSet.Fields(i).SetVisible(false);
  }
  int position = 0;
  for (const ListColumn& column : schema.columns) {
    TField* field = dataSet.FindField(std::string(column.field));
    if (field == nullptr) continue;  // an older table without the field
    field->SetVisible(true);
    field->SetDisplayLabel(AddinTextByNumber(column.titleText, language_));
    field->SetIndex(position++);
  }
}

void TfrmDM::DataModuleDestroy() {
  for (Table table : kAllTables) {
    try {
      TableOf(table).SetActive(false);
    } catch (const std::exception&) {
      // Recorded in the engine's error state; the next open repairs the
      // record count from the file size.
    }
  }
}

std::string CreateDataModule(std::unique_ptr<TfrmDM>& module,
                             engine::Engine& engine,
                             platform::DialogService& dialogs,
                             const std::string& databasePath, int language) {
  module.reset();
  module = std::make_unique<TfrmDM>(engine, dialogs, databasePath, language);
  return module->DataModuleCreate();
}

}  // namespace data
