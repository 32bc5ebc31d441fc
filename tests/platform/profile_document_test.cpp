/*
 * Checks ProfileDocument, which parses INI-style text into sections and keys and answers lookups
 * regardless of case. It also edits that text line by line, so bytes outside the touched lines
 * come back unchanged. Parse builds a document. Value, HasKey, HasSection, SectionNames and
 * SectionKeys read it. Set, DeleteKey and DeleteSection change it, and Text returns the resulting
 * text. ParseProfileInteger is tested on its own against a table of inputs.
 */
#include "platform/profile_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

// The table shows the read rules. Blanks around names and values are trimmed. One matching pair of
// quotes at both ends is stripped, so Twice keeps its inner quotes as "a". A lone quote stays as
// it is. A value splits at the first '=' only. Lines before any section, comment lines and lines
// without '=' never become keys. A key is found only in its own section: k lives in Spaced, not in
// General.
TEST(ProfileDocumentTest, ReadsValuesAsTheProfileFunctionsDo) {
  const ProfileDocument doc = ProfileDocument::Parse(
      "orphan=before any section\r\n"
      "[General]\r\n"
      "  Path  =  /opt/velorin/vrDatabase  \r\n"
      "Quoted=\"  keeps inner blanks  \"\r\n"
      "Single='x'\r\n"
      "Unbalanced=\"half\r\n"
      "Twice=\"\"a\"\"\r\n"
      "Empty=\r\n"
      "; Comment=not a key\r\n"
      "NoEquals\r\n"
      "Equals=a=b\r\n"
      "[ Spaced ]\n"
      "k=v");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"general", "PATH", "/opt/velorin/vrDatabase"},
      {"GENERAL", "quoted", "  keeps inner blanks  "},
      {"General", "Single", "x"},
      {"General", "Unbalanced", "\"half"},
      {"General", "Twice", "\"a\""},
      {"General", "Empty", ""},  // exists, with an empty value
      {"General", "; Comment", std::nullopt},
      {"General", "NoEquals", std::nullopt},
      {"General", "Equals", "a=b"},
      {"General", "orphan", std::nullopt},
      {"Spaced", "k", "v"},
      {"General", "k", std::nullopt},
      {"Missing", "k", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  EXPECT_TRUE(doc.HasKey("general", "empty"));
  EXPECT_TRUE(doc.HasSection("SPACED"));
}

// When a section name or key name repeats in another case, the first one wins for reads. The later
// [nl] section is invisible, so B is not found. a=2 does not add a second key beside A.
TEST(ProfileDocumentTest, FirstSectionAndFirstKeyOfANameCount) {
  const ProfileDocument doc = ProfileDocument::Parse(
      "[NL]\nA=1\na=2\n[AU]\nA=3\n[nl]\nA=4\nB=5\n");
  EXPECT_EQ(doc.Value("NL", "A"), "1");
  EXPECT_EQ(doc.Value("NL", "B"), std::nullopt);
  EXPECT_EQ(doc.SectionNames(), (std::vector<std::string>{"NL", "AU"}));
  EXPECT_EQ(doc.SectionKeys("nl"), (std::vector<std::string>{"A"}));
}

// Parse followed by Text returns the input byte for byte, including the BOM and the CRLF ends. Set
// replaces only what follows '=', so "1 = old" keeps "1 =" and becomes "1 =new". A new key goes
// right after its section's last key line, before the blank and comment lines. The unterminated
// last line "x=y" gets a line end before "z=w" is added. New lines use the document's CRLF.
TEST(ProfileDocumentTest, EditsKeepEveryOtherByte) {
  const std::string original =
      "\xEF\xBB\xBF; settings\r\n"
      "[1]\r\n"
      "1 = old\r\n"
      "2=two\r\n"
      "\r\n"
      "; about section 2\r\n"
      "[2]\r\n"
      "x=y";
  ProfileDocument doc = ProfileDocument::Parse(original);
  EXPECT_EQ(doc.Text(), original);

  doc.Set("1", "1", "new");   // replaced in place, key spelling kept
  doc.Set("1", "3", "three"); // after the last key, before the blank line
  doc.Set("2", "z", "w");     // at the end, after a last line without end
  doc.Set("3", "1", "a");     // new section at the end
  EXPECT_EQ(doc.Text(),
            "\xEF\xBB\xBF; settings\r\n"
            "[1]\r\n"
            "1 =new\r\n"
            "2=two\r\n"
            "3=three\r\n"
            "\r\n"
            "; about section 2\r\n"
            "[2]\r\n"
            "x=y\r\n"
            "z=w\r\n"
            "[3]\r\n"
            "1=a\r\n");
}

// An empty document writes LF line ends. Key 2 of section 1 is inserted after 1=a, before [2], not
// at the end of the text.
TEST(ProfileDocumentTest, NewFileGetsLfLineEnds) {
  ProfileDocument doc;
  doc.Set("1", "1", "a");
  doc.Set("2", "1", "b");
  doc.Set("1", "2", "c");
  EXPECT_EQ(doc.Text(), "[1]\n1=a\n2=c\n[2]\n1=b\n");
}

// DeleteKey reports true only when a key was removed, so a second call gives false. DeleteSection
// removes every section whose name matches without regard to case, here both [NL1] and [nl1],
// leaving only [AU1].
TEST(ProfileDocumentTest, DeletesKeysAndEverySectionOfAName) {
  ProfileDocument doc = ProfileDocument::Parse(
      "[NL1]\n1=De heer\n2=Dhr.\n[AU1]\n1=Mr.\n[nl1]\n1=x\n");
  EXPECT_TRUE(doc.DeleteKey("nl1", "1"));
  EXPECT_FALSE(doc.DeleteKey("nl1", "1"));
  EXPECT_EQ(doc.Value("NL1", "2"), "Dhr.");
  EXPECT_TRUE(doc.DeleteSection("NL1"));
  EXPECT_FALSE(doc.HasSection("NL1"));
  EXPECT_EQ(doc.Text(), "[AU1]\n1=Mr.\n");
  EXPECT_FALSE(doc.DeleteSection("NL1"));
}

// Each refused input could read back differently: a line break in a value, ']' in a section name,
// '=' in a key, a blank key, or a key starting with '['. A refused Set leaves the text empty,
// because nothing was written.
TEST(ProfileDocumentTest, RefusesWhatWouldReadBackAsSomethingElse) {
  ProfileDocument doc;
  EXPECT_THROW(doc.Set("NL", "1", "Nether\nlands"), std::invalid_argument);
  EXPECT_THROW(doc.Set("NL", "1", "x\r[AU]"), std::invalid_argument);
  EXPECT_THROW(doc.Set("N]L", "1", "x"), std::invalid_argument);
  EXPECT_THROW(doc.Set("NL", "a=b", "x"), std::invalid_argument);
  EXPECT_THROW(doc.Set("NL", " ", "x"), std::invalid_argument);
  EXPECT_THROW(doc.Set("NL", "[1", "x"), std::invalid_argument);
  EXPECT_EQ(doc.Text(), "");
}

// Only a whole decimal fits, with an optional sign and surrounding blanks, inside the int range.
// 2147483648 is one past the maximum, so it is refused. The minimum is written as -2147483647 - 1
// because the literal 2147483648 is not an int.
TEST(ProfileDocumentTest, ParsesOnlyWholeDecimalIntegers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},           {" -7 ", -7},         {"+3", 3},
      {"0", 0},             {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"", std::nullopt},
      {"12a", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
      {"+-1", std::nullopt}, {"-", std::nullopt},  {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseProfileInteger(c.text), c.value) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace platform
