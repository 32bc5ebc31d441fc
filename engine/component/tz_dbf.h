// TTzDbf: the table component as placed on a data module.
//
// One component makes one dBASE table with its production index available
// both as a TDataSet (for data sources and grids) and through the record
// interface (clear, put, append or replace under a lock, seek, while-
// condition). See TTzFileDataSet for opening, locks and seeks, TTzCDataSet
// for the record interface, TTzDataSet for the record buffers.
//
//   engine::Engine engine;
//   TTzDbf table(engine, dialogs, "TzDbf1");
//   table.SetDbfFileName(folder + "/vrTable1.dbf");
//   table.DbfFields() = {"a_id,C,38,0", "a_name,C,20,0"};
//   table.IndexList() = {"INDEX01,F,F,a_id", ""};
//   table.SetActive(true);

#ifndef VELORIN_ENGINE_COMPONENT_TZ_DBF_H_
#define VELORIN_ENGINE_COMPONENT_TZ_DBF_H_

#include <string>

#include "engine/component/tz_file_dataset.h"

class TTzDbf final : public TTzFileDataSet {
 public:
  TTzDbf(engine::Engine& engine, platform::DialogService& dialogs,
         std::string name = {});
  ~TTzDbf() override;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_DBF_H_
