// vCard files of the kinds other programs write, mapped onto our fields.

#include <gtest/gtest.h>

#include "exchange/vcard_reader.h"
#include "tests/exchange/fixture_file.h"

namespace {

using exchange::EntryKind;
using exchange::FieldOf;
using exchange_test::ParseFixture;

// Parses vCard fixtures through ParseFixture and checks the fields they map to. The cases cover
// quoted-printable text of version 2.1, group labels choosing address and phone types, bare old
// parameters, a fold inside a multi-byte character, and overflow into notes. Cards with an empty
// last name or no end are rejected. The last test calls the low-level reader itself, with CR line
// ends, escapes and a nested card.
TEST(VCardMapping, QuotedPrintableAccentsOf21) {
  const auto parsed = ParseFixture("qp_accents_21.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  const auto& f = parsed.entries[0].fields;
  EXPECT_EQ(parsed.entries[0].kind, EntryKind::PrivatePerson);
  EXPECT_EQ(FieldOf(f, "pp_ln"), "Jörgensen");  // CHARSET=ISO-8859-1
  EXPECT_EQ(FieldOf(f, "pp_fn"), "René");
  EXPECT_EQ(FieldOf(f, "pp_s"), "Rue de l'Église");
  EXPECT_EQ(FieldOf(f, "pp_n"), "4");
  EXPECT_EQ(FieldOf(f, "pp_pl"), "Liège");
  EXPECT_EQ(FieldOf(f, "pp_c"), "BE");  // "Belgi=\n=C3=AB": a soft line break
  // The note's lines come back joined with CRLF.
  EXPECT_EQ(FieldOf(f, "pp_remarks"), "Eerste regel\r\nTweede régel");
}

TEST(VCardMapping, GroupLabelsGiveTheTypes) {
  const auto parsed = ParseFixture("item_groups.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  const auto& entry = parsed.entries[0];
  ASSERT_EQ(entry.kind, EntryKind::Organization);
  EXPECT_EQ(FieldOf(entry.fields, "o_name_1"), "Bakkerij Visser");
  EXPECT_EQ(FieldOf(entry.fields, "o_pa_s"), "Molenweg");
  EXPECT_EQ(FieldOf(entry.fields, "o_pa_n"), "3");
  EXPECT_EQ(FieldOf(entry.fields, "o_ba_s"), "Postbus");  // labelled Billing
  EXPECT_EQ(FieldOf(entry.fields, "o_ba_n"), "40");
  EXPECT_EQ(FieldOf(entry.fields, "o_c"), "NL");
  ASSERT_EQ(entry.contacts.size(), 1u);
  const auto& c = entry.contacts[0];
  EXPECT_EQ(FieldOf(c, "c_ln"), "Visser");
  EXPECT_EQ(FieldOf(c, "c_dep"), "Inkoop");
  EXPECT_EQ(FieldOf(c, "c_bd_mob_1"), "06-11112222");  // labelled Mobile
  EXPECT_EQ(FieldOf(c, "c_bd_tel_1"), "038-4445555");
}

TEST(VCardMapping, OldBareParametersAndBelgianBox) {
  const auto parsed = ParseFixture("adr_home_old.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  const auto& f = parsed.entries[0].fields;
  EXPECT_EQ(FieldOf(f, "pp_ln"), "de Boer");
  EXPECT_EQ(FieldOf(f, "pp_s"), "Kerkstraat");
  EXPECT_EQ(FieldOf(f, "pp_n"), "5");
  // The Belgian box number goes to the addition pp_a.
  EXPECT_EQ(FieldOf(f, "pp_a"), "bus 3");
  EXPECT_EQ(FieldOf(f, "pp_c"), "BE");
  EXPECT_EQ(FieldOf(f, "pp_tel_1"), "09-1234567");
  EXPECT_EQ(FieldOf(f, "pp_mob_1"), "0470-123456");
  EXPECT_EQ(FieldOf(f, "pp_email"), "piet@example.be");
}

TEST(VCardMapping, FoldInsideAMultiByteCharacter) {
  const auto parsed = ParseFixture("fold_multibyte.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  // The fold's pieces are joined before the bytes are decoded, so the accented character comes
  // back whole.
  EXPECT_EQ(FieldOf(parsed.entries[0].fields, "o_name_1"), "Café De Zon");
  EXPECT_TRUE(parsed.entries[0].contacts.empty());  // KIND:org
}

TEST(VCardMapping, ThreeAddressesFourPhonesAndACommaInTheStreet) {
  const auto parsed = ParseFixture("three_addresses.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  const auto& entry = parsed.entries[0];
  const auto& f = entry.fields;
  // The comma in the street is part of the street, not a separator.
  EXPECT_EQ(FieldOf(f, "o_pa_s"), "Hoofdstraat, hoek Kerkweg");
  EXPECT_EQ(FieldOf(f, "o_pa_n"), "5");
  EXPECT_EQ(FieldOf(f, "o_ma_s"), "Postbus");
  EXPECT_EQ(FieldOf(f, "o_ma_n"), "123");
  EXPECT_EQ(FieldOf(f, "o_ba_s"), "Industrieweg");
  EXPECT_EQ(FieldOf(f, "o_ba_n"), "7");
  EXPECT_EQ(FieldOf(f, "o_ba_a"), "9");
  EXPECT_EQ(FieldOf(f, "o_tel_1"), "0318-111111");
  EXPECT_EQ(FieldOf(f, "o_tel_2"), "0318-222222");
  EXPECT_EQ(FieldOf(f, "o_fax_1"), "0318-333333");
  EXPECT_EQ(FieldOf(f, "o_http"), "https://jansen.example");
  // The fourth address and the third telephone have no field: reported.
  ASSERT_EQ(entry.notes.size(), 2u);
  // Each note names what found no field, so the test looks for the address label and the phone
  // number.
  EXPECT_NE(entry.notes[0].find("Extra 1"), std::string::npos);
  EXPECT_NE(entry.notes[1].find("0318-444444"), std::string::npos);
}

TEST(VCardMapping, EmptyLastNameAndUnclosedCardAreRejected) {
  const auto parsed = ParseFixture("empty_last_name.vcf");
  ASSERT_EQ(parsed.entries.size(), 1u);
  EXPECT_EQ(FieldOf(parsed.entries[0].fields, "pp_ln"), "Smit");
  // records counts all three cards read, the two rejected ones included.
  EXPECT_EQ(parsed.report.records, 3);
  EXPECT_EQ(parsed.report.rejected, 2);
  ASSERT_EQ(parsed.report.lines.size(), 2u);
  EXPECT_EQ(parsed.report.lines[0].place, "card 1");
  EXPECT_EQ(parsed.report.lines[0].text, "the last name is empty");
  // Card 3 is rejected for having no END line; the test checks only where it was reported.
  EXPECT_EQ(parsed.report.lines[1].place, "card 3");
}

TEST(VCardReader, EscapesLineEndsAndNesting) {
  // Lines end in bare CR. The escaped semicolon in N stays inside the first component. The card
  // after AGENT is nested, and only the outer card is returned.
  const auto file = exchange::ReadVCards(
      "BEGIN:VCARD\rVERSION:2.1\rN:A\\;B;C\rAGENT:\rBEGIN:VCARD\rN:Inner;X\rEND:VCARD\r"
      "NOTE:a\\nb\\\\c\\,d\rEND:VCARD\r");
  ASSERT_EQ(file.cards.size(), 1u);
  const auto& props = file.cards[0].properties;
  ASSERT_EQ(props.size(), 4u);  // VERSION, N, AGENT, NOTE; the inner card passed over
  // SplitComponents splits on unescaped semicolons only and unescapes each part.
  EXPECT_EQ(exchange::SplitComponents(props[1].value),
            (std::vector<std::string>{"A;B", "C"}));
  EXPECT_EQ(exchange::Unescape(props[3].value), "a\nb\\c,d");
}

}  // namespace
