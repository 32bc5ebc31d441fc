/*
 * Implements word::Application over a list of in-memory documents, where the last one opened is
 * active. Every interface call is first entered in the shared HostCalls log, so a planned failure
 * throws before any other check. MemorySelection keeps no span of its own: on each call it finds
 * the active document and works on that model's selection. RunningRegistration puts a
 * RunningApplication wrapper in the platform's running object table under the word processor's
 * application name and revokes it when destroyed. The wrapper hands out the application only for
 * the matching interface identifier.
 */
#include "hosts/memory/memory_application.h"

#include "hosts/memory/document_model.h"
#include "hosts/memory/memory_range.h"

namespace memory_host {

namespace {

constexpr const char* kNoDocument = "This command is not available because no document is open.";

// Bound to the application rather than to a document, so it follows whichever document is active
// at each call.
class MemorySelection : public word::Selection {
 public:
  explicit MemorySelection(MemoryApplication& application) : application_(application) {}

  std::unique_ptr<word::Range> GetRange() override {
    DocumentModel& model = Model("Selection.Range");
    // The range starts from a copy of the selection span. Moving the selection later leaves the
    // range where it is, while edits still move both.
    return std::make_unique<MemoryRange>(application_.Active().Model(), model.selection);
  }

  void SetLanguageID(int language) override {
    DocumentModel& model = Model("Selection.SetLanguageID " + std::to_string(language));
    model.ChangeFormat(model.selection,
                       [&](CharacterFormat& format) { format.language = language; });
  }

  // A selection that spans text collapses to its end, which counts as the
  // first step; the cursor stops before the final paragraph mark.
  void MoveRight(int unit, int count) override {
    DocumentModel& model =
        Model("Selection.MoveRight " + std::to_string(unit) + " " + std::to_string(count));
    if (unit != word::kUnitCharacter) throw word::HostError("Bad parameter");
    long position = model.selection.end;
    // A spanning selection spends one step on collapsing. For example, {3, 7} with count 2 ends at
    // {8, 8}, and {3, 3} with count 2 ends at {5, 5}.
    if (model.selection.start < model.selection.end && count > 0) --count;
    // A negative count moves nothing, and Length() - 1 keeps the cursor ahead of the final
    // paragraph mark.
    position = std::min(position + std::max(count, 0), model.Length() - 1);
    model.selection = {position, position};
  }

 private:
  DocumentModel& Model(const std::string& operation) {
    // Entering comes before the document check, so the call is logged, and can fail as planned,
    // even when no document is open.
    application_.Calls().Enter(operation);
    if (!application_.HasDocuments()) throw word::HostError(kNoDocument);
    return *application_.Active().Model();
  }

  MemoryApplication& application_;
};

class RunningApplication : public platform::RunningObject {
 public:
  RunningApplication(std::shared_ptr<MemoryApplication> application, std::string failure)
      : application_(std::move(application)), failure_(std::move(failure)) {}

  std::shared_ptr<void> QueryInterface(std::string_view iid) override {
    // The failure text is checked before the identifier, so while it is set every query throws,
    // whatever it asks for.
    if (!failure_.empty()) throw word::HostError(failure_);
    if (iid != platform::kWordApplicationIid) return nullptr;
    // The returned pointer shares ownership of the application, so it keeps the application alive
    // after the registration is gone.
    return std::static_pointer_cast<word::Application>(application_);
  }

 private:
  std::shared_ptr<MemoryApplication> application_;
  std::string failure_;
};

}  // namespace

MemoryApplication::MemoryApplication(std::string version)
    : version_(std::move(version)), selection_(std::make_unique<MemorySelection>(*this)) {}

MemoryApplication::~MemoryApplication() = default;

std::string MemoryApplication::Version() {
  calls_->Enter("Application.Version");
  return version_;
}

int MemoryApplication::DocumentCount() {
  calls_->Enter("Application.DocumentCount");
  return static_cast<int>(documents_.size());
}

word::Document& MemoryApplication::ActiveDocument() {
  calls_->Enter("Application.ActiveDocument");
  if (documents_.empty()) throw word::HostError(kNoDocument);
  return *documents_.back();
}

word::Selection& MemoryApplication::GetSelection() {
  calls_->Enter("Application.Selection");
  if (documents_.empty()) throw word::HostError(kNoDocument);
  return *selection_;
}

void MemoryApplication::SetScreenUpdating(bool on) {
  calls_->Enter(on ? "Application.ScreenUpdating 1" : "Application.ScreenUpdating 0");
  screenUpdating_ = on;
}

void MemoryApplication::ScreenRefresh() {
  calls_->Enter("Application.ScreenRefresh");
  ++refreshCount_;
}

MemoryDocument& MemoryApplication::Open(const std::string& name, const std::string& text,
                                        CharacterFormat format) {
  // Each document gets the application's own HostCalls, so document, bookmark and range calls land
  // in the same log as the application's.
  documents_.push_back(std::make_unique<MemoryDocument>(name, text, format, calls_));
  return *documents_.back();
}

// Ranges hold the model by shared pointer, so a range still alive keeps working on the model of a
// closed document.
void MemoryApplication::CloseAll() { documents_.clear(); }

// Unlike ActiveDocument this enters nothing in the log, so lookups made by the test set-up do not
// change call counts.
MemoryDocument& MemoryApplication::Active() {
  if (documents_.empty()) throw word::HostError(kNoDocument);
  return *documents_.back();
}

RunningRegistration::RunningRegistration(std::shared_ptr<MemoryApplication> application,
                                         std::string failure) {
  platform::RegisterActiveObject(
      std::string(platform::kWordApplicationName),
      std::make_shared<RunningApplication>(std::move(application), std::move(failure)));
}

RunningRegistration::~RunningRegistration() {
  platform::RevokeActiveObject(std::string(platform::kWordApplicationName));
}

}  // namespace memory_host
