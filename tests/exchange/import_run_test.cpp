// The import and export over real tables: round trips in both formats,
// duplicates, rejected records and what a dry run or a cancel leaves.

#include <gtest/gtest.h>

#include <memory>

#include "data/data_module.h"
#include "engine/engine.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"
#include "platform/scripted_dialog_service.h"
#include "tests/data/data_test_support.h"

namespace {

using exchange::AddressEntry;
using exchange::Fields;

// Tests import and export over scratch databases made by the data module. A source book is filled
// with awkward values, exported as vCard and as CSV, and imported into a second database. The
// records are compared with identifiers stripped, and a second import must add nothing. Further
// tests check that a record failing any field is stored not at all, that truncation stores cut
// values, that a dry run stores nothing, and that a cancel keeps what was already stored. kBook is
// the source book's identifier, and every organization and private person links to it.
constexpr const char* kBook = "{0B000000-0000-4000-8000-000000000001}";

// A database folder with its data module open.
class Database {
 public:
  // Any error from CreateDataModule throws, so a test stops before using a half-made database.
  Database() {
    const std::string error =
        data::CreateDataModule(dm_, engine_, dialogs_, folder_.path().string(), 2);
    if (!error.empty()) throw std::runtime_error(error);
  }
  data::TfrmDM& dm() { return *dm_; }
  const data_test::ScratchFolder& folder() const { return folder_; }

  // Fields are set on a cleared record buffer. c_standard is boolean ("T" gives true), and every
  // other field is set as a string. The record is appended under an append lock that is released
  // afterwards. If the lock fails, the ASSERT returns from Append and nothing is appended.
  void Append(TTzDbf& table, const Fields& fields) {
    table.ClearRecord();
    for (const auto& [name, value] : fields) {
      if (name == "c_standard") table.PutFieldBool(name, value == "T");
      else table.PutFieldStr(name, value);
    }
    ASSERT_TRUE(table.ALock());
    table.AppendRec();
    table.UnLock();
  }

