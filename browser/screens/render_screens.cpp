// Renders the address-book window on both pages, in Dutch and in English, to
// PNG files, over a small address book in a temporary database folder, so
// that the window can be looked at without a display.
//
//   browser_render_screens OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "browser/common/standalone_addin.h"
#include "browser/main_form.h"
#include "browser/standard_hooks.h"
#include "data/record_id.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"

namespace {

// A word processor with one open document; the screens never insert.
class OneDocument : public word::Application {
 public:
  // Gives fixed answers about the word processor. ActiveDocument and GetSelection throw HostError,
  // so any attempt to insert text throws instead.
  std::string Version() override { return "1"; }
  int DocumentCount() override { return 1; }
  word::Document& ActiveDocument() override { throw word::HostError("none"); }
  word::Selection& GetSelection() override { throw word::HostError("none"); }
  void SetScreenUpdating(bool) override {}
  void ScreenRefresh() override {}
};

// ClearRecord first, so that values from the previous record do not carry over. Throws before
// AppendRec when the append lock is refused.
void Append(TTzDbf& table,
            std::initializer_list<std::pair<const char*, std::string>> fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  if (!table.ALock()) throw std::runtime_error("append lock refused");
  table.AppendRec();
  table.UnLock();
}

// Two books; six organizations, all in the first book; two contacts under the first organization;
// one private person in the first book. The a_id, o_a_id and c_o_id keys tie them together.
void FillSampleBook(data::TfrmDM& dm) {
  const std::string book = data::NewRecordId();
  Append(dm.TzDbf1, {{"a_id", book}, {"a_name", "Klanten"}});
  Append(dm.TzDbf1, {{"a_id", data::NewRecordId()}, {"a_name", "Leveranciers"}});
  struct Organization {
    const char *name, *street, *number, *postcode, *city;
  };
  const Organization organizations[] = {
      {"Bakkerij De Korenbloem", "Hoofdstraat", "12", "1234 AB", "Amsterdam"},
      {"Drukkerij Van Dam", "Stationsweg", "4", "2311 CE", "Leiden"},
      {"Garage Hendriks", "Industrieweg", "88", "3542 AD", "Utrecht"},
      {"Kantoorboekhandel Smit", "Marktplein", "3", "6811 CG", "Arnhem"},
      {"Velorin Software", "Kanaalkade", "21", "1013 AR", "Amsterdam"},
      {"Zeilmakerij Noord", "Havenkade", "7", "8861 AB", "Harlingen"}};
  std::string first;
  for (const Organization& o : organizations) {
    const std::string id = data::NewRecordId();
    // Keeps the first organization's id, which both contacts point to.
    if (first.empty()) first = id;
    Append(dm.TzDbf2,
           {{"o_id", id}, {"o_a_id", book}, {"o_name_1", o.name},
            {"o_pa_s", o.street}, {"o_pa_n", o.number}, {"o_pa_pc", o.postcode},
            {"o_pa_pl", o.city}, {"o_c", "NL"}, {"o_grid_s", o.street},
            {"o_grid_pc", o.postcode}, {"o_grid_pl", o.city}});
  }
  Append(dm.TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", first},
                     {"c_ln", "Jansen"}, {"c_init", "J."}, {"c_fn", "Jan"},
                     {"c_greet", "1de heer"}, {"c_occ", "Bedrijfsleider"}});
  Append(dm.TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", first},
                     {"c_ln", "Berg"}, {"c_mn", "van den"}, {"c_init", "A.M."},
                     {"c_fn", "Anna"}, {"c_greet", "2mevrouw"},
                     {"c_occ", "Inkoper"}});
  Append(dm.TzDbf4, {{"pp_id", data::NewRecordId()}, {"pp_a_id", book},
                     {"pp_ln", "Vries"}, {"pp_mn", "de"}, {"pp_init", "P."},
                     {"pp_fn", "Piet"}, {"pp_greet", "1de heer"},
                     {"pp_s", "Dorpsstraat"}, {"pp_n", "5"}, {"pp_pc", "9711 AA"},
                     {"pp_pl", "Groningen"}, {"pp_c", "NL"}});
}

// show and processEvents let the window lay itself out and paint before grab. The written path
// goes to stdout and a failure to stderr.
bool Save(QWidget& widget, const QDir& output, const QString& name) {
  widget.show();
  QApplication::processEvents();
  const QString file = output.filePath(name + ".png");
  if (!widget.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

bool RenderLanguage(const QDir& output, int language, const char* suffix) {
  // Each language gets a fresh folder, which is removed when this function returns.
  QTemporaryDir installation;
  const std::filesystem::path folder = installation.path().toStdString();
  platform::ScriptedDialogService dialogs;
  browser::StandaloneAddin state;
  state.language = language;
  state.files = SettingsFiles{folder};
  // The default settings are written into the folder before the data module is created there.
  WriteDefaultSettings(*state.files, language, folder);
  state.dialogs = &dialogs;
  state.wordApplication = std::make_shared<OneDocument>();
  std::string error = data::CreateDataModule(
      state.dataModule, state.engine, dialogs, (folder / "db").string(), language);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  FillSampleBook(*state.dataModule);
  bool ok = true;
  {
    browser::TfrmMainForm form(state, browser::StandardHooks(state));
    ok &= Save(form, output, QString("main_organizations_%1").arg(suffix));
    // Switches the window to the private persons page before the second screenshot.
    form.btnPrivatepersonsClick();
    ok &= Save(form, output, QString("main_privatepersons_%1").arg(suffix));
  }
  // Releases the data module while the temporary folder still exists.
  state.dataModule.reset();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Exit code 2 for a wrong argument count, 1 when the folder cannot be made or any screen failed.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = RenderLanguage(output, 1, "nl");
  // &= lets the English screens render even after the Dutch ones failed.
  ok &= RenderLanguage(output, 2, "en");
  return ok ? 0 : 1;
}
