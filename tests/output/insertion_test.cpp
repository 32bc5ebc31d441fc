// Typing the address into a document, checked character by character
// against the in-memory host: text and paragraph marks, the format of every
// run, the bookmark and the cursor.

#include "output/insertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hosts/memory/memory_application.h"
#include "settings/language.h"

namespace output {
namespace {

using memory_host::CharacterFormat;
using memory_host::MemoryApplication;
using memory_host::MemoryDocument;

using memory_host::Span;

const CharacterFormat kBody{11, "Arial", 1043};
// Block lines end in "\r\n"; in the document each becomes one "\r" paragraph mark.
const std::string kBlock = "Acme BV\r\nT.a.v. de heer J. Jansen\r\nDorpsstraat 1\r\n1234 AB  AMSTERDAM";
const ComposedAddress kAmsterdam{"NL", "Dorpsstraat", "1", "", "1234 AB"};
// The KIX text for kAmsterdam: the postcode without its space, followed by the house number.
const std::string kKix = "1234AB1";

// Copy of format with a new size and language; an empty font keeps the font it had.
CharacterFormat With(CharacterFormat format, double size, const std::string& font, int language) {
  format.size = size;
  if (!font.empty()) format.fontName = font;
  format.language = language;
  return format;
}

// Block text keeps the body font and size but has proofing switched off.
const CharacterFormat kUnproofed = With(kBody, 11, "", word::kNoProofing);
const CharacterFormat kKixFormat = With(kBody, 10, "KIX Barcode", word::kNoProofing);

// KixDistance sets the point size of the empty spacer paragraph before the KIX line, as the runs
// of size 12 and 14 show.
SharedSettings Kix(bool on, int distance) {
  SharedSettings settings;
  settings.UseKixCode = on;
  settings.KixDistance = distance;
  return settings;
}

class InsertionTest : public ::testing::Test {
 protected:
  // Opened documents read back with a closing paragraph mark, so text "x" reads back as "x\r".
  MemoryDocument& Open(const std::string& text) { return word_.Open("Brief.doc", text, kBody); }

  // After each insertion, screen updating must be back on, with exactly one refresh.
  void ExpectScreenRestored() {
    EXPECT_TRUE(word_.ScreenUpdating());
    EXPECT_EQ(word_.RefreshCount(), 1);
  }

