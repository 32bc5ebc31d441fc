// CSV files of the common address programs and through a mapping file.

#include <gtest/gtest.h>

#include "exchange/csv_reader.h"
#include "tests/exchange/fixture_file.h"

namespace {

using exchange::EntryKind;
using exchange::FieldOf;
using exchange_test::FixtureBytes;
using exchange_test::ParseFixture;

// Tests the CSV side of the exchange code. ReadCsv is checked directly for quoting, row line
// numbers and unclosed quotes. ParseFixture then runs whole files through ParseExchangeFile: the
// delimiter and code page are detected, a known header set is recognized, columns become field
// names, and each row becomes an organization with its contact or a private person. A mapping file
// can name columns the built-in header sets do not know, and it reads back the same after
// WriteMappingFile.
TEST(CsvReader, QuotesDoubledQuotesAndLineBreaks) {
  // The header ends in CRLF, one row's three quoted cells hold a comma, doubled quotes and a
  // newline, an empty line follows, and the last row ends in two commas. The empty line gives no
  // row, so there are three rows: the header and two data rows.
  const auto table = exchange::ReadCsv("a,b,c\r\n\"x,1\",\"say \"\"hi\"\"\",\"two\nlines\"\n\nlast,,\n");
  EXPECT_EQ(table.delimiter, ',');
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"x,1", "say \"hi\"", "two\nlines"}));
  EXPECT_EQ(table.rows[2].line, 5);  // after the quoted line break and the empty line
  // The two trailing commas give two empty cells, so the row is as wide as the header.
  EXPECT_EQ(table.rows[2].cells, (std::vector<std::string>{"last", "", ""}));
  EXPECT_TRUE(table.problems.empty());
  // A quote still open at the end of input is reported as one problem.
  EXPECT_EQ(exchange::ReadCsv("a\n\"open").problems.size(), 1u);
}

TEST(CsvMapping, DutchOutlookWithSemicolonsInWindows1252) {
  const auto table = exchange::ReadCsv(FixtureBytes("outlook_nl.csv"));
  EXPECT_EQ(table.delimiter, ';');
  // The semicolon delimiter and the code page are both found from the file's bytes, not passed in.
  EXPECT_EQ(table.charset, exchange::Charset::Windows1252);

  const auto parsed = ParseFixture("outlook_nl.csv");
  EXPECT_EQ(parsed.report.headerSet, "Outlook (Dutch)");
  // unknownColumns lists the header cells that no column of the recognized set matched; here there
  // is exactly one.
  EXPECT_EQ(parsed.report.unknownColumns, (std::vector<std::string>{"Hobby"}));
  ASSERT_EQ(parsed.entries.size(), 2u);
  // The first row names a company, so it becomes an organization, and the person on the row
  // becomes its single contact.
  const auto& organization = parsed.entries[0];
  ASSERT_EQ(organization.kind, EntryKind::Organization);
  EXPECT_EQ(FieldOf(organization.fields, "o_name_1"), "Café Het Höekje");
  // The one address column comes back split into street, number and addition.
  EXPECT_EQ(FieldOf(organization.fields, "o_pa_s"), "Stationsweg");
  EXPECT_EQ(FieldOf(organization.fields, "o_pa_n"), "10");
  EXPECT_EQ(FieldOf(organization.fields, "o_pa_a"), "b");
  EXPECT_EQ(FieldOf(organization.fields, "o_c"), "NL");
  ASSERT_EQ(organization.contacts.size(), 1u);
  const auto& c = organization.contacts[0];
  EXPECT_EQ(FieldOf(c, "c_fn"), "José");
  EXPECT_EQ(FieldOf(c, "c_mn"), "van");
  EXPECT_EQ(FieldOf(c, "c_ln"), "Dijk");
  EXPECT_EQ(FieldOf(c, "c_occ"), "Eigenaar");
  EXPECT_EQ(FieldOf(c, "c_bd_mob_1"), "06-98765432");
  // Remarks keep CRLF between their lines.
  EXPECT_EQ(FieldOf(c, "c_remarks"), "Klant sinds 2010\r\nvaste tafel");
  // No company: a private person, its e-mail from the business column.
  const auto& person = parsed.entries[1];
  ASSERT_EQ(person.kind, EntryKind::PrivatePerson);
  EXPECT_EQ(FieldOf(person.fields, "pp_ln"), "Bakker");
  EXPECT_EQ(FieldOf(person.fields, "pp_pr_t"), "Mevr.");
  EXPECT_EQ(FieldOf(person.fields, "pp_fn"), "Renée");
  EXPECT_EQ(FieldOf(person.fields, "pp_email"), "renee@example.nl");
  EXPECT_EQ(parsed.entries[1].place, "line 4");  // the quoted line break counts
}

