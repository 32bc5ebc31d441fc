/*
 * Builds a sample database through the data module. It holds one address book, named by language,
 * and one organization linked to it by o_a_id, with identical physical and mail addresses.
 */
#include "bench/hosts/writer/sample_database.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "data/data_module.h"
#include "engine/engine.h"
#include "platform/guid.h"
#include "platform/scripted_dialog_service.h"

namespace writer_bench {
namespace {

void Append(TTzDbf& table, std::initializer_list<std::pair<const char*, std::string>> fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  // A refused append lock throws before AppendRec, so no record is stored without the lock.
  if (!table.ALock()) throw std::runtime_error("append lock refused");
  table.AppendRec();
  table.UnLock();
}

}  // namespace

void MakeSampleDatabase(const std::string& folder, int language) {
  engine::Engine engine;
  platform::ScriptedDialogService dialogs;
  data::TfrmDM module(engine, dialogs, folder, language);
  std::string error = module.DataModuleCreate();
  // DataModuleCreate reports failure as text, and any non-empty text is thrown.
  if (!error.empty()) throw std::runtime_error(error);
  // An existing organization means the records are already there, so rerunning on the same folder
  // adds no duplicates.
  if (module.TzDbf2.RecordCount() > 0) return;
  std::string book = platform::NewGuidText();
  // Language 1 names the book Klanten, and any other value names it Customers.
  Append(module.TzDbf1, {{"a_id", book}, {"a_name", language == 1 ? "Klanten" : "Customers"}});
  Append(module.TzDbf2, {{"o_id", platform::NewGuidText()},
                         {"o_a_id", book},
                         {"o_name_1", "Acme B.V."},
                         {"o_pa_s", "Dorpsstraat"},
                         {"o_pa_n", "12"},
                         {"o_pa_pc", "1234 AB"},
                         {"o_pa_pl", "Amsterdam"},
                         {"o_ma_s", "Dorpsstraat"},
                         {"o_ma_n", "12"},
                         {"o_ma_pc", "1234 AB"},
                         {"o_ma_pl", "Amsterdam"},
                         {"o_c", "NL"},
                         {"o_grid_s", "Dorpsstraat 12"},
                         {"o_grid_pc", "1234 AB"},
                         {"o_grid_pl", "Amsterdam"}});
}

}  // namespace writer_bench
