// The memory document moves ranges, bookmarks and the selection the way a
// word processor does; the insertion tests rely on exactly these rules.

#include <gtest/gtest.h>

#include "hosts/memory/memory_application.h"
#include "hosts/memory/memory_document.h"

namespace memory_host {
namespace {

// Each of CR LF, LF and CR becomes one CR and a final mark is added: 4 + 4 + 6 + 5 gives 19.
TEST(MemoryDocumentTest, TextEndsWithOneParagraphMarkAndLineBreaksBecomeMarks) {
  MemoryDocument document("a.doc", "one\r\ntwo\nthree\rfour");
  EXPECT_EQ(document.Text(), "one\rtwo\rthree\rfour\r");
  EXPECT_EQ(document.Length(), 19);
  MemoryDocument accented("b.doc", "café");
  // Four letters plus the final mark, though the é takes two bytes in UTF-8.
  EXPECT_EQ(accented.Length(), 5);  // characters, not bytes
}

TEST(MemoryDocumentTest, SettingABookmarksOwnTextDeletesTheBookmark) {
  MemoryDocument document("a.doc", "Dear Sir");
  document.AddBookmark("vrAdres", {0, 4});
  auto range = document.GetBookmarks().Item("vrAdres");
  // Replacing exactly a bookmark's span removes the bookmark, while the range grows over the new
  // text, from 0 to 11.
  range->SetText("Hello there");
  EXPECT_EQ(document.Text(), "Hello there Sir\r");
  EXPECT_FALSE(document.BookmarkSpan("vrAdres"));
  EXPECT_EQ(range->Start(), 0);
  EXPECT_EQ(range->End(), 11);
}

TEST(MemoryDocumentTest, BookmarksMoveWithEditsAndDoNotGrowAtTheirEdges) {
  MemoryDocument document("a.doc", "abcdefgh");
  document.AddBookmark("before", {0, 2});
  document.AddBookmark("after", {5, 7});
  document.AddBookmark("point", {3, 3});
  auto range = document.MakeRange({3, 3});
  // Two characters inserted at 3: "before" ends at 2 and stays, "after" shifts from {5, 7} to {7,
  // 9}, and "point", sitting at 3, does not grow to take them in.
  range->SetText("XY");  // at the point bookmark's place
  EXPECT_EQ(document.Text(), "abcXYdefgh\r");
  EXPECT_EQ(document.BookmarkSpan("before"), (Span{0, 2}));
  EXPECT_EQ(document.BookmarkSpan("after"), (Span{7, 9}));
  EXPECT_EQ(document.BookmarkSpan("point"), (Span{3, 3}));
  EXPECT_EQ(document.BookmarkSpan("POINT"), (Span{3, 3}));  // names ignore case

  // Positions 1 to 7 are replaced by "-": "before" is cut to {0, 1}, and of "after" only the g is
  // left, now at {2, 3}.
  auto overlap = document.MakeRange({1, 8});  // into "after"
  overlap->SetText("-");
  EXPECT_EQ(document.Text(), "a-gh\r");
  EXPECT_EQ(document.BookmarkSpan("before"), (Span{0, 1}));
  EXPECT_EQ(document.BookmarkSpan("after"), (Span{2, 3}));
  EXPECT_FALSE(document.BookmarkSpan("point"));  // its place was deleted
}

TEST(MemoryDocumentTest, NewTextTakesTheFormatAtTheInsertionPoint) {
  const CharacterFormat body{11, "Arial", 1033};
  const CharacterFormat heading{16, "Georgia", 1043};
  MemoryDocument document("a.doc", "Title\rBody", body);
  document.SetFormat({0, 6}, heading);
  // Position 6 follows the paragraph mark ending the title, so "x" takes the format of the
  // character after it, not the heading before it.
  auto atParagraphStart = document.MakeRange({6, 6});
  atParagraphStart->SetText("x");
  EXPECT_EQ(document.FormatAt(6), body);  // the character after
  auto inTitle = document.MakeRange({5, 5});
  inTitle->SetText("y");
  EXPECT_EQ(document.FormatAt(5), heading);  // the character before
}

TEST(MemoryDocumentTest, InsertParagraphAfterGrowsTheRangeAndTheFinalMarkStays) {
  MemoryDocument document("a.doc", "ab");
  auto all = document.MakeRange({0, 3});
  // The range covers the final mark, but emptying it leaves that mark, as a document always ends
  // with one.
  all->SetText("");
  EXPECT_EQ(document.Text(), "\r");
  // A new mark goes in after the range's text, the range grows to end at 1, and the old final mark
  // stays last.
  all->InsertParagraphAfter();
  EXPECT_EQ(document.Text(), "\r\r");
  EXPECT_EQ(all->Start(), 0);
  EXPECT_EQ(all->End(), 1);
}

TEST(MemoryDocumentTest, ProtectionRefusesEditsUntilLifted) {
  MemoryDocument open("a.doc", "text");
  // Protection without a password refuses every edit with a HostError, and Unprotect lifts it;
  // with a password, a wrong one throws and leaves the protection type as it was.
  open.Protect(2);
  auto range = open.MakeRange({0, 1});
  EXPECT_THROW(range->SetText("x"), word::HostError);
  open.Unprotect("");
  range->SetText("x");
  EXPECT_EQ(open.Text(), "xext\r");

  MemoryDocument locked("b.doc", "text");
  locked.Protect(2, "secret");
  EXPECT_THROW(locked.Unprotect(""), word::HostError);
  EXPECT_EQ(locked.ProtectionType(), 2);
  locked.Unprotect("secret");
  EXPECT_EQ(locked.ProtectionType(), word::kNoProtection);
}

TEST(MemoryApplicationTest, SelectionMovesRightCollapsingFirstAndStopsBeforeTheFinalMark) {
  MemoryApplication application;
  MemoryDocument& document = application.Open("a.doc", "abcdef");
  document.SetSelection({1, 3});
  // A selection of {1, 3} moved one character first collapses to its end, and that collapse uses
  // up the one step.
  application.GetSelection().MoveRight(word::kUnitCharacter, 1);
  EXPECT_EQ(document.SelectionSpan(), (Span{3, 3}));
  // From 3, ten steps stop at 6, just before the final mark of "abcdef".
  application.GetSelection().MoveRight(word::kUnitCharacter, 10);
  EXPECT_EQ(document.SelectionSpan(), (Span{6, 6}));
}

TEST(MemoryApplicationTest, WithoutDocumentsTheDocumentOperationsFail) {
  MemoryApplication application;
  EXPECT_EQ(application.DocumentCount(), 0);
  // With no document open, these throw rather than return nothing.
  EXPECT_THROW(application.ActiveDocument(), word::HostError);
  EXPECT_THROW(application.GetSelection(), word::HostError);
}

TEST(MemoryApplicationTest, PlannedFailuresThrowOnTheirOccurrenceAndCallsAreLogged) {
  MemoryApplication application;
  MemoryDocument& document = application.Open("a.doc", "abc");
  // Only the second call fails; the first and third go through, and the failed call is logged too,
  // giving three.
  application.Calls().FailOn("Range.SetFontName", "No such font", 2);
  auto range = document.MakeRange({0, 1});
  range->SetFontName("A");
  try {
    range->SetFontName("B");
    FAIL() << "no failure";
  } catch (const word::HostError& error) {
    EXPECT_STREQ(error.what(), "No such font");
  }
  range->SetFontName("C");
  EXPECT_EQ(document.FormatAt(0).fontName, "C");
  EXPECT_EQ(application.Calls().Count("Range.SetFontName"), 3);
}

}  // namespace
}  // namespace memory_host
