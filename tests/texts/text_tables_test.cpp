// The two text tables: the rows other windows rely on, the lookup rules, the
// composed country message and the completeness of both tables.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "texts/text_entry.h"
#include "texts/text_tables.h"

namespace {

// Language numbers passed to the lookups; any other value gives empty text, as a test below
// checks.
constexpr int kDutch = 1;
constexpr int kEnglish = 2;

// One expected entry: a program, its text number, and the Dutch and English texts for that number.
struct Row {
  Program program;
  int number;
  std::string dutch;
  std::string english;
};

// Names the program in failure traces, so a failed row shows which table it came from.
std::string Name(Program program) {
  return program == Program::Addin ? "add-in" : "configuration tool";
}

// Rows that windows and message boxes show verbatim, in both languages.
const std::vector<Row>& TellingRows() {
  // Rows 1082 and 1086 are the second label of a stacked pair, so only their English text is
  // filled. The list is built once, on the first call.
  static const std::vector<Row> rows = {
      {Program::Addin, 1, "Velorin", "Velorin"},
      {Program::Addin, 1000, "<< Geen adresboeken >>", "<< No addressbooks >>"},
      {Program::Addin, 1005, "Organisaties", "Organizations"},
      {Program::Addin, 1013, "Privé-personen", "Private Contacts"},
      {Program::Addin, 1065,
       "Kopiëer gegevens van bezoekadres naar post- en factuuradres",
       "Copy data from physical address to mailing- and billing address"},
      {Program::Addin, 1071, "ALock error. Wilt u het nog een keer proberen?",
       "ALock error. Do you want to try again?"},
      {Program::Addin, 1072, "RLock error. Wilt u het nog een keer proberen?",
       "RLock error. Do you want to try again?"},
      {Program::Addin, 1073, "Persoonlijke\r\ninstellingen",
       "Personal\r\nsettings"},
      {Program::Addin, 1081, "Afstand tussen adres en KIX-code",
       "Distance between address and"},
      {Program::Addin, 1082, "", "KIX-code"},
      {Program::Addin, 1098, "Privé-adres contactpersoon",
       "Privat address of contact"},
      {Program::Addin, 1116, "<< Zoek tekst >>", "<< Search text >>"},
      {Program::Addin, 2000, "Wilt u de wijzigingen opslaan?",
       "Do you want to save the changes?"},
      {Program::Addin, 2001, "Bedrijfsnaam is een verplicht veld.",
       "Company name is mandatory."},
      {Program::Addin, 2002, "Achternaam is een verplicht veld.",
       "Lastname is mandatory."},
      {Program::Addin, 2003, "Wilt u dit record verwijderen?",
       "Do you want to delete this record?"},
      {Program::Addin, 2004,
       "Dit record is in gebruik door een andere gebruiker.",
       "This record is in use by another user."},
      {Program::Addin, 2005,
       "Wilt u deze contactpersoon als standaard contactpersoon instellen?",
       "Do you want to make this contact the standard contact?"},
      {Program::Addin, 2006,
       "Wilt u deze contactpersoon niet meer als standaard contactpersoon "
       "instellen?",
       "Do you want to make this contact not the standard contact anymore?"},
      {Program::Addin, 2007,
       "Kan bestaande standaard contactpersoon niet de-selecteren.",
       "Cannot deselect current contact."},
      {Program::Addin, 2011, "Omschrijving is een verplicht veld.",
       "Description is mandatory."},
      {Program::ConfigTool, 1000, "Organisatie", "Organization"},
      {Program::ConfigTool, 1020, "Man", "Male"},
      {Program::ConfigTool, 1021, "Vrouw", "Female"},
      {Program::ConfigTool, 1022, "Niet bekend", "Unknown"},
      {Program::ConfigTool, 1054, "Achter de straat", "Behind the street"},
      {Program::ConfigTool, 1055, "Voor de straat", "Before the street"},
      {Program::ConfigTool, 1056, "Voor de plaats", "Before the place"},
      {Program::ConfigTool, 1057, "Achter de plaats", "Behind the place"},
      {Program::ConfigTool, 1058, "Onder de plaats", "Beneath the place"},
      {Program::ConfigTool, 1059, "Onder het land", "Beneath the country"},
      {Program::ConfigTool, 1060, " Aantal spaties na",
       " Number of spaces after "},
      {Program::ConfigTool, 1075, "Verplicht veld", "Mandatory field"},
      {Program::ConfigTool, 1076, "Land bestaat al.", "Country already exists."},
      {Program::ConfigTool, 1077, "Weet u het zeker?", "Are you sure?"},
      {Program::ConfigTool, 1085, "Afstand tussen adres en KIX-code",
       "Distance between address and"},
      {Program::ConfigTool, 1086, "", "KIX-code"},
      {Program::ConfigTool, 1087, " Contact- of privé-persoon ",
       " Contact or privat contact "},
  };
  return rows;
}

TEST(TextTables, TellingRowsInBothLanguages) {
  for (const Row& row : TellingRows()) {
    // SCOPED_TRACE tags every failure in this loop body with the program and number.
    SCOPED_TRACE(Name(row.program) + " " + std::to_string(row.number));
    EXPECT_EQ(TextByNumber(row.program, row.number, kDutch), row.dutch);
    EXPECT_EQ(TextByNumber(row.program, row.number, kEnglish), row.english);
  }
}

TEST(TextTables, ProgramSpecificEntriesAgreeWithTextByNumber) {
  // The per-program lookups must agree with TextByNumber. The same caption sits under 1019 in the
  // add-in and 1074 in the tool.
  EXPECT_EQ(AddinTextByNumber(1019, kDutch), "Sluiten");
  EXPECT_EQ(AddinTextByNumber(1019, kEnglish), "Close");
  EXPECT_EQ(ConfigToolTextByNumber(1074, kDutch), "Sluiten");
  EXPECT_EQ(ConfigToolTextByNumber(1074, kEnglish), "Close");
}

// Group-box captions keep the blanks that hold them clear of the frame line.
TEST(TextTables, GroupCaptionsKeepTheirBlanks) {
  // Each caption has a leading and trailing blank in both languages, so trimming table texts would
  // fail here.
  const std::vector<Row> captions = {
      {Program::Addin, 1076, " Hoofdletters ", " Capitals "},
      {Program::Addin, 1078, " Lege regel(s) na ", " Empty line(s) after "},
      {Program::Addin, 1079, " KIX-code ", " KIX-code "},
      {Program::Addin, 1093, " Overige ", " Miscellenous "},
      {Program::Addin, 1100, " Adresoptie ", " Address options "},
      {Program::Addin, 1101, " Contactpersoon ", " Contact "},
      {Program::Addin, 1104, " Schrijfwijze ", " Spelling "},
      {Program::ConfigTool, 1027, " Standaard ", " Standard "},
      {Program::ConfigTool, 1031, " Hoofdletters ", " Capitals "},
      {Program::ConfigTool, 1052, " Positie ", " Position "},
      {Program::ConfigTool, 1088, " Aanspreektitels ", " Greetings "},
  };
  for (const Row& row : captions) {
    SCOPED_TRACE(Name(row.program) + " " + std::to_string(row.number));
    EXPECT_EQ(TextByNumber(row.program, row.number, kDutch), row.dutch);
    EXPECT_EQ(TextByNumber(row.program, row.number, kEnglish), row.english);
  }
}

TEST(TextTables, UnknownNumberGivesEmptyText) {
  for (int language : {kDutch, kEnglish}) {
    // Gaps inside the used ranges (1070, 1109, 2008), numbers just outside them (999, 1127, 2014),
    // zero, negatives and very large numbers all give empty text.
    for (int number : {1070, 1109, 0, -1, 999, 1127, 2008, 2014, 1000000}) {
      EXPECT_EQ(TextByNumber(Program::Addin, number, language), "") << number;
    }
    // For the tool, 1002 and 1070 are unused numbers inside its range, 1090 lies past it, and 2000
    // is used only by the add-in.
    for (int number : {1002, 1070, 1090, 1109, 2000}) {
      EXPECT_EQ(TextByNumber(Program::ConfigTool, number, language), "")
          << number;
    }
  }
}

TEST(TextTables, LanguageOtherThanDutchOrEnglishGivesEmptyText) {
  for (int language : {0, 3, -1}) {
    EXPECT_EQ(TextByNumber(Program::Addin, 1, language), "");
    EXPECT_EQ(TextByNumber(Program::Addin, 1018, language), "");
    // The composed country message also gives empty text for an unknown language, even when a
    // folder is given.
    EXPECT_EQ(AddinTextByNumber(2013, language, "/opt/velorin/"), "");
    EXPECT_EQ(TextByNumber(Program::ConfigTool, 1077, language), "");
  }
}

// The same number means a different text in each program.
TEST(TextTables, TablesAreNumberedIndependently) {
  EXPECT_EQ(TextByNumber(Program::Addin, 1000, kDutch),
            "<< Geen adresboeken >>");
  EXPECT_EQ(TextByNumber(Program::ConfigTool, 1000, kDutch), "Organisatie");
  EXPECT_EQ(TextByNumber(Program::Addin, 1005, kEnglish), "Organizations");
  EXPECT_EQ(TextByNumber(Program::ConfigTool, 1005, kEnglish), "Countries");
}

// The message names this installation's configuration program (the one of
// the installation's language), the add-in's folder where it lies, and the
// program that hosts the add-in; the rest is English in both languages.
TEST(TextTables, CountryMessageNamesProgramFolderAndHost) {
  // Only the quoted tool name differs between the two languages. The parts are joined by two lone
  // CRs.
  const std::string english =
      "Start 'Kelvaro' to add, edit or delete a country.\r\r"
      "This tool can be found at : /opt/velorin/\r\r"
      "Restart Writer Host for the new settings to take effect.";
  EXPECT_EQ(AddinTextByNumber(2013, kEnglish, "/opt/velorin/", "Writer Host"),
            english);
  // A folder given without its closing separator gets one.
  EXPECT_EQ(AddinTextByNumber(2013, kEnglish, "/opt/velorin", "Writer Host"),
            english);
  EXPECT_EQ(AddinTextByNumber(2013, kDutch, "/opt/velorin/", "Writer Host"),
            "Start 'Kelvaro_NL' to add, edit or delete a country.\r\r"
            "This tool can be found at : /opt/velorin/\r\r"
            "Restart Writer Host for the new settings to take effect.");
}

TEST(TextTables, CountryMessageWithoutFolderOrHost) {
  // With no folder the folder part stays empty, and with no host a generic word-processor wording
  // replaces the host name.
  const std::string expected =
      "Start 'Kelvaro' to add, edit or delete a country.\r\r"
      "This tool can be found at : \r\r"
      "Restart the word processor for the new settings to take effect.";
  EXPECT_EQ(AddinTextByNumber(2013, kEnglish), expected);
}

TEST(TextTables, FolderIsIgnoredForOtherNumbers) {
  // Only number 2013 is composed; for other numbers the folder argument changes nothing.
  EXPECT_EQ(AddinTextByNumber(2011, kDutch, "/opt/velorin/"),
            "Omschrijving is een verplicht veld.");
}

// Message texts break lines with a lone CR; only the two-line button caption
// 1073 uses CR LF, and no text holds a bare LF.
TEST(TextTables, LineBreaks) {
  // Both texts of every add-in entry are checked. Entry 1073 must hold CR LF and no other entry
  // may, and a text without CR LF must hold no LF at all.
  for (const TextEntry& entry : AddinTextTable()) {
    for (std::string_view text : {entry.dutch, entry.english}) {
      const bool hasCrLf = text.find("\r\n") != std::string_view::npos;
      EXPECT_EQ(hasCrLf, entry.number == 1073) << entry.number;
      if (!hasCrLf) {
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << entry.number;
      }
    }
  }
  // Tool texts hold no line break of either kind.
  for (const TextEntry& entry : ConfigToolTextTable()) {
    EXPECT_EQ(entry.dutch.find_first_of("\r\n"), std::string_view::npos);
    EXPECT_EQ(entry.english.find_first_of("\r\n"), std::string_view::npos);
  }
  // The composed message is checked after a folder is inserted, so the inserted parts must bring
  // no LF either.
  const std::string message = AddinTextByNumber(2013, kEnglish, "/x/");
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

// The numbers a program uses, plus those whose Dutch text is meant to be empty. It drives both the
// completeness check and the stray-number check.
struct Completeness {
  Program program;
  std::vector<int> numbers;         // every number the program uses
  std::set<int> dutchEmptyByDesign;  // second label of a stacked pair
};

// Inclusive at both ends: Range(3000, 3005) gives six numbers.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Takes the list by value and returns it with every number found in gaps removed. Gaps that are
// not in the list are ignored.
std::vector<int> Without(std::vector<int> numbers, std::set<int> gaps) {
  std::erase_if(numbers, [&](int n) { return gaps.count(n) != 0; });
  return numbers;
}

const std::vector<Completeness>& Tables() {
  // Built once by an immediately invoked lambda. Index 0 is the add-in and index 1 the tool, which
  // the tests below index directly.
  static const std::vector<Completeness> tables = [] {
    std::vector<int> addin = {1};
    // 1000 to 1126 is 127 numbers; removing these 18 leaves 109, which with number 1 gives 110.
    for (int n : Without(Range(1000, 1126),
                         {1020, 1026, 1030, 1033, 1035, 1037, 1038, 1039,
                          1040, 1041, 1042, 1058, 1059, 1060, 1061, 1070,
                          1109, 1111})) {
      addin.push_back(n);
    }
    for (int n : {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2011, 2013}) {
      addin.push_back(n);
    }
    for (int n : Range(3000, 3005)) addin.push_back(n);
    // Import and export of addresses.
    for (int n : Range(3100, 3136)) addin.push_back(n);
    // Envelopes and label sheets.
    for (int n : Range(3240, 3269)) addin.push_back(n);
    // The data boundary (record identifiers).
    addin.push_back(3300);
    // 1001 to 1089 is 89 numbers; removing these 25 leaves 64, and the ranges below add 7, 22, 12
    // and 17 for 122.
    std::vector<int> config = Without(
        Range(1001, 1089),
        {1002, 1006, 1007, 1008, 1009, 1010, 1011, 1013, 1014, 1015, 1016,
         1017, 1018, 1019, 1024, 1064, 1065, 1066, 1067, 1068, 1069, 1070,
         1071, 1072, 1078});
    // The built-in list of countries.
    for (int n : Range(1500, 1506)) config.push_back(n);
    // The sender line and the page of label sheets and envelopes.
    for (int n : Range(1600, 1621)) config.push_back(n);
    for (int n : Range(1630, 1641)) config.push_back(n);
    for (int n : Range(1650, 1666)) config.push_back(n);
    // 1082 and 1086 are the only numbers whose empty Dutch text is intended.
    return std::vector<Completeness>{
        {Program::Addin, addin, {1082}},
        {Program::ConfigTool, config, {1086}},
    };
  }();
  return tables;
}

TEST(TextTables, EveryUsedNumberHasBothTexts) {
  for (const Completeness& table : Tables()) {
    for (int number : table.numbers) {
      SCOPED_TRACE(Name(table.program) + " " + std::to_string(number));
      // English must be non-empty for every used number. Dutch must be empty exactly for the
      // listed numbers and non-empty for all others.
      EXPECT_NE(TextByNumber(table.program, number, kEnglish), "");
      if (table.dutchEmptyByDesign.count(number) != 0) {
        EXPECT_EQ(TextByNumber(table.program, number, kDutch), "");
      } else {
        EXPECT_NE(TextByNumber(table.program, number, kDutch), "");
      }
    }
  }
  // The counts guard the lists themselves: 194 is 110 + 10 + 6 + 37 + 30 + 1. A range edited by
  // mistake fails here even when every text exists.
  EXPECT_EQ(Tables()[0].numbers.size(), 194u);
  EXPECT_EQ(Tables()[1].numbers.size(), 122u);
}

// Neither table holds numbers beyond those the programs use (the tool's 1000
// is its own numbering of "Organisatie").
TEST(TextTables, TablesHoldNoStrayNumbers) {
  // Every table entry's number must appear in the used list, so an entry no program uses fails.
  std::set<int> addin(Tables()[0].numbers.begin(), Tables()[0].numbers.end());
  for (const TextEntry& entry : AddinTextTable()) {
    EXPECT_TRUE(addin.count(entry.number)) << entry.number;
  }
  std::set<int> config(Tables()[1].numbers.begin(), Tables()[1].numbers.end());
  // 1000 is added by hand because the tool's used list starts at 1001.
  config.insert(1000);
  for (const TextEntry& entry : ConfigToolTextTable()) {
    EXPECT_TRUE(config.count(entry.number)) << entry.number;
  }
}

}  // namespace
