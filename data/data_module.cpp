#include "data/data_module.h"

#include <exception>
#include <optional>
#include <string_view>

#include "data/data_error.h"
#include "data/database_folder.h"
#include "data/table_damage.h"
#include "engine/component/tz_errors.h"
#include "engine/engine.h"
#include "engine/index/tag_definition.h"
#include "platform/db/field.h"
#include "texts/text_tables.h"

namespace data {
namespace {

// The failure of an open: the component's "Dataset error: ..." with the
// engine's number; an engine error that reached us unwrapped is given the
// same form.
DataError OpenError(const std::exception& error) {
  if (const auto* engineError = dynamic_cast<const engine::EngineError*>(&error)) {
    return DataError("Dataset error: " + engineError->message(), engineError->number());
  }
  if (const auto* datasetError = dynamic_cast<const ETzDatasetError*>(&error)) {
    return DataError(error.what(), datasetError->number());
  }
  return DataError(error.what());
}

// The open verified the index against the schema and rebuilt it where it
// could; while another workstation has the table open it keeps the index as
// it is. A tag the schema gives the table and the index lacks is named here,
// before a list asks for its order.
void CheckTags(engine::Engine& engine, TTzDbf& component, const TableSchema& schema) {
  engine::ScopedErrorReporting quiet(engine.errors(), false);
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
    return;
  }
  const std::string table = component.DbfFileName();
  throw DataError(
      "Dataset error: the index of " + table + " lacks tag " + missing +
      " and cannot be rebuilt while another workstation has the table open. Close Velorin "
      "on the other workstations and start it again, or run: velorin-db reindex --schema "
      "addressbook " + table);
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
  try {
    OpenTables();
  } catch (const DataError& error) {
    result_ = error.text();
  }
  return result_;
}

void TfrmDM::OpenTables() {
  if (!ForceDirectories(databasePath_)) throw DataError(ForceDirectoriesError(databasePath_));
  for (Table table : kAllTables) {
    const TableSchema& schema = SchemaOf(table);
    TTzDbf& component = TableOf(table);
    Configure(component, schema);
    OpenTable(component, table);
    CheckTags(engine_, component, schema);
    if (!schema.columns.empty()) SetUpColumns(component, schema);
  }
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

void TfrmDM::OpenTable(TTzDbf& component, Table table) {
  bool& readOnly = tableReadOnly_[TableNumber(table)];

  std::optional<DataError> readWriteFailure;
  {
    engine::ScopedErrorReporting quiet(engine_.errors(), false);
    component.SetAccessMode(engine::kAccessSharedReadWrite);
    try {
      component.SetActive(true);
      readOnly = false;
      return;
    } catch (const std::exception& error) {
      readWriteFailure = OpenError(error);
    }
  }

  // Read-only: such an open takes no part in the semaphore protocol, so it
  // needs no semaphore file, beside the table or anywhere else.
  engine::ScopedErrorReporting quiet(engine_.errors(), false);
  component.SetAccessMode(engine::kAccessSharedReadOnly);
  try {
    component.SetActive(true);
  } catch (const std::exception&) {
    throw DataError(OpenFailureText(component.DbfFileName(), readWriteFailure->number(),
                                    readWriteFailure->text(), language_),
                    readWriteFailure->number());
  }
  readOnly = true;
  engine_.errors().Clear();  // the refused read/write open is dealt with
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
