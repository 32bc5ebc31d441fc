// The address-book window over a large book: 10,000 organizations with three
// contact persons each and 10,000 private persons, offscreen. Each benchmark
// times one user action until the window is ready again: the lists set up,
// the contact list of the current organization, the preview composed and
// the window painted.
//
//   BM_ChooseBook          the large book chosen (from a small one)
//   BM_Letter              a letter of the strip (both lists restricted)
//   BM_SortChange          the organization order changed (lists rebuilt)
//   BM_SearchFound         a search in the organization list that finds
//   BM_SearchNotFound      one that does not (the list's last record)
//   BM_OrganizationChange  the next organization (the contact cascade)
//   BM_ScrollPage          one page down or up in the organization list
//   BM_EndHome             the End or the Home key in the organization list

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "browser/common/standalone_addin.h"
#include "browser/grid/db_grid.h"
#include "browser/main_form.h"
#include "data/database_folder.h"
#include "data/table_schema.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOrganizations = 10'000;
constexpr int kContactsPerOrganization = 3;
constexpr int kPrivatePersons = 10'000;
constexpr const char* kLargeBook = "{0B000000-0000-4000-8000-000000000001}";
constexpr const char* kSmallBook = "{0B000000-0000-4000-8000-000000000002}";

std::string Id(char kind, int n) {
  char text[39];
  std::snprintf(text, sizeof text, "{%c%07X-0000-4000-8000-000000000000}",
                kind, n);
  return text;
}

// Names that begin with every letter, so that each letter has its run.
std::string Name(const char* word, int n) {
  static const std::array<const char*, 6> kEnds = {"an", "er", "is", "or",
                                                   "um", "ex"};
  std::string name(1, static_cast<char>('A' + n % 26));
  name += kEnds[(n / 26) % kEnds.size()];
  return name + " " + word + " " + std::to_string(n);
}

void Open(TTzDbf& table, const std::string& database, data::Table which) {
  const data::TableSchema& schema = data::SchemaOf(which);
  table.SetDbfFileName(data::TableFilePath(database, schema.fileName));
  table.SetDbfFields(data::FieldLines(schema));
  table.SetExclusive(true);
  table.SetShowProgress(false);
  table.SetActive(true);
}

// Written exclusively and without flushing, with no index: the data module
// builds the indexes in one go when it opens the tables.
void Generate(const std::string& database) {
  engine::Engine engine;
  engine.settings().flush_on_write = false;
  engine.settings().flush_index_on_write = false;
  platform::ScriptedDialogService dialogs;
  TTzDbf books(engine, dialogs, "Books");
  TTzDbf organizations(engine, dialogs, "Organizations");
  TTzDbf contacts(engine, dialogs, "Contacts");
  TTzDbf persons(engine, dialogs, "Persons");
  Open(books, database, data::Table::AddressBooks);
  Open(organizations, database, data::Table::Organizations);
  Open(contacts, database, data::Table::Contacts);
  Open(persons, database, data::Table::PrivatePersons);
  for (auto [id, name] : {std::pair{kLargeBook, "Customers"},
                          std::pair{kSmallBook, "Archive"}}) {
    books.ClearRecord();
    books.PutFieldStr("a_id", id);
    books.PutFieldStr("a_name", name);
    books.AppendRec();
  }
  static const std::array<const char*, 5> kStreets = {
      "Hoofdstraat", "Kerkstraat", "Stationsweg", "Dorpsstraat", "Molenweg"};
  static const std::array<const char*, 5> kCities = {
      "Amsterdam", "Rotterdam", "Utrecht", "Zwolle", "Groningen"};
  for (int i = 0; i < kOrganizations; ++i) {
    const std::string street = kStreets[i % kStreets.size()];
    const std::string postcode = std::to_string(1000 + i % 9000) + " AB";
    const std::string city = kCities[i % kCities.size()];
    organizations.ClearRecord();
    organizations.PutFieldStr("o_id", Id('A', i));
    organizations.PutFieldStr("o_a_id", kLargeBook);
    organizations.PutFieldStr("o_name_1", Name("Organisatie", i));
    organizations.PutFieldStr("o_pa_s", street);
    organizations.PutFieldStr("o_pa_n", std::to_string(1 + i % 200));
    organizations.PutFieldStr("o_pa_pc", postcode);
    organizations.PutFieldStr("o_pa_pl", city);
    organizations.PutFieldStr("o_c", "NL");
    organizations.PutFieldStr("o_grid_s", street);
    organizations.PutFieldStr("o_grid_pc", postcode);
    organizations.PutFieldStr("o_grid_pl", city);
    organizations.AppendRec();
    for (int c = 0; c < kContactsPerOrganization; ++c) {
      contacts.ClearRecord();
      contacts.PutFieldStr("c_id", Id('C', i * kContactsPerOrganization + c));
      contacts.PutFieldStr("c_o_id", Id('A', i));
      contacts.PutFieldStr("c_ln", Name("Jansen", i + c));
      contacts.PutFieldStr("c_init", "J.");
      contacts.PutFieldStr("c_greet", "1De heer");
      contacts.PutFieldBool("c_standard", c == 1);
      contacts.AppendRec();
    }
  }
  for (int i = 0; i < kPrivatePersons; ++i) {
    persons.ClearRecord();
    persons.PutFieldStr("pp_id", Id('P', i));
    persons.PutFieldStr("pp_a_id", kLargeBook);
    persons.PutFieldStr("pp_ln", Name("Vries", i));
    persons.PutFieldStr("pp_s", kStreets[i % kStreets.size()]);
    persons.PutFieldStr("pp_n", std::to_string(1 + i % 90));
    persons.PutFieldStr("pp_pc", std::to_string(1000 + i % 9000) + " CD");
    persons.PutFieldStr("pp_pl", kCities[i % kCities.size()]);
    persons.PutFieldStr("pp_c", "NL");
    persons.AppendRec();
  }
}