  MemoryApplication word_;
};

// With no bookmark, the block goes in at the cursor at the start: each line becomes a paragraph,
// then comes an empty spacer paragraph of size 12, then the KIX line before the old text. The
// bookmark vrAdres covers all of it except the KIX line's mark.
TEST_F(InsertionTest, CursorCaseWithKixLineAndSpacer) {
  MemoryDocument& letter = Open("Geachte heer,");
  InsertAddress(word_, kBlock, kAmsterdam, Kix(true, 12), kDutch);

  const std::string block = "Acme BV\rT.a.v. de heer J. Jansen\rDorpsstraat 1\r1234 AB  AMSTERDAM\r";
  EXPECT_EQ(letter.Text(), block + "\r" + kKix + "\rGeachte heer,\r");
  EXPECT_EQ(letter.Runs(), (std::vector<memory_host::Run>{
                               {block, kUnproofed},
                               {"\r", With(kBody, 12, "", word::kNoProofing)},
                               {kKix + "\r", kKixFormat},  // the new paragraph's mark too
                               {"Geachte heer,\r", kBody},
                           }));
  // The block with its last mark, one spacer mark, then the KIX text; the cursor lands one
  // further, after the KIX line's mark.
  const long end = static_cast<long>(block.size() + 1 + kKix.size());
  EXPECT_EQ(letter.BookmarkSpan("vrAdres"), (Span{0, end}));
  EXPECT_EQ(letter.SelectionSpan(), (Span{end + 1, end + 1}));
  ExpectScreenRestored();
}

// The bookmark vrAddress holds "[address]" at 4 to 13, and that text is replaced. The block's last
// line takes no mark of its own, so the bookmark ends at 4 + 18 = 22 and the cursor stays at 0.
TEST_F(InsertionTest, BookmarkCaseReplacesTheBookmarkedTextAndKeepsTheCursor) {
  MemoryDocument& letter = Open("To:\r[address]\rDear Sir,");
  letter.AddBookmark("vrAddress", {4, 13});
  letter.SetSelection({0, 0});
  InsertAddress(word_, "Acme Ltd\r\n1 Main St", {"AU", "", "", "", "2000"}, Kix(false, 12),
                kEnglish);

  EXPECT_EQ(letter.Text(), "To:\rAcme Ltd\r1 Main St\rDear Sir,\r");
  EXPECT_EQ(letter.Runs(), (std::vector<memory_host::Run>{
                               {"To:\r", kBody},
                               {"Acme Ltd\r1 Main St", kUnproofed},
                               {"\rDear Sir,\r", kBody},
                           }));
  EXPECT_EQ(letter.BookmarkSpan("vrAddress"), (Span{4, 22}));
  EXPECT_EQ(letter.SelectionSpan(), (Span{0, 0}));
  // With KIX off, no paragraph is added after the range.
  EXPECT_EQ(word_.Calls().Count("Range.InsertParagraphAfter"), 0);
  ExpectScreenRestored();
}

// Dutch looks only for vrAdres, so "Jan" and a mark go in at the cursor and shift vrAddress by 4.
TEST_F(InsertionTest, TheOtherLanguagesBookmarkIsIgnored) {
  MemoryDocument& letter = Open("X\rY");
  letter.AddBookmark("vrAddress", {2, 3});
  letter.SetSelection({0, 0});
  InsertAddress(word_, "Jan", kAmsterdam, Kix(false, 12), kDutch);

  EXPECT_EQ(letter.Text(), "Jan\rX\rY\r");
  EXPECT_EQ(letter.BookmarkSpan("vrAdres"), (Span{0, 3}));
  EXPECT_EQ(letter.BookmarkSpan("vrAddress"), (Span{6, 7}));  // moved along, untouched
  EXPECT_EQ(letter.SelectionSpan(), (Span{4, 4}));
}

// The block's own empty line stays inside the unproofed run, before the size-14 spacer and the KIX
// text. The KIX line's mark here is the document's closing one and keeps the body format. The
// bookmark covers 5 block characters, 1 spacer and the KIX text.
TEST_F(InsertionTest, BlockEmptyLinesComeBeforeTheSpacerAndTheKixLine) {
  MemoryDocument& letter = Open("");
  letter.AddBookmark("vrAdres", {0, 0});
  InsertAddress(word_, "A\r\nB\r\n", kAmsterdam, Kix(true, 14), kDutch);

  EXPECT_EQ(letter.Text(), "A\rB\r\r\r" + kKix + "\r");
  EXPECT_EQ(letter.Runs(), (std::vector<memory_host::Run>{
                               {"A\rB\r\r", kUnproofed},  // the block's own empty line
                               {"\r", With(kBody, 14, "", word::kNoProofing)},
                               {kKix, kKixFormat},
                               {"\r", kBody},
                           }));
  EXPECT_EQ(letter.BookmarkSpan("vrAdres"), (Span{0, 6 + static_cast<long>(kKix.size())}));
}

TEST_F(InsertionTest, KixLineWithoutSpacerOrWithoutKixText) {
  struct Case {
    const char* name;
    SharedSettings settings;
    ComposedAddress address;
    std::string expected;
  };
  // Distance 0 drops the spacer, and an address with no postcode or number yields empty KIX text
  // and no KIX line. With KIX off there is no KIX line, and an empty block leaves the KIX text
  // alone.
  const Case cases[] = {
      {"distance 0", Kix(true, 0), kAmsterdam, "Jan\r\r" + kKix},
      {"empty KIX text", Kix(true, 12), {"NL", "Postbus", "", "", ""}, "Jan\r"},
      {"KIX off", Kix(false, 12), kAmsterdam, "Jan\r"},
      {"KIX of an empty block", Kix(true, 0), kAmsterdam, kKix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryApplication word;
    MemoryDocument& letter = word.Open("Brief.doc", "", kBody);
    letter.AddBookmark("vrAdres", {0, 0});
    // The empty-block row is recognised by its expected text being the KIX text alone.
    InsertAddress(word, c.expected == kKix ? "" : "Jan\r\n", c.address, c.settings, kDutch);
    EXPECT_EQ(letter.Text(), c.expected + "\r");
    EXPECT_EQ(letter.BookmarkSpan("vrAdres"),
              (Span{0, static_cast<long>(c.expected.size())}));
  }
}

// Positions count characters, not UTF-8 bytes: 24 inserted characters replace the selection from 6
// to 17, so the bookmark ends at 30 and the cursor sits at 31, after the added mark.
TEST_F(InsertionTest, SelectedTextIsReplacedAndPositionsCountCharacters) {
  MemoryDocument& letter = Open("Hello [select me] there");
  letter.SetSelection({6, 17});
  InsertAddress(word_, "Café Noël\r\nRue de l'Été 3", {}, Kix(false, 12), kEnglish);

  EXPECT_EQ(letter.Text(), "Hello Café Noël\rRue de l'Été 3\r there\r");
  EXPECT_EQ(letter.BookmarkSpan("vrAddress"), (Span{6, 30}));
  EXPECT_EQ(letter.SelectionSpan(), (Span{31, 31}));
}

// An empty block still removes the target. At the cursor a mark is added in place of "bcd"; a
// bookmarked target simply vanishes, leaving an empty bookmark at 1.
TEST_F(InsertionTest, EmptyBlockEmptiesTheTargetAndAddsAMarkOnlyAtTheCursor) {
  MemoryDocument& atCursor = Open("abcdef");
  atCursor.SetSelection({1, 4});
  InsertAddress(word_, "", {}, Kix(false, 12), kEnglish);
  EXPECT_EQ(atCursor.Text(), "a\ref\r");
  EXPECT_EQ(atCursor.BookmarkSpan("vrAddress"), (Span{1, 1}));
  EXPECT_EQ(atCursor.SelectionSpan(), (Span{2, 2}));

  MemoryApplication word;
  MemoryDocument& bookmarked = word.Open("b.doc", "a[old]b", kBody);
  bookmarked.AddBookmark("vrAddress", {1, 6});
  InsertAddress(word, "", {}, Kix(false, 12), kEnglish);
  EXPECT_EQ(bookmarked.Text(), "ab\r");
  EXPECT_EQ(bookmarked.BookmarkSpan("vrAddress"), (Span{1, 1}));
}

// Protection without a password is removed and not put back afterwards.
TEST_F(InsertionTest, ProtectionWithoutPasswordIsLiftedAndStaysLifted) {
  MemoryDocument& letter = Open("x");
  letter.Protect(2);
  InsertAddress(word_, "Jan", {}, Kix(false, 12), kDutch);
  EXPECT_EQ(letter.Text(), "Jan\rx\r");
  EXPECT_EQ(letter.ProtectionType(), word::kNoProtection);
}

// With a password the host's error comes before any change, even before screen updating is
// touched.
TEST_F(InsertionTest, ProtectionWithPasswordFailsBeforeAnythingChanges) {
  MemoryDocument& letter = Open("x");
  letter.Protect(2, "secret");
  EXPECT_THROW(InsertAddress(word_, "Jan", {}, Kix(false, 12), kDutch), word::HostError);
  EXPECT_EQ(letter.Text(), "x\r");
  EXPECT_EQ(word_.Calls().Count("Application.ScreenUpdating"), 0);
}

// Setting the KIX font fails after the block, spacer and KIX text are written. That text stays, no
// bookmark is set, and the screen is still restored.
TEST_F(InsertionTest, HostErrorWhileWritingPassesUpAndTheScreenIsRestored) {
  MemoryDocument& letter = Open("x");
  word_.Calls().FailOn("Range.SetFontName", "The font is not available.");
  try {
    InsertAddress(word_, "Jan", kAmsterdam, Kix(true, 12), kDutch);
    FAIL() << "the host's error did not pass";
  } catch (const word::HostError& error) {
    EXPECT_STREQ(error.what(), "The font is not available.");
  }
  EXPECT_EQ(letter.Text(), "Jan\r\r" + kKix + "x\r");  // what was done stays
  EXPECT_FALSE(letter.BookmarkSpan("vrAdres"));
  ExpectScreenRestored();

  // Screen updating is switched off only around the writing.
  const auto& log = word_.Calls().Log();
  // Screen updating goes off before the first text is written, and the last logged call turns it
  // back on.
  const auto off = std::find(log.begin(), log.end(), "Application.ScreenUpdating 0");
  const auto write = std::find(log.begin(), log.end(), "Range.SetText");
  ASSERT_NE(off, log.end());
  EXPECT_LT(off, write);
  EXPECT_EQ(log.back(), "Application.ScreenUpdating 1");
}

TEST(AddressBookmarkNameTest, FollowsTheLanguage) {
  EXPECT_EQ(AddressBookmarkName(kDutch), "vrAdres");
  EXPECT_EQ(AddressBookmarkName(kEnglish), "vrAddress");
}

}  // namespace
}  // namespace output
