// The word interfaces over a real (headless) Writer: positions, ranges,
// bookmarks, the view cursor, fonts and languages, protection, one undo step
// and an ODT round trip, driven through the insertion's sequence of calls.

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <gtest/gtest.h>

#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/write_protection.h"
#include "hosts/writer/uno/writer_application.h"
#include "output/insertion.h"
#include "tests/hosts/writer/office_fixture.h"
#include "tests/hosts/writer/writer_probe.h"

namespace writer_test {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Builds the WriterApplication on first use in each test, over the one connection the Office
// environment holds; the fixture is made anew per test, so each test gets its own.
class WriterApplicationTest : public ::testing::Test {
 protected:
  writer::WriterApplication& App() {
    if (!app_) {
      auto& connection = Office::Get().Connection();
      app_ = std::make_unique<writer::WriterApplication>(connection.Context(),
                                                         connection.Desktop());
    }
    return *app_;
  }
  std::unique_ptr<writer::WriterApplication> app_;
};

// Four lines joined by three CR LFs: as document text 54 characters, each CR LF counting as one
// paragraph break.
const char* kBlock = "Acme B.V.\r\nJan Jansen\r\nDorpsstraat 12\r\n1234 AB  AMSTERDAM";
// Language numbers passed to InsertAddress and AddressBookmarkName; the tests expect the bookmark
// "vrAdres" for kDutch and "vrAddress" for kEnglish.
constexpr int kDutch = 1;
constexpr int kEnglish = 2;

output::ComposedAddress Amsterdam() {
  output::ComposedAddress address;
  address.countryCode = "NL";
  address.postcode = "1234 AB";
  address.houseNumber = "12";
  address.street = "Dorpsstraat";
  return address;  // KIX text "1234AB12"
}

// The add-in's insertion over the Writer host.
void Insert(word::Application& application, const std::string& block, bool kix,
            int kixDistance, int language, const output::ComposedAddress& address = Amsterdam()) {
  // Only the KIX switch and the spacer distance are set; the rest of SharedSettings keeps its
  // defaults.
  SharedSettings settings;
  settings.UseKixCode = kix;
  settings.KixDistance = kixDistance;
  output::InsertAddress(application, block, address, settings, language);
}

TEST_F(WriterApplicationTest, PositionsCountParagraphBreaksAsOneCharacter) {
  // Positions here are a 0, b 1, break 2, c 3, d 4, break 5, e 6, f 7 and end 8, so 1..4 covers
  // "b", the break and "c".
  ScratchDocument document("ab\rcd\ref");
  SelectBody(document.Get(), 1, 4);  // "b", break, "c"
  std::unique_ptr<word::Range> range = App().GetSelection().GetRange();
  EXPECT_EQ(range->Start(), 1);
  EXPECT_EQ(range->End(), 4);
  EXPECT_EQ(range->Text(), "b\rc");
  range->SetRange(3, 8);
  EXPECT_EQ(range->Text(), "cd\ref");
  range->SetRange(6, 100);  // past the end: up to the end
  EXPECT_EQ(range->Text(), "ef");
  EXPECT_EQ(range->End(), 8);

  // Setting a text makes the range cover exactly it; CR LF is one mark.
  range->SetRange(2, 3);
  // The range covered the break at 2; "X\r\nY\rZ" becomes 5 characters (X, break, Y, break, Z), so
  // the range ends at 2 + 5 = 7 and the old break is gone.
  range->SetText("X\r\nY\rZ");
  EXPECT_EQ(range->Start(), 2);
  EXPECT_EQ(range->End(), 7);
  EXPECT_EQ(range->Text(), "X\rY\rZ");
  EXPECT_EQ(document.Text(), "abX\rY\rZcd\ref");
}

TEST_F(WriterApplicationTest, DocumentsCountAndActiveDocumentIsATextDocument) {
  int before = App().DocumentCount();
  ScratchDocument first("one");
  ScratchDocument second("two");
  EXPECT_EQ(App().DocumentCount(), before + 2);
  // The newest document is the current one in a headless Writer.
  auto& active = static_cast<writer::WriterDocument&>(App().ActiveDocument());
  EXPECT_EQ(active.Model(), second.Model());
  EXPECT_FALSE(App().Version().empty());
  EXPECT_FALSE(active.Name().empty());
}

TEST_F(WriterApplicationTest, BookmarkCaseReplacesTheBookmarkAndLeavesTheCursor) {
  ScratchDocument document("Dear\r[address]\rYours");
  // "Dear" ends at 3 and its break is 4, so 5..14 is exactly "[address]"; the cursor at 1 lies
  // outside the bookmark.
  AddBookmark(document.Get(), "vrAddress", 5, 14);
  SelectBody(document.Get(), 1, 1);
  Insert(App(), kBlock, true, 12, kEnglish);

  EXPECT_EQ(document.Text(),
            "Dear\rAcme B.V.\rJan Jansen\rDorpsstraat 12\r1234 AB  AMSTERDAM\r\r1234AB12\rYours");
  EXPECT_EQ(BookmarkText(document.Get(), "vrAddress"),
            "Acme B.V.\rJan Jansen\rDorpsstraat 12\r1234 AB  AMSTERDAM\r\r1234AB12");
  EXPECT_EQ(BookmarkNames(document.Get()), std::vector<std::string>{"vrAddress"});
  EXPECT_EQ(ViewCursorStart(document.Get()), 1);  // not moved

  std::vector<Paragraph> paragraphs = Paragraphs(document.Get());
  // Eight paragraphs: "Dear", four block lines, the empty spacer, the KIX line and "Yours".
  ASSERT_EQ(paragraphs.size(), 8u);
  // The first paragraph is untouched, so its first portion gives the document's own font and
  // height.
  float bodyHeight = paragraphs[0].portions[0].height;
  for (int i = 1; i <= 4; ++i) {  // the block keeps the document's formatting
    for (const Portion& portion : paragraphs[i].portions) {
      EXPECT_EQ(portion.font, paragraphs[0].portions[0].font) << paragraphs[i].text;
      EXPECT_EQ(portion.height, bodyHeight);
      EXPECT_EQ(portion.language, "zxx");
    }
  }
  EXPECT_EQ(paragraphs[5].portions[0].height, 12);  // the spacer line
  EXPECT_EQ(paragraphs[6].portions[0].font, "KIX Barcode");
  EXPECT_EQ(paragraphs[6].portions[0].height, 10);
  EXPECT_EQ(paragraphs[6].portions[0].language, "zxx");
  EXPECT_NE(paragraphs[7].portions[0].language, "zxx");  // "Yours" untouched
}

TEST_F(WriterApplicationTest, CursorCaseReplacesTheSelectionAndPutsTheCursorBehind) {
  struct Case {
    const char* name;
    std::string bookmarkInDocument;  // another language's bookmark counts as none
    int kixDistance;
    output::ComposedAddress address;
    std::string kix;
    std::string expected;
  };
  // In the third case the empty address gives an empty KIX text, so neither spacer nor KIX line
  // appears despite distance 12, and "vrAdres" is ignored under kEnglish.
  const Case cases[] = {
      {"spacer", "", 12, Amsterdam(), "1234AB12", "Hello A\rB\r\r1234AB12\rthere"},
      {"no spacer", "", 0, Amsterdam(), "1234AB12", "Hello A\rB\r1234AB12\rthere"},
      {"empty KIX text", "vrAdres", 12, output::ComposedAddress{}, "", "Hello A\rB\rthere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDocument document("Hello world there");
    if (!c.bookmarkInDocument.empty()) AddBookmark(document.Get(), c.bookmarkInDocument, 0, 5);
    SelectBody(document.Get(), 6, 12);  // "world "
    Insert(App(), "A\r\nB", true, c.kixDistance, kEnglish, c.address);
    EXPECT_EQ(document.Text(), c.expected);
    // Drops "Hello " in front and "\rthere" behind, giving "A\rB\r\r1234AB12" in the first case.
    std::string inserted = c.expected.substr(6, c.expected.size() - 6 - 6);
    EXPECT_EQ(BookmarkText(document.Get(), "vrAddress"), inserted);
    EXPECT_TRUE(ViewCursorCollapsed(document.Get()));
    // size - 5 is the start of "there", the paragraph right after the inserted block.
    EXPECT_EQ(ViewCursorStart(document.Get()), static_cast<long>(c.expected.size()) - 5);
    std::vector<Paragraph> paragraphs = Paragraphs(document.Get());
    // The first and last paragraphs hold letter text ("Hello A", "there") and are left out; each
    // paragraph between belongs to the insertion.
    for (size_t i = 1; i + 1 < paragraphs.size(); ++i) {
      EXPECT_EQ(paragraphs[i].portions.back().language, "zxx") << i;
    }
    if (!c.kix.empty()) {
      const Paragraph& kix = paragraphs[paragraphs.size() - 2];
      EXPECT_EQ(kix.text, c.kix);
      EXPECT_EQ(kix.portions[0].font, "KIX Barcode");
    }
  }
}

TEST_F(WriterApplicationTest, CursorCaseAtTheEndLeavesAnOrdinaryParagraphForTyping) {
  ScratchDocument document("Dear Sir,\r");
  // "Dear Sir,\r" has its second, empty paragraph at 10.
  SelectBody(document.Get(), 10, 10);  // the empty last paragraph
  Insert(App(), kBlock, true, 12, kEnglish);
  std::vector<Paragraph> paragraphs = Paragraphs(document.Get());
  // Eight: the letter's line, four block lines, spacer, KIX line and the new empty paragraph
  // behind the block.
  ASSERT_EQ(paragraphs.size(), 8u);
  EXPECT_EQ(paragraphs[6].portions[0].font, "KIX Barcode");
  EXPECT_EQ(paragraphs[7].text, "");
  EXPECT_NE(paragraphs[7].portions[0].font, "KIX Barcode");
  EXPECT_EQ(paragraphs[7].portions[0].height, paragraphs[0].portions[0].height);
}

TEST_F(WriterApplicationTest, OneUndoTakesTheWholeInsertionBack) {
  ScratchDocument document("Dear Sir,");
  SelectBody(document.Get(), 0, 0);
  Insert(App(), kBlock, true, 12, kEnglish);
  Reference<css::document::XUndoManager> undo =
      Reference<css::document::XUndoManagerSupplier>(document.Get(), UNO_QUERY_THROW)
          ->getUndoManager();
  // The whole insertion is one undo action with this title, so one undo removes text and bookmark
  // together and one redo brings both back.
  EXPECT_EQ(writer::ToUtf8(undo->getCurrentUndoActionTitle()), "Insert address");
  undo->undo();
  EXPECT_EQ(document.Text(), "Dear Sir,");
  EXPECT_TRUE(BookmarkNames(document.Get()).empty());
  undo->redo();
  EXPECT_EQ(BookmarkText(document.Get(), "vrAddress").substr(0, 9), "Acme B.V.");
}

// Every run of the document: paragraph, text, font, size and language.
std::vector<std::string> Runs(const Reference<css::text::XTextDocument>& document) {
  std::vector<std::string> runs;
  int number = 0;
  for (const Paragraph& paragraph : Paragraphs(document)) {
    for (const Portion& portion : paragraph.portions) {
      runs.push_back(std::to_string(number) + " \"" + portion.text + "\" " + portion.font + " " +
                     std::to_string(portion.height) + " " + portion.language);
    }
    ++number;
  }
  return runs;
}

const char* kSecondBlock = "Bakkerij Smit\r\nPiet Smit\r\nKerkplein 3\r\n9876 ZX  ZWOLLE";

// A second Select into the bookmark of a first one: the new block has the
// letter's formatting, not that of the old block's KIX line, which ran to
// the end of its paragraph.
TEST_F(WriterApplicationTest, SecondSelectTakesNoFormattingFromTheOldKixLine) {
  struct Case {
    const char* name;
    std::string letter;
    long start, end;  // the bookmark; -1: none (the first Select at the cursor)
  };
  const Case cases[] = {
      {"top of a new letter", "", -1, -1},
      {"bookmark inside a paragraph", "Dear [address] friend", 5, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDocument document(c.letter);
    const Portion body = Paragraphs(document.Get())[0].portions[0];
    // Without a bookmark the first Insert goes to the cursor and sets "vrAdres" (kDutch), which
    // the second Insert then finds.
    if (c.start >= 0) AddBookmark(document.Get(), "vrAdres", c.start, c.end);
    SelectBody(document.Get(), 0, 0);
    Insert(App(), kBlock, true, 12, kDutch);
    Insert(App(), kSecondBlock, true, 12, kDutch);

    EXPECT_EQ(BookmarkText(document.Get(), "vrAdres"),
              "Bakkerij Smit\rPiet Smit\rKerkplein 3\r9876 ZX  ZWOLLE\r\r1234AB12");
    std::vector<Paragraph> paragraphs = Paragraphs(document.Get());
    // Bookmark case: "Dear Bakkerij Smit", three more block lines, spacer and "1234AB12 friend"
    // make 6; the cursor case adds the empty paragraph left for typing, 7.
    ASSERT_EQ(paragraphs.size(), c.start >= 0 ? 6u : 7u);
    for (size_t i = 0; i < 4; ++i) {
      for (const Portion& portion : paragraphs[i].portions) {
        SCOPED_TRACE(portion.text);
        // Only the letter's "Dear " in paragraph 0 keeps its language; every other portion in
        // these paragraphs is block text.
        bool block = i > 0 || portion.text != "Dear ";
        EXPECT_EQ(portion.font, body.font);
        EXPECT_EQ(portion.height, body.height);
        EXPECT_EQ(portion.language, block ? "zxx" : body.language);
      }
    }
    EXPECT_EQ(paragraphs[4].portions[0].height, 12);  // the spacer
    // With the bookmark inside the paragraph, " friend" follows the KIX text as a second portion.
    ASSERT_EQ(paragraphs[5].portions.size(), c.start >= 0 ? 2u : 1u);
    EXPECT_EQ(paragraphs[5].portions[0].text, "1234AB12");
    EXPECT_EQ(paragraphs[5].portions[0].font, "KIX Barcode");
    EXPECT_EQ(paragraphs[5].portions[0].height, 10);
    EXPECT_EQ(paragraphs[5].portions[0].language, "zxx");
    if (c.start >= 0) {  // the rest of the letter's paragraph keeps its own
      const Portion& rest = paragraphs[5].portions[1];
      EXPECT_EQ(rest.text, " friend");
      EXPECT_EQ(rest.font, body.font);
      EXPECT_EQ(rest.height, body.height);
      EXPECT_EQ(rest.language, body.language);
    } else {  // the paragraph the first Select left for typing
      EXPECT_EQ(paragraphs[6].portions[0].font, body.font);
      EXPECT_EQ(paragraphs[6].portions[0].language, body.language);
    }
  }
}

// One undo after Select into the letter's bookmark gives the letter back
// exactly: text, formatting, every bookmark over its old range.
TEST_F(WriterApplicationTest, UndoAfterSelectIntoTheBookmarkRestoresTheLetterExactly) {
  struct Case {
    const char* name;
    bool secondSelect;  // the bookmark holds a first Select's block
    int language;
  };
  const Case cases[] = {
      {"letter's own bookmark", false, kEnglish},
      {"Dutch bookmark", false, kDutch},
      {"bookmark holding a block with its KIX line", true, kDutch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDocument document("Dear\r[address]\rYours");
    // The name follows the language, so the Dutch case works on the other bookmark.
    const std::string name = output::AddressBookmarkName(c.language);
    AddBookmark(document.Get(), name, 5, 14);
    // A second bookmark over "Yours" (15..20) shows that undo also restores bookmarks the
    // insertion never targeted.
    AddBookmark(document.Get(), "signature", 15, 20);
    // The first Insert fills the bookmark with a block and its KIX line, so the measured Insert
    // replaces those.
    if (c.secondSelect) Insert(App(), kBlock, true, 12, c.language);
    // The snapshot is taken after any first Insert and compared after the single undo.
    const std::string text = document.Text();
    const std::vector<std::string> bookmarks = BookmarkRanges(document.Get());
    const std::vector<std::string> runs = Runs(document.Get());

    Insert(App(), kSecondBlock, true, 12, c.language);
    ASSERT_NE(document.Text(), text);
    Reference<css::document::XUndoManager> undo =
        Reference<css::document::XUndoManagerSupplier>(document.Get(), UNO_QUERY_THROW)
            ->getUndoManager();
    undo->undo();
    EXPECT_EQ(document.Text(), text);
    EXPECT_EQ(BookmarkRanges(document.Get()), bookmarks);
    EXPECT_EQ(Runs(document.Get()), runs);

    // And the next Select finds the bookmark again.
    Insert(App(), "A", false, 0, c.language);
    EXPECT_EQ(BookmarkText(document.Get(), name), "A");
  }
}

// Select at the cursor into an empty letter: the address is not
// spell-checked, what the user types after it is, in the letter's language.
TEST_F(WriterApplicationTest, TypingAfterTheBlockIsInTheLettersLanguage) {
  struct Case {
    const char* name;
    bool bookmark;  // an empty "vrAdres" in the letter's first paragraph
  };
  for (const Case& c : {Case{"cursor", false}, Case{"Dutch bookmark", true}}) {
    SCOPED_TRACE(c.name);
    // The bookmark case's letter is two empty paragraphs, with the empty bookmark at 0 in the
    // first.
    ScratchDocument document(c.bookmark ? "\r" : "");
    const std::string language = Paragraphs(document.Get())[0].portions[0].language;
    ASSERT_NE(language, "zxx");
    if (c.bookmark) AddBookmark(document.Get(), "vrAdres", 0, 0);
    SelectBody(document.Get(), 0, 0);
    Insert(App(), kBlock, true, 12, kDutch);
    // The inserted text is 54 + 2 + 8 = 64 characters at 0..64, the letter's own break is at 64,
    // so 65 starts the paragraph after it; in the cursor case Insert leaves the cursor there
    // itself.
    if (c.bookmark) SelectBody(document.Get(), 65, 65);  // the paragraph after it
    TypeText(Office::Get().Connection().Context(),
             document.Model()->getCurrentController()->getFrame(), "Geachte heer");

    std::vector<Paragraph> paragraphs = Paragraphs(document.Get());
    // Seven: four block lines, spacer, KIX line and the typed paragraph.
    ASSERT_EQ(paragraphs.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
      for (const Portion& portion : paragraphs[i].portions) {
        EXPECT_EQ(portion.language, "zxx") << i << " " << portion.text;
      }
    }
    ASSERT_EQ(paragraphs[6].portions.size(), 1u);
    EXPECT_EQ(paragraphs[6].portions[0].text, "Geachte heer");
    EXPECT_EQ(paragraphs[6].portions[0].language, language);
    EXPECT_NE(paragraphs[6].portions[0].font, "KIX Barcode");
  }
}

TEST_F(WriterApplicationTest, OdtRoundTripKeepsTheBookmarkOverTheBlock) {
  std::string url = "file://" + Office::Get().ScratchFolder() + "/letter.odt";
  {
    ScratchDocument document("Dear Sir,");
    SelectBody(document.Get(), 0, 0);
    Insert(App(), kBlock, true, 12, kDutch);
    // writer8 is the ODF text filter, and Overwrite lets storeToURL replace an existing file; the
    // scope closes the scratch document before the file is loaded again.
    css::uno::Sequence<css::beans::PropertyValue> args(2);
    args[0].Name = "FilterName";
    args[0].Value <<= rtl::OUString("writer8");
    args[1].Name = "Overwrite";
    args[1].Value <<= true;
    Reference<css::frame::XStorable>(document.Get(), UNO_QUERY_THROW)
        ->storeToURL(writer::ToOUString(url), args);
  }
  Reference<css::frame::XComponentLoader> loader(Office::Get().Connection().Desktop(),
                                                 UNO_QUERY_THROW);
  Reference<css::text::XTextDocument> reloaded(
      loader->loadComponentFromURL(writer::ToOUString(url), "_blank", 0, {}), UNO_QUERY_THROW);
  // Both the bookmark over the block and the KIX font must survive saving to and loading from ODT.
  EXPECT_EQ(BookmarkText(reloaded, "vrAdres"),
            "Acme B.V.\rJan Jansen\rDorpsstraat 12\r1234 AB  AMSTERDAM\r\r1234AB12");
  std::vector<Paragraph> paragraphs = Paragraphs(reloaded);
  ASSERT_GE(paragraphs.size(), 6u);
  EXPECT_EQ(paragraphs[5].portions[0].font, "KIX Barcode");
  Reference<css::util::XCloseable>(reloaded, UNO_QUERY_THROW)->close(true);
}

TEST_F(WriterApplicationTest, ProtectedSectionRefusesAndLeavesTheDocumentUntouched) {
  ScratchDocument document("Dear Sir,\rprotected");
  Reference<css::lang::XMultiServiceFactory> factory(document.Get(), UNO_QUERY_THROW);
  Reference<css::text::XTextContent> section(
      factory->createInstance("com.sun.star.text.TextSection"), UNO_QUERY_THROW);
  // From the end, 9 characters to the left select "protected", which becomes the section's
  // content.
  Reference<css::text::XTextCursor> cursor = document.Get()->getText()->createTextCursor();
  cursor->gotoEnd(false);
  cursor->goLeft(9, true);  // "protected"
  document.Get()->getText()->insertTextContent(Reference<css::text::XTextRange>(cursor.get()),
                                               section, true);
  Reference<css::beans::XPropertySet>(section, UNO_QUERY_THROW)
      ->setPropertyValue("IsProtected", Any(true));
  std::string before = document.Text();

  // "Dear Sir," runs 0..8, its break is 9 and "protected" starts at 10, so 12 lies inside the
  // section.
  SelectBody(document.Get(), 12, 12);  // inside the section
  try {
    Insert(App(), kBlock, false, 0, kEnglish);
    FAIL() << "inserted into a protected section";
  } catch (const word::HostError& error) {
    // The refusal surfaces as word::HostError carrying the host's write-protection message.
    EXPECT_STREQ(error.what(), writer::kWriteProtectedText);
  }
  // The failed Insert left text and bookmarks as they were.
  EXPECT_EQ(document.Text(), before);
  EXPECT_TRUE(BookmarkNames(document.Get()).empty());
  // The guard unlocked the controllers again.
  EXPECT_FALSE(document.Model()->hasControllersLocked());

  SelectBody(document.Get(), 4, 4);  // outside: fine
  Insert(App(), "A", false, 0, kEnglish);
  // At 4, "A" goes between "Dear" and " Sir,", and the cursor case adds a paragraph break after
  // it.
  EXPECT_EQ(document.Text(), "DearA\r Sir,\rprotected");
}

TEST_F(WriterApplicationTest, FormProtectionIsLiftedWithoutAPassword) {
  ScratchDocument document("Dear Sir,");
  Reference<css::lang::XMultiServiceFactory> factory(document.Get(), UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> settings(
      factory->createInstance("com.sun.star.text.DocumentSettings"), UNO_QUERY_THROW);
  settings->setPropertyValue("ProtectForm", Any(true));
  word::Document& active = App().ActiveDocument();
  // Form protection is reported as the host's AllowOnlyFormFields type.
  EXPECT_EQ(active.ProtectionType(), writer::kProtectionAllowOnlyFormFields);
  SelectBody(document.Get(), 0, 0);
  // Insert lifts it with the empty password and does not set it again.
  Insert(App(), "A", false, 0, kEnglish);
  EXPECT_EQ(active.ProtectionType(), word::kNoProtection);  // stays lifted
  EXPECT_EQ(document.Text(), "A\rDear Sir,");

  // Protected change recording needs its password: a host error.
  css::uno::Sequence<sal_Int8> key(20);
  settings->setPropertyValue("RedlineProtectionKey", Any(key));
  key[0] = 1;
  settings->setPropertyValue("RedlineProtectionKey", Any(key));
  // Change-recording protection is reported as AllowOnlyRevisions, and Unprotect with an empty
  // password throws instead of lifting it.
  EXPECT_EQ(active.ProtectionType(), writer::kProtectionAllowOnlyRevisions);
  EXPECT_THROW(active.Unprotect(""), word::HostError);
}

TEST_F(WriterApplicationTest, AddingAnExistingBookmarkMovesIt) {
  ScratchDocument document("one two");
  AddBookmark(document.Get(), "vrAddress", 0, 3);
  word::Document& active = App().ActiveDocument();
  std::unique_ptr<word::Range> range = active.GetBookmarks().Item("vrAddress");
  range->SetRange(4, 7);
  // Adding under a name already in use moves the bookmark: still one "vrAddress", now over "two"
  // at 4..7.
  active.GetBookmarks().Add("vrAddress", *range);
  EXPECT_EQ(BookmarkNames(document.Get()), std::vector<std::string>{"vrAddress"});
  EXPECT_EQ(BookmarkText(document.Get(), "vrAddress"), "two");
  // Item on an unknown name throws instead of handing back a range.
  EXPECT_THROW(active.GetBookmarks().Item("missing"), word::HostError);
}

}  // namespace
}  // namespace writer_test