QApplication& App() {
  static int argc = 1;
  static char name[] = "browser_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The generated book with the window open on it, made once per run.
class OpenWindow {
 public:
  OpenWindow() {
    App();
    root_ = fs::temp_directory_path() /
            ("velorin-browser-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "db");
    Generate((root_ / "db").string());
    state_.language = 1;
    state_.files = SettingsFiles{root_};
    WriteDefaultSettings(*state_.files, state_.language, root_);
    state_.dialogs = &dialogs_;
    const std::string error = data::CreateDataModule(
        state_.dataModule, state_.engine, dialogs_, (root_ / "db").string(),
        state_.language);
    if (!error.empty()) throw std::runtime_error(error);
    form_ = std::make_unique<browser::TfrmMainForm>(state_, browser::BrowserHooks{});
    form_->show();
    QApplication::processEvents();
  }
  ~OpenWindow() {
    form_.reset();
    state_.dataModule.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  browser::TfrmMainForm& form() { return *form_; }
  void ChooseBook(const char* id) {
    form_->cbxAddressbooks->setCurrentIndex(
        form_->cbxAddressbooks->findData(QString(id)));
    form_->cbxAddressbooksChange();
  }
  // The window painted, as the user sees it ready.
  void Ready() { form_->repaint(); }

 private:
  fs::path root_;
  platform::ScriptedDialogService dialogs_;
  browser::StandaloneAddin state_;
  std::unique_ptr<browser::TfrmMainForm> form_;
};

OpenWindow& Window() {
  static OpenWindow window;
  return window;
}

// Every benchmark starts from the large book, all letters, default order.
browser::TfrmMainForm& Start() {
  OpenWindow& window = Window();
  window.ChooseBook(kLargeBook);
  browser::TfrmMainForm& form = window.form();
  if (form.RzComboBox1->currentIndex() != 0) {
    form.RzComboBox1->setCurrentIndex(0);
    form.RzComboBox1Change();
  }
  return form;
}

void BM_ChooseBook(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    state.PauseTiming();
    Window().ChooseBook(kSmallBook);
    state.ResumeTiming();
    Window().ChooseBook(kLargeBook);
    Window().Ready();
  }
}
BENCHMARK(BM_ChooseBook)->Unit(benchmark::kMillisecond);

void BM_Letter(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  int letter = 0;
  for (auto _ : state) {
    letter = letter % 26 + 1;  // A, B, ... Z, A, ...
    form.RzStringGrid1->setCurrentCell(letter, 0);
    Window().Ready();
  }
  form.RzStringGrid1->setCurrentCell(0, 0);
}
BENCHMARK(BM_Letter)->Unit(benchmark::kMillisecond);

void BM_SortChange(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  int entry = 0;
  for (auto _ : state) {
    entry = (entry + 1) % 4;
    form.RzComboBox1->setCurrentIndex(entry);
    form.RzComboBox1Change();
    Window().Ready();
  }
}
BENCHMARK(BM_SortChange)->Unit(benchmark::kMillisecond);

// A text found at the beginning of an organization name.
void BM_SearchFound(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  const std::array<const char*, 3> texts = {"kor", "Mis", "b"};
  std::size_t i = 0;
  for (auto _ : state) {
    form.RzButtonEdit1->setText(texts[i++ % texts.size()]);
    form.RzButtonEdit1ButtonClick();
    Window().Ready();
  }
}
BENCHMARK(BM_SearchFound)->Unit(benchmark::kMillisecond);

// A text found nowhere: the list is rebuilt and stands on its last record.
void BM_SearchNotFound(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  for (auto _ : state) {
    state.PauseTiming();
    form.dbAdvSGOrganizations->MoveBy(-5);
    state.ResumeTiming();
    form.RzButtonEdit1->setText("zzz");
    form.RzButtonEdit1ButtonClick();
    Window().Ready();
  }
}
BENCHMARK(BM_SearchNotFound)->Unit(benchmark::kMillisecond);

void BM_OrganizationChange(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  int step = 1;
  for (auto _ : state) {
    if (!form.dbAdvSGOrganizations->MoveBy(step)) {
      step = -step;
      form.dbAdvSGOrganizations->MoveBy(step);
    }
    Window().Ready();
  }
}
BENCHMARK(BM_OrganizationChange)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  browser::TvrRzDBGrid* grid = form.dbAdvSGOrganizations;
  int pages = 0;
  for (auto _ : state) {
    // Down 50 pages, then back up, and again.
    const int key = (pages++ / 50) % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    Window().Ready();
  }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

// The End and Home keys in the organization list, alternately.
void BM_EndHome(benchmark::State& state) {
  browser::TfrmMainForm& form = Start();
  bool end = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, end ? Qt::Key_End : Qt::Key_Home,
                    Qt::NoModifier);
    end = !end;
    QApplication::sendEvent(form.dbAdvSGOrganizations, &press);
    Window().Ready();
  }
}
BENCHMARK(BM_EndHome)->Unit(benchmark::kMillisecond);

}  // namespace
