// TfrmDM: the data module that owns the four address tables.
//
// It gives each table component its record layout, index tags and settings,
// creates a missing database folder and missing tables, opens the tables for
// shared use (read-only when read/write is refused) and prepares the columns
// the main window's lists show. Everything else reaches the tables through
// it; it holds no address logic of its own.
//
//   std::unique_ptr<data::TfrmDM> dm;
//   std::string error = data::CreateDataModule(dm, engine, dialogs,
//                                              databasePath, language);
//   if (!error.empty()) { show(error); dm.reset(); }

#ifndef VELORIN_DATA_DATA_MODULE_H_
#define VELORIN_DATA_DATA_MODULE_H_

#include <array>
#include <memory>
#include <string>

#include "data/table_schema.h"
#include "engine/component/tz_dbf.h"

namespace engine {
class Engine;
}  // namespace engine

namespace platform {
class DialogService;
}  // namespace platform

namespace data {

class TfrmDM {
 public:
  // `engine` and `dialogs` must outlive the module. `databasePath` is the
  // resolved database folder; `language` (1 Dutch, 2 English) the
  // user-interface language of this moment, which titles the list columns.
  TfrmDM(engine::Engine& engine, platform::DialogService& dialogs,
         std::string databasePath, int language);
  // Runs DataModuleDestroy.
  ~TfrmDM();
  TfrmDM(const TfrmDM&) = delete;
  TfrmDM& operator=(const TfrmDM&) = delete;

  // Makes the database folder when it is missing and opens the four tables
  // in the order 1 to 4, each read/write (access mode 66) or, when that is
  // refused, read-only (64). Returns the result text: empty when all four
  // are open; else the folder error or the "Dataset error: " text of the
  // read/write attempt of the first table that could not be opened at all,
  // and the tables after it stay closed.
  std::string DataModuleCreate();
  // Closes the tables in the order 1, 2, 3, 4 (each writes its pending
  // header); a table that fails to close does not keep the others open.
  void DataModuleDestroy();

  // The result text of the last DataModuleCreate.
  const std::string& Result() const { return result_; }
  const std::string& DatabasePath() const { return databasePath_; }

  // vrTable1 address books, vrTable2 organizations, vrTable3 contact
  // persons, vrTable4 private persons.
  TTzDbf TzDbf1;
  TTzDbf TzDbf2;
  TTzDbf TzDbf3;
  TTzDbf TzDbf4;
  TTzDbf& TableOf(Table table);

  // True when the table could only be opened read-only.
  bool TableReadOnly(Table table) const {
    return tableReadOnly_[TableNumber(table)];
  }

 private:
  // The work of DataModuleCreate; its failure is a DataError (data_error.h)
  // whose text becomes the result.
  void OpenTables();
  void Configure(TTzDbf& component, const TableSchema& schema);
  // Opens one table read/write, else read-only; when neither opens, throws
  // DataError with the text of the read/write attempt's failure.
  void OpenTable(TTzDbf& component, Table table);
  void SetUpColumns(TTzDbf& component, const TableSchema& schema);

  engine::Engine& engine_;
  std::string databasePath_;
  int language_;
  std::string result_;
  std::array<bool, kTableCount> tableReadOnly_{};
};

// Creates the data module into `module` (replacing one held there) and runs
// DataModuleCreate. Returns its result text; with a non-empty text the
// caller shows it and destroys the module.
std::string CreateDataModule(std::unique_ptr<TfrmDM>& module,
                             engine::Engine& engine,
                             platform::DialogService& dialogs,
                             const std::string& databasePath, int language);

}  // namespace data

#endif  // VELORIN_DATA_DATA_MODULE_H_