 private:
  data_test::ScratchFolder folder_;
  engine::Engine engine_;
  platform::ScriptedDialogService dialogs_;
  // dm_ is declared last, so it is destroyed before the engine, dialog service and folder it was
  // created with.
  std::unique_ptr<data::TfrmDM> dm_;
};

// A book with what the formats find hard: separators and quotes, accents,
// remarks over several lines, a number in a street's name, an organization
// with two contacts (one the default), one without contacts, and a private
// person with every field.
void FillSourceBook(Database& db) {
  data::TfrmDM& dm = db.dm();
  // The four tables get the a_, o_, c_ and pp_ fields in turn. Organizations link to the book by
  // o_a_id, and contacts link to their organization by c_o_id.
  db.Append(dm.TzDbf1, {{"a_id", kBook}, {"a_name", "Bron"}});
  const std::string org1 = "{0A000000-0000-4000-8000-000000000001}";
  const std::string org2 = "{0A000000-0000-4000-8000-000000000002}";
  // "Plein 1944" puts a number inside the street name, and the remarks hold CRLF and a literal
  // backslash.
  db.Append(dm.TzDbf2,
            {{"o_id", org1}, {"o_a_id", kBook}, {"o_name_1", "Café \"Noord\"; B.V."},
             {"o_name_2", "Afdeling, zuid"}, {"o_pa_s", "Plein 1944"}, {"o_pa_pc", "1234 AB"},
             {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"}, {"o_ma_s", "Postbus"}, {"o_ma_n", "12"},
             {"o_ma_pc", "1000 AA"}, {"o_ma_pl", "Amsterdam"}, {"o_ba_s", "Kade"},
             {"o_ba_n", "3"}, {"o_ba_a", "bis"}, {"o_ba_pc", "1001 BB"}, {"o_ba_pl", "Diemen"},
             {"o_grid_s", "Plein 1944"}, {"o_grid_pc", "1234 AB"}, {"o_grid_pl", "Amsterdam"},
             {"o_tel_1", "020-1111111"}, {"o_tel_2", "020-2222222"}, {"o_fax_1", "020-3333333"},
             {"o_fax_2", "020-4444444"}, {"o_email", "info@noord.example"},
             {"o_http", "https://noord.example"}, {"o_remarks", "Regel één\r\nRegel \\twee"}});
  db.Append(dm.TzDbf3,
            {{"c_id", "{0C000000-0000-4000-8000-000000000001}"}, {"c_o_id", org1},
             {"c_ln", "Berg"}, {"c_mn", "van den"}, {"c_init", "J.P."}, {"c_fn", "Jan"},
             {"c_pr_t", "Dr."}, {"c_po_t", "MSc"}, {"c_greet", "heer"}, {"c_dep", "Inkoop, Noord"},
             {"c_occ", "Hoofd"}, {"c_bd_tel_2", "020-5555555"}, {"c_bd_fax_1", "020-6666666"},
             {"c_bd_mob_1", "06-11111111"}, {"c_bd_mob_2", "06-22222222"},
             {"c_bd_email", "jan@noord.example"}, {"c_remarks", "Belt graag;\r\n's ochtends"},
             {"c_pd_s", "Laan"}, {"c_pd_n", "7"}, {"c_pd_pc", "1111 CC"}, {"c_pd_pl", "Weesp"},
             {"c_pd_tel_1", "0294-111111"}, {"c_pd_email", "jan@thuis.example"},
             {"c_pd_http", "https://jan.example"}, {"c_standard", "T"}});
  // The second contact has only its names, both with accents, and no c_standard.
  db.Append(dm.TzDbf3, {{"c_id", "{0C000000-0000-4000-8000-000000000002}"},
                        {"c_o_id", org1}, {"c_ln", "Çelik"}, {"c_fn", "Aïda"}});
  // The second organization has no contacts, and its address has the addition "bus 3".
  db.Append(dm.TzDbf2, {{"o_id", org2}, {"o_a_id", kBook}, {"o_name_1", "Zuid Bouw"},
                        {"o_c", "BE"}, {"o_pa_s", "Markt"}, {"o_pa_n", "5"},
                        {"o_pa_a", "bus 3"}, {"o_pa_pc", "9000"}, {"o_pa_pl", "Gent"},
                        {"o_grid_s", "Markt"}, {"o_grid_pc", "9000"}, {"o_grid_pl", "Gent"}});
  db.Append(dm.TzDbf4,
            {{"pp_id", "{0D000000-0000-4000-8000-000000000001}"}, {"pp_a_id", kBook},
             {"pp_ln", "Müller"}, {"pp_mn", "von"}, {"pp_init", "K."}, {"pp_fn", "Klaus"},
             {"pp_pr_t", "Prof."}, {"pp_po_t", "PhD"}, {"pp_greet", "Herr"},
             {"pp_s", "Hauptstraße"}, {"pp_n", "1"}, {"pp_a", "a"}, {"pp_pc", "10115"},
             {"pp_pl", "Berlin"}, {"pp_c", "DE"}, {"pp_tel_1", "+49 30 1"}, {"pp_tel_2", "+49 30 2"},
             {"pp_fax_1", "+49 30 3"}, {"pp_fax_2", "+49 30 4"}, {"pp_mob_1", "+49 170 1"},
             {"pp_mob_2", "+49 170 2"}, {"pp_email", "k@m.example"}, {"pp_http", "m.example"},
             {"pp_remarks", "Nur\r\nDeutsch, bitte"}});
}

// The entries without identifiers and links, which every import makes anew.
std::vector<AddressEntry> WithoutIds(std::vector<AddressEntry> entries) {
  // Every identifier and link field is erased from the entry and from each contact, because the
  // imported copies get new ones.
  const auto strip = [](Fields& f) {
    for (const char* id : {"o_id", "o_a_id", "c_id", "c_o_id", "pp_id", "pp_a_id"}) f.erase(id);
  };
  for (AddressEntry& e : entries) {
    strip(e.fields);
    for (Fields& c : e.contacts) strip(c);
  }
  return entries;
}

// Parses with no column mapping and imports into a book named "Doel" unless the options name one.
// RunImport adds its counts to the parse report, so the returned report covers parsing and
// storing.
exchange::ImportReport Import(Database& db, const std::string& bytes, exchange::FileFormat format,
                              exchange::ImportOptions options = {}) {
  exchange::ParsedFile parsed = exchange::ParseExchangeFile(bytes, format, {}, {});
  if (options.bookName.empty()) options.bookName = "Doel";
  const std::string error = exchange::RunImport(db.dm(), parsed.entries, options, parsed.report);
  EXPECT_EQ(error, "");
  return parsed.report;
}

class RoundTrip : public ::testing::TestWithParam<exchange::FileFormat> {};

TEST_P(RoundTrip, ExportThenImportGivesTheSameRecords) {
  Database source;
  FillSourceBook(source);
  // There are three entries: the two organizations, with the contacts inside the first, and the
  // private person.
  const std::vector<AddressEntry> original = exchange::ReadBookEntries(source.dm(), kBook);
  ASSERT_EQ(original.size(), 3u);
  const std::string file = exchange::WriteExchangeFile(original, GetParam());

  Database target;
  const exchange::ImportReport report = Import(target, file, GetParam());
  EXPECT_EQ(report.organizationsAdded, 2);
  EXPECT_EQ(report.contactsAdded, 2);
  EXPECT_EQ(report.privatePersonsAdded, 1);
  EXPECT_EQ(report.rejected, 0);
  // The streamed message is evaluated only when the expectation fails, that is, when lines is
  // non-empty, so lines[0] exists there.
  EXPECT_TRUE(report.lines.empty()) << report.lines[0].place << ": " << report.lines[0].text;

  // FindBook gives the identifier of the book with that name, or an empty string when none exists.
  const std::string book = exchange::FindBook(target.dm(), "Doel");
  ASSERT_FALSE(book.empty());
  const auto imported = WithoutIds(exchange::ReadBookEntries(target.dm(), book));
  const auto expected = WithoutIds(original);
  ASSERT_EQ(imported.size(), expected.size());
  // The comparison is by index, so it relies on ReadBookEntries giving both books' entries in the
  // same order.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(imported[i].fields, expected[i].fields) << i;
    EXPECT_EQ(imported[i].contacts, expected[i].contacts) << i;
  }

  // The same file again adds nothing.
  const exchange::ImportReport again = Import(target, file, GetParam());
  EXPECT_EQ(again.organizationsAdded + again.contactsAdded + again.privatePersonsAdded, 0);
  // Each of the three entries is counted as a duplicate once. The contacts inside the first
  // organization add no separate count.
  EXPECT_EQ(again.duplicates, 3);
  EXPECT_EQ(exchange::ReadBookEntries(target.dm(), book).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip,
                         ::testing::Values(exchange::FileFormat::VCard, exchange::FileFormat::Csv),
                         [](const auto& info) {
                           // The generator makes the test names end in "VCard" and "Csv".
                           return info.param == exchange::FileFormat::VCard ? "VCard" : "Csv";
                         });

// Cards of one organization: its first contact fits, its second has a name
// the table's code page cannot hold.
constexpr const char* kOrganizationCards =
    "BEGIN:VCARD\nVERSION:4.0\nN:Eerste;Piet\nORG:Firma X\n"
    "ADR;TYPE=work:;;Weg 1;Ede;;6711 AA;Atlantis\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nN:Ωmega;Kees\nORG:Firma X\n"
    "ADR;TYPE=work:;;Weg 1;Ede;;6711 AA;NL\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nN:Langenaamvaneenpersoondienietindetabelpastomdatzijtelangis;Ans\n"
    "END:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nN:Kort;Bob\nADR:;;Weg 2;Pristina;;10000;XK\nEND:VCARD\n";

TEST(ImportRun, ARecordIsStoredWholeOrNotAtAll) {
  Database db;
  exchange::ImportOptions options;
  // Only "NL" counts as having a layout.
  options.hasLayout = [](const std::string& code) { return code == "NL"; };
  const exchange::ImportReport report =
      Import(db, kOrganizationCards, exchange::FileFormat::VCard, options);
  // The two cards of "Firma X" form one organization. It is rejected as a whole because its second
  // contact's last name cannot be stored, and the over-long name of card 3 is rejected too. That
  // leaves card 4 as the one private person stored.
  EXPECT_EQ(report.rejected, 2);
  EXPECT_EQ(report.organizationsAdded, 0);
  EXPECT_EQ(report.privatePersonsAdded, 1);
  EXPECT_EQ(db.dm().TzDbf2.GetFilteredCount(), 0);
  EXPECT_EQ(db.dm().TzDbf3.GetFilteredCount(), 0);  // the fitting contact neither
  ASSERT_EQ(report.lines.size(), 2u);
  EXPECT_EQ(report.lines[0].place, "card 1");
  // The fault is in card 2, but the organization is reported at card 1, where it begins.
  EXPECT_EQ(report.lines[0].text, "Cannot store the characters \"Ω\" in field \"c_ln\"");
  EXPECT_EQ(report.lines[1].place, "card 3");
  EXPECT_NE(report.lines[1].text.find("longer than field pp_ln (50 characters)"), std::string::npos);
  // A code without a layout is stored and listed.
  EXPECT_EQ(report.countriesWithoutLayout.at("XK"), 1);
}

TEST(ImportRun, TruncateCutsAndSays) {
  Database db;
  exchange::ImportOptions options;
  options.truncate = true;
  const exchange::ImportReport report =
      Import(db, kOrganizationCards, exchange::FileFormat::VCard, options);
  // With truncate set, card 3's name is cut to 50 characters and stored, so two private persons
  // are added.
  EXPECT_EQ(report.privatePersonsAdded, 2);
  bool said = false;
  for (const auto& line : report.lines) said = said || line.text.find("cut to 50") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(ImportRun, DryRunAndCancelStoreWhatTheySay) {
  Database db;
  exchange::ImportOptions dry;
  // A dry run counts what it would add and reports a new book, but the book and person tables stay
  // empty.
  dry.dryRun = true;
  const exchange::ImportReport report = Import(db, kOrganizationCards, exchange::FileFormat::VCard, dry);
  EXPECT_EQ(report.privatePersonsAdded, 1);
  EXPECT_TRUE(report.bookCreated);
  EXPECT_EQ(db.dm().TzDbf1.GetFilteredCount(), 0);
  EXPECT_EQ(db.dm().TzDbf4.GetFilteredCount(), 0);

  exchange::ImportOptions cancel;
  // Returning false cancels the import. Once one card is done the callback refuses, so the import
  // stops before card 2. The first person stays stored, and it is the only one, because the dry
  // run before stored nothing.
  cancel.progress = [](int done, int) { return done < 1; };
  const std::string twoPersons =
      "BEGIN:VCARD\nN:Een;A\nEND:VCARD\nBEGIN:VCARD\nN:Twee;B\nEND:VCARD\n";
  const exchange::ImportReport stopped = Import(db, twoPersons, exchange::FileFormat::VCard, cancel);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(stopped.stoppedBefore, "card 2");
  EXPECT_EQ(db.dm().TzDbf4.GetFilteredCount(), 1);
}

}  // namespace
