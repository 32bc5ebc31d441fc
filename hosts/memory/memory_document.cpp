/*
 * Implements word::Document over a DocumentModel held by shared pointer. The bookmark collection
 * and every range share that model, so an edit made through any of them is seen by all. Calls
 * through the word interfaces are entered in the HostCalls log before they act. The set-up and
 * inspection methods skip the log and go straight to the model.
 */
#include "hosts/memory/memory_document.h"

#include "hosts/memory/document_model.h"
#include "hosts/memory/memory_range.h"
#include "platform/charset.h"

namespace memory_host {

namespace {

// The collection handed out by GetBookmarks. Names match without regard to case, through the
// model's FindBookmark.
class MemoryBookmarks : public word::Bookmarks {
 public:
  explicit MemoryBookmarks(std::shared_ptr<DocumentModel> model) : model_(std::move(model)) {}

  bool Exists(const std::string& name) override {
    model_->calls->Enter("Bookmarks.Exists " + name);
    return model_->FindBookmark(name) != nullptr;
  }

  std::unique_ptr<word::Range> Item(const std::string& name) override {
    model_->calls->Enter("Bookmarks.Item " + name);
    const DocumentModel::NamedSpan* bookmark = model_->FindBookmark(name);
    if (bookmark == nullptr) {
      throw word::HostError("The requested member of the collection does not exist.");
    }
    // The range copies the bookmark's span, so SetRange on it later leaves the bookmark where it
    // is.
    return std::make_unique<MemoryRange>(model_, bookmark->span);
  }

  void Add(const std::string& name, const word::Range& range) override {
    model_->calls->Enter("Bookmarks.Add " + name);
    // Start() and End() are interface calls, so adding a bookmark from a MemoryRange also logs
    // Range.Start and Range.End.
    model_->SetBookmark(name, {range.Start(), range.End()});
  }

 private:
  std::shared_ptr<DocumentModel> model_;
};

}  // namespace

MemoryDocument::MemoryDocument(std::string name, const std::string& text,
                               CharacterFormat format, std::shared_ptr<HostCalls> calls)
    : model_(std::make_shared<DocumentModel>(std::move(name), std::move(calls))),
      bookmarks_(std::make_unique<MemoryBookmarks>(model_)) {
  // Appending the mark keeps the model's rule that text ends with a paragraph mark. "a\r\nb"
  // becomes a, '\r', b, '\r', four characters, and "" becomes the single mark.
  model_->text = DocumentCharacters(text) + U"\r";
  // One format per character, kept in step with text by every Replace.
  model_->formats.assign(model_->text.size(), format);
}

MemoryDocument::~MemoryDocument() = default;

std::string MemoryDocument::Name() {
  model_->calls->Enter("Document.Name");
  return model_->name;
}

int MemoryDocument::ProtectionType() {
  model_->calls->Enter("Document.ProtectionType");
  return model_->protectionType;
}

void MemoryDocument::Unprotect(const std::string& password) {
  model_->calls->Enter("Document.Unprotect");
  // An unprotected document returns here without comparing the password at all.
  if (model_->protectionType == word::kNoProtection) return;
  if (password != model_->protectionPassword) {
    throw word::HostError("The password is incorrect.");
  }
  model_->protectionType = word::kNoProtection;
  // Clearing the stored password means a later Protect without a password needs none to lift.
  model_->protectionPassword.clear();
}

word::Bookmarks& MemoryDocument::GetBookmarks() {
  model_->calls->Enter("Document.Bookmarks");
  return *bookmarks_;
}

std::string MemoryDocument::Text() const { return platform::Utf32ToUtf8(model_->text); }

long MemoryDocument::Length() const { return model_->Length(); }

CharacterFormat MemoryDocument::FormatAt(long position) const {
  // at() throws std::out_of_range for a position outside [0, Length()).
  return model_->formats.at(static_cast<size_t>(position));
}

void MemoryDocument::SetFormat(Span span, const CharacterFormat& format) {
  model_->SetFormat(span, format);
}

std::vector<Run> MemoryDocument::Runs() const {
  std::vector<Run> runs;
  for (size_t i = 0; i < model_->text.size(); ++i) {
    const std::string character = platform::Utf32ToUtf8(model_->text.substr(i, 1));
    // A new run starts wherever the format differs from the previous character. Each character is
    // converted to UTF-8 on its own, and paragraph marks join runs like any other character.
    if (runs.empty() || !(runs.back().format == model_->formats[i])) {
      runs.push_back({character, model_->formats[i]});
    } else {
      runs.back().text += character;
    }
  }
  return runs;
}

std::unique_ptr<word::Range> MemoryDocument::MakeRange(Span span) {
  return std::make_unique<MemoryRange>(model_, span);
}

void MemoryDocument::AddBookmark(const std::string& name, Span span) {
  model_->SetBookmark(name, span);
}

std::optional<Span> MemoryDocument::BookmarkSpan(const std::string& name) const {
  const DocumentModel::NamedSpan* bookmark = model_->FindBookmark(name);
  if (bookmark == nullptr) return std::nullopt;
  return bookmark->span;
}

std::vector<std::string> MemoryDocument::BookmarkNames() const {
  std::vector<std::string> names;
  for (const auto& bookmark : model_->bookmarks) names.push_back(bookmark.name);
  return names;
}

Span MemoryDocument::SelectionSpan() const { return model_->selection; }

void MemoryDocument::SetSelection(Span span) {
  // Clamped but not checked for protection, so tests can place the selection in a protected
  // document.
  model_->selection = model_->Clamped(span);
}

void MemoryDocument::Protect(int type, const std::string& password) {
  // Neither logged nor checked, so any type is stored as given; kNoProtection also drops the
  // password.
  model_->protectionType = type;
  model_->protectionPassword = type == word::kNoProtection ? "" : password;
}

}  // namespace memory_host
