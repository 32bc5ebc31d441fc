/*
 * Fills the four address tables with generated records for one request. Generate adds each book,
 * then that book's organizations with their contacts, then the book's private persons, and hands
 * each child the identifier just made for its parent. Each Add method clears the table's record,
 * fills its fields with random lowercase text or fixed values, and passes it to Append. Append
 * retries a refused append lock and, if the lock stays refused, cancels the record and has Stop
 * write the message from the per-run counts. RunScope wraps the whole run and puts flushing and
 * the tables' controls back on every exit, including an exception.
 */
#include "browser/testdata/test_data_generator.h"

#include <filesystem>

#include "data/data_module.h"
#include "data/record_id.h"
#include "engine/engine.h"
#include "platform/clock.h"

namespace browser {

namespace {

// Strips blanks from both ends; empty or all-blank text gives an empty string, so the npos case
// never reaches substr.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Switches the four tables' controls and the engine's flushing off for the
// run, and back however it ends. The tables stay open shared: reopening
// them exclusively would replace their fields under the address-book
// window's grids, which keep painting while the run shows its progress.
class RunScope {
 public:
  // The two flush settings are saved before being switched off, so the destructor puts back the
  // caller's values rather than the member defaults.
  RunScope(data::TfrmDM& tables, engine::Engine& engine)
      : tables_(tables), engine_(engine) {
    engine::EngineSettings& settings = engine_.settings();
    flush_ = settings.flush_on_write;
    flushIndex_ = settings.flush_index_on_write;
    settings.flush_on_write = false;
    settings.flush_index_on_write = false;
    for (TTzDbf* table : Tables()) table->DisableControls();
  }
  // A destructor must not throw, since that would end the program while an engine error is already
  // unwinding, so each restoring step is caught and the steps after it still run.
  ~RunScope() {
    engine_.settings().flush_index_on_write = flushIndex_;
    try {
      engine_.SetFlushOnWrite(flush_);
    } catch (...) {
      // Recorded by the engine; the tables were written at their close.
    }
    for (TTzDbf* table : Tables()) {
      try {
        table->EnableControls();
      } catch (...) {
        // The run's own error, if any, is the one reported.
      }
    }
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

  // Whether the run appends to tables held exclusively (the engine then
  // gathers the appends): so when the installation opens them that way.
  bool exclusive() const {
    // One table opened shared is enough to make the whole run count as shared.
    for (TTzDbf* table : Tables()) {
      if (!table->Exclusive()) return false;
    }
    return true;
  }

 private:
  // Built on each call from the data module, so the scope holds no pointers of its own that could
  // go stale.
  std::array<TTzDbf*, 4> Tables() const {
    return {&tables_.TzDbf1, &tables_.TzDbf2, &tables_.TzDbf3, &tables_.TzDbf4};
  }

  data::TfrmDM& tables_;
  engine::Engine& engine_;
  // Overwritten in the constructor before any use.
  bool flush_ = true;
  bool flushIndex_ = true;
};

}  // namespace

std::string WayText(bool exclusive) {
  return exclusive ? "Snelle invoer: de tabellen zijn exclusief geopend"
                   : "Gedeelde invoer: de tabellen zijn gedeeld geopend";
}

// For example, counters {2, 3, 1, 4} give "Adresboek: 2 - Organisatie: 3 - Contactpersonen: 1 -
// Privé-personen: 4".
std::string ProgressText(const TestDataCounters& counters) {
  return "Adresboek: " + std::to_string(counters.book) + " - Organisatie: " +
         std::to_string(counters.organization) + " - Contactpersonen: " +
         std::to_string(counters.contact) + " - Privé-personen: " +
         std::to_string(counters.privatePerson);
}

// Seeded from random_device, so two runs give different text; the lock wait starts from the
// engine's semaphore timing until SetLockWait changes it.
TestDataGenerator::TestDataGenerator(data::TfrmDM& tables, engine::Engine& engine,
                                     TestDataCounters& counters)
    : tables_(tables),
      engine_(engine),
      counters_(counters),
      random_(std::random_device{}()) {
  const engine::SemaphoreTiming timing;
  lockAttempts_ = timing.lock_attempts;
  lockPauseMs_ = timing.lock_pause_ms;
}

void TestDataGenerator::SetLockWait(int attempts, unsigned pauseMs) {
  // Anything below one counts as one, so the lock is asked once and a single refusal stops the
  // run.
  lockAttempts_ = attempts < 1 ? 1 : attempts;
  lockPauseMs_ = pauseMs;
}

// Each character is drawn uniformly from 'a' to 'z'; a length of 0 gives an empty string.
std::string TestDataGenerator::RandomText(int length) {
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string text(static_cast<std::size_t>(length), 'a');
  for (char& c : text) c = static_cast<char>(letter(random_));
  return text;
}

bool TestDataGenerator::Append(TTzDbf& table) {
  // With lockAttempts_ = 3: attempt 1 fails and pauses, attempt 2 fails and pauses, attempt 3
  // fails and stops the run. That makes three asks and two pauses, and window messages are handled
  // during each pause.
  for (int attempt = 1; !table.ALock(); ++attempt) {
    if (attempt >= lockAttempts_) {
      table.Cancel();  // the prepared record goes nowhere
      return Stop(table);
    }
    platform::SleepMs(lockPauseMs_);
    platform::ProcessPendingMessages();
  }
  // If AppendRec throws, the lock is released before the error goes on, so the table is not left
  // locked; OnRecord fires only after a stored record.
  try {
    table.AppendRec();
  } catch (...) {
    table.UnLock();
    throw;
  }
  table.UnLock();
  if (OnRecord) OnRecord();
  return true;
}

// Only the file name, without its folder, appears in the message; the counts are those of this run
// up to the refused record. Returning false lets each caller pass the result straight up.
bool TestDataGenerator::Stop(TTzDbf& table) {
  const std::string file =
      std::filesystem::path(table.DbfFileName()).filename().string();
  stopMessage_ = "Gestopt: " + file +
                 " kon niet worden vergrendeld om een record toe te voegen "
                 "(een andere gebruiker voegt records toe).\r"
                 "Toegevoegd zijn: adresboeken " + std::to_string(added_.books) +
                 ", organisaties " + std::to_string(added_.organizations) +
                 ", contactpersonen " + std::to_string(added_.contacts) +
                 ", privé-personen " + std::to_string(added_.privatePersons) + ".";
  return false;
}

bool TestDataGenerator::Generate(const TestDataRequest& request) {
  // Per-run results are reset here, while the shared counters keep their values between runs.
  added_ = {};
  stopMessage_.clear();
  // The scope is set up before OnStart, so Exclusive() already answers when the window is told
  // that the run has started.
  RunScope scope(tables_, engine_);
  exclusive_ = scope.exclusive();
  if (OnStart) OnStart();
  // A request for no books still calls OnStart and reports success with nothing added.
  if (request.books < 1) return true;
  counters_.book = 1;
  // The first failed add returns false at once; records already appended stay in the tables.
  for (int b = 0; b < request.books; ++b) {
    std::string bookId;
    if (!AddBook(bookId)) return false;
    if (request.organizationsPerBook >= 1) {
      // The organization and contact numbers restart at 1 under each parent, so they count within
      // that parent, not in total.
      counters_.organization = 1;
      for (int o = 0; o < request.organizationsPerBook; ++o) {
        std::string organizationId;
        if (!AddOrganization(bookId, organizationId)) return false;
        if (request.contactsPerOrganization >= 1) {
          counters_.contact = 1;
          for (int c = 0; c < request.contactsPerOrganization; ++c) {
            if (!AddContact(organizationId)) return false;
            ++counters_.contact;
          }
        }
        ++counters_.organization;
      }
    }
    if (request.privatePersonsPerBook >= 1) {
      counters_.privatePerson = 1;
      for (int p = 0; p < request.privatePersonsPerBook; ++p) {
        if (!AddPrivatePerson(bookId)) return false;
        ++counters_.privatePerson;
      }
    }
    ++counters_.book;
  }
  return true;
}

bool TestDataGenerator::AddBook(std::string& id) {
  TTzDbf& t = tables_.TzDbf1;
  // The identifier is made before the append and handed back through `id`, so the children can be
  // linked to it.
  id = data::NewRecordId();
  t.ClearRecord();
  t.PutFieldStr("a_id", id);
  t.PutFieldStr("a_name", RandomText(10));
  if (!Append(t)) return false;
  ++added_.books;
  return true;
}

bool TestDataGenerator::AddOrganization(const std::string& bookId, std::string& id) {
  TTzDbf& t = tables_.TzDbf2;
  id = data::NewRecordId();
  t.ClearRecord();
  t.PutFieldStr("o_id", id);
  t.PutFieldStr("o_a_id", bookId);
  t.PutFieldStr("o_name_1", RandomText(25));
  t.PutFieldStr("o_name_2", RandomText(25));
  // Physical, mailing and the third address block are filled alike and differ only in house
  // number: 10, 12 and 14.
  const char* prefixes[] = {"o_pa_", "o_ma_", "o_ba_"};
  const char* numbers[] = {"10", "12", "14"};
  for (int i = 0; i < 3; ++i) {
    const std::string p = prefixes[i];
    t.PutFieldStr(p + "s", RandomText(20));
    t.PutFieldStr(p + "n", numbers[i]);
    t.PutFieldStr(p + "a", RandomText(1));
    t.PutFieldStr(p + "pc", RandomText(7));
    t.PutFieldStr(p + "pl", RandomText(20));
  }
  t.PutFieldStr("o_c", "AU");
  // The list columns from the physical address as stored.
  t.PutFieldStr("o_grid_s", Trim(t.GetFieldStr("o_pa_s")) + " " +
                                Trim(t.GetFieldStr("o_pa_n")) + " " +
                                Trim(t.GetFieldStr("o_pa_a")));
  // Postcode and place are copied as read back, without Trim, whereas the street column joins
  // trimmed parts, e.g. street, "10" and "q" become "street 10 q".
  t.PutFieldStr("o_grid_pc", t.GetFieldStr("o_pa_pc"));
  t.PutFieldStr("o_grid_pl", t.GetFieldStr("o_pa_pl"));
  for (const char* field : {"o_tel_1", "o_tel_2", "o_fax_1", "o_fax_2"}) {
    t.PutFieldStr(field, RandomText(10));
  }
  t.PutFieldStr("o_email", RandomText(15));
  t.PutFieldStr("o_http", RandomText(15));
  t.PutFieldStr("o_remarks", RandomText(25));
  if (!Append(t)) return false;
  ++added_.organizations;
  return true;
}

bool TestDataGenerator::AddContact(const std::string& organizationId) {
  TTzDbf& t = tables_.TzDbf3;
  t.ClearRecord();
  t.PutFieldStr("c_id", data::NewRecordId());
  t.PutFieldStr("c_o_id", organizationId);
  // Contacts are added with c_standard false; the private address takes house number 16.
  t.PutFieldBool("c_standard", false);
  t.PutFieldStr("c_ln", RandomText(25));
  t.PutFieldStr("c_mn", RandomText(7));
  for (const char* field : {"c_init", "c_pr_t", "c_po_t"}) {
    t.PutFieldStr(field, RandomText(5));
  }
  t.PutFieldStr("c_fn", RandomText(10));
  t.PutFieldStr("c_greet", "3Dear");
  t.PutFieldStr("c_dep", RandomText(20));
  t.PutFieldStr("c_occ", RandomText(20));
  for (const char* field : {"c_bd_tel_1", "c_bd_tel_2", "c_bd_fax_1", "c_bd_fax_2",
                            "c_bd_mob_1", "c_bd_mob_2", "c_bd_email"}) {
    t.PutFieldStr(field, RandomText(15));
  }
  t.PutFieldStr("c_remarks", RandomText(25));
  t.PutFieldStr("c_pd_s", RandomText(20));
  t.PutFieldStr("c_pd_n", "16");
  t.PutFieldStr("c_pd_a", RandomText(1));
  t.PutFieldStr("c_pd_pc", RandomText(7));
  t.PutFieldStr("c_pd_pl", RandomText(20));
  for (const char* field : {"c_pd_tel_1", "c_pd_tel_2", "c_pd_fax_1", "c_pd_fax_2",
                            "c_pd_mob_1", "c_pd_mob_2"}) {
    t.PutFieldStr(field, RandomText(10));
  }
  t.PutFieldStr("c_pd_email", RandomText(15));
  t.PutFieldStr("c_pd_http", RandomText(15));
  if (!Append(t)) return false;
  ++added_.contacts;
  return true;
}

// A private person hangs directly under its book, with no organization level, and gets house
// number 18 and country AU.
bool TestDataGenerator::AddPrivatePerson(const std::string& bookId) {
  TTzDbf& t = tables_.TzDbf4;
  t.ClearRecord();
  t.PutFieldStr("pp_id", data::NewRecordId());
  t.PutFieldStr("pp_a_id", bookId);
  t.PutFieldStr("pp_ln", RandomText(25));
  t.PutFieldStr("pp_mn", RandomText(7));
  for (const char* field : {"pp_init", "pp_pr_t", "pp_po_t"}) {
    t.PutFieldStr(field, RandomText(5));
  }
  t.PutFieldStr("pp_fn", RandomText(10));
  t.PutFieldStr("pp_greet", "3Dear");
  t.PutFieldStr("pp_s", RandomText(20));
  t.PutFieldStr("pp_n", "18");
  t.PutFieldStr("pp_a", RandomText(1));
  t.PutFieldStr("pp_pc", RandomText(7));
  t.PutFieldStr("pp_pl", RandomText(20));
  t.PutFieldStr("pp_c", "AU");
  for (const char* field : {"pp_tel_1", "pp_tel_2", "pp_fax_1", "pp_fax_2",
                            "pp_mob_1", "pp_mob_2"}) {
    t.PutFieldStr(field, RandomText(10));
  }
  t.PutFieldStr("pp_email", RandomText(15));
  t.PutFieldStr("pp_http", RandomText(15));
  t.PutFieldStr("pp_remarks", RandomText(25));
  if (!Append(t)) return false;
  ++added_.privatePersons;
  return true;
}

}  // namespace browser
