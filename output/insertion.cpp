#include "output/insertion.h"

#include <exception>
#include <memory>
#include <string_view>

#include "base/scope_guard.h"
#include "output/kix_code.h"
#include "platform/charset.h"
#include "settings/language.h"

namespace output {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr double kKixFontSize = 10;
constexpr const char* kKixFontName = "KIX Barcode";

// The insertion text, and where its KIX line starts when it has one.
struct InsertionText {
  std::string text;
  bool hasKixLine = false;
  std::string beforeKixLine;  // everything up to the KIX line's first character
};

// Adds a line the way the preview's lines are joined: the first line starts
// the text, every further one starts after everything written so far.
void AppendLine(std::string& text, bool& anyLine, std::string_view line) {
  if (anyLine) text += kLineBreak;
  text += line;
  anyLine = true;
}

InsertionText BuildInsertionText(const std::string& blockText, const ComposedAddress& address,
                                 const SharedSettings& settings) {
  InsertionText result{blockText, false, {}};
  if (!settings.UseKixCode) return result;
  const std::string kix = MakeKixCode(address.countryCode, address.postcode,
                                      address.houseNumber, address.addition, address.street);
  if (kix.empty()) return result;
  bool anyLine = !blockText.empty();
  if (settings.KixDistance > 0) AppendLine(result.text, anyLine, "");
  AppendLine(result.text, anyLine, "");
  result.beforeKixLine = result.text;
  result.text += kix;
  result.hasKixLine = true;
  return result;
}

// Length as the document counts it: characters, a line break (CR LF, or a
// lone CR or LF) being one paragraph mark.
long DocumentLength(std::string_view utf8) {
  const std::u32string characters = platform::Utf8ToUtf32(utf8);
  long length = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    if (characters[i] == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n') ++i;
    ++length;
  }
  return length;
}

// Redraws and switches redrawing on again; both are tried even when the
// first fails, and the first failure is reported.
void RestoreScreen(word::Application& application) {
  std::exception_ptr failure;
  try {
    application.ScreenRefresh();
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    application.SetScreenUpdating(true);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

void WriteAndMark(word::Application& application, word::Document& document,
                  word::Range& target, bool bookmarkCase, const InsertionText& insertion,
                  const std::string& bookmarkName, const SharedSettings& settings) {
  target.SetText(insertion.text);
  const long start = target.Start();
  const long end = start + DocumentLength(insertion.text);

  if (insertion.hasKixLine) {
    const long kixStart = start + DocumentLength(insertion.beforeKixLine);
    if (settings.KixDistance > 0) {
      target.SetRange(kixStart - 1, kixStart);  // the spacer's paragraph mark
      target.SetFontSize(settings.KixDistance);
    }
    target.SetRange(kixStart, end);
    target.SetFontSize(kKixFontSize);
    target.SetFontName(kKixFontName);
  }

  target.SetRange(start, end);
  document.GetBookmarks().Add(bookmarkName, target);

  if (bookmarkCase) {
    target.SetLanguageID(word::kNoProofing);
  } else {
    target.InsertParagraphAfter();
    target.Select();
    word::Selection& selection = application.GetSelection();
    selection.SetLanguageID(word::kNoProofing);
    selection.MoveRight(word::kUnitCharacter, 1);
  }
}

}  // namespace

std::string AddressBookmarkName(int language) {
  return language == kDutch ? "vrAdres" : "vrAddress";
}

void InsertAddress(word::Application& application, const std::string& blockText,
                   const ComposedAddress& address, const SharedSettings& settings,
                   int language) {
  word::Document& document = application.ActiveDocument();
  if (document.ProtectionType() != word::kNoProtection) document.Unprotect("");

  const InsertionText insertion = BuildInsertionText(blockText, address, settings);

  const std::string bookmarkName = AddressBookmarkName(language);
  word::Bookmarks& bookmarks = document.GetBookmarks();
  const bool bookmarkCase = bookmarks.Exists(bookmarkName);
  std::unique_ptr<word::Range> target = bookmarkCase ? bookmarks.Item(bookmarkName)
                                                     : application.GetSelection().GetRange();

  application.SetScreenUpdating(false);
  // When the insertion fails, its error is the one to report.
  ScopeGuard restoreScreen([&application] { RestoreScreen(application); });
  WriteAndMark(application, document, *target, bookmarkCase, insertion, bookmarkName, settings);
  restoreScreen.Release();
}

}  // namespace output