TEST(CsvMapping, GoogleAndThunderbird) {
  const auto google = ParseFixture("google.csv");
  EXPECT_EQ(google.report.headerSet, "Google Contacts");
  ASSERT_EQ(google.entries.size(), 1u);
  EXPECT_EQ(FieldOf(google.entries[0].fields, "pp_ln"), "Mulder");
  EXPECT_EQ(FieldOf(google.entries[0].fields, "pp_s"), "Lindelaan");
  EXPECT_EQ(FieldOf(google.entries[0].fields, "pp_n"), "8");
  EXPECT_EQ(FieldOf(google.entries[0].fields, "pp_tel_1"), "0592-123456");

  const auto thunderbird = ParseFixture("thunderbird.csv");
  EXPECT_EQ(thunderbird.report.headerSet, "Thunderbird");
  ASSERT_EQ(thunderbird.entries.size(), 1u);
  EXPECT_EQ(FieldOf(thunderbird.entries[0].fields, "o_name_1"), "Wit & Co");
  EXPECT_EQ(FieldOf(thunderbird.entries[0].fields, "o_c"), "DE");  // "Duitsland"
  // In this header set the name prefix stays in the last name, and c_mn stays empty.
  EXPECT_EQ(FieldOf(thunderbird.entries[0].contacts.at(0), "c_mn"), "");
  EXPECT_EQ(FieldOf(thunderbird.entries[0].contacts.at(0), "c_ln"), "de Wit");
}

TEST(CsvMapping, MappingFileForUnknownColumns) {
  const auto without = ParseFixture("club.csv");
  // "Voornaam" is an Outlook header; a first name alone is no record.
  EXPECT_EQ(without.report.unknownColumns,
            (std::vector<std::string>{"Naam", "Adres", "Postcode", "Woonplaats"}));
  // Without a mapping, the file's one data row yields no entry and is counted as rejected.
  EXPECT_TRUE(without.entries.empty());
  EXPECT_EQ(without.report.rejected, 1);

  std::map<std::string, std::string> mapping;
  std::string error;
  // The mapping maps a column header to a field name. ReadMappingFile fills it and returns false
  // with a message in error on failure.
  ASSERT_TRUE(exchange::ReadMappingFile(FixtureBytes("club.mapping"), mapping, &error)) << error;
  const auto parsed = ParseFixture("club.csv", mapping);
  ASSERT_EQ(parsed.entries.size(), 1u);
  EXPECT_EQ(FieldOf(parsed.entries[0].fields, "pp_ln"), "Kok");
  EXPECT_EQ(FieldOf(parsed.entries[0].fields, "pp_s"), "Beukenlaan");
  EXPECT_EQ(FieldOf(parsed.entries[0].fields, "pp_n"), "14");

  // An unknown field name fails, and the message names the line it was on.
  EXPECT_FALSE(exchange::ReadMappingFile("Naam=no_such_field\n", mapping, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos);
  // What the window saves reads back the same.
  std::map<std::string, std::string> again;
  // Writing the map and reading it into a fresh map gives an equal map.
  ASSERT_TRUE(exchange::ReadMappingFile(exchange::WriteMappingFile(mapping), again, &error));
  EXPECT_EQ(again, mapping);
}

}  // namespace
