// TTzFileDataSet: the open options and the open sequence with the
// production index.

#include "engine/component/tz_file_dataset.h"

#include "base/scope_guard.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_progress_view.h"
#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/lock/semaphore.h"
#include "engine/workarea/work_area.h"
#include "platform/dialog_service.h"
#include "platform/file.h"

TTzFileDataSet::TTzFileDataSet(engine::Engine& engine,
                               platform::DialogService& dialogs,
                               std::string name)
    : TTzCDataSet(engine, dialogs, std::move(name)) {}

TTzFileDataSet::~TTzFileDataSet() {
  try {
    // Any exception from Close is swallowed here, because one leaving a destructor would end the
    // program.
    Close();
  } catch (...) {
    // A destructor cannot report; the engine has recorded the error.
  }
}

void TTzFileDataSet::SetExclusive(bool exclusive) {
  // An unchanged value does nothing, so an open table is not closed and reopened for no reason.
  if (exclusive == exclusive_) return;
  // Only an active table is closed and reopened so the new mode takes effect; a closed one just
  // keeps the value for its next open.
  const bool reopen = Active();
  if (reopen) Close();
  exclusive_ = exclusive;
  if (reopen) Open();
}

bool TTzFileDataSet::GetCanModify() const {
  // With no work area held (number 0) only ReadOnly decides; with one, the opened area's own
  // read-only state also counts.
  if (readOnly_) return false;
  const int area = WorkAreaNumber();
  return area == 0 || !Engine().Area(area).read_only();
}

// --- Opening -------------------------------------------------------------------------

void TTzFileDataSet::OpenWorkArea() {
  engine::Engine& db = Engine();
  // Raised before quiet reporting and the cleanup guard are set up, since no work area has been
  // taken yet.
  if (DbfFileName().empty()) {
    db.errors().Record(kTzMissingFileName, "Missing DbfFilename property");
    throw ETzDatasetError(kTzMissingFileName, "Missing DbfFilename property");
  }
  // Errors of the open are the component's to raise, not reported as they
  // happen.
  engine::ScopedErrorReporting quiet(db.errors(), false);
  const std::string path = DbfFileName();
  // The open's own error is the one to report, not one of closing again.
  ScopeGuard closeOnFailure([&] {
    const int area = WorkAreaNumber();
    SetWorkAreaNumber(0);
    if (area == 0) return;
    db.Select(area);
    db.USE("");
  });
  try {
    // Selecting area 0 picks a free work area; its number is kept so the later steps and the
    // cleanup find it.
    db.Select(0);
    SetWorkAreaNumber(db.CurrentAreaNumber());
    if (createIfNotFound_ && !platform::FileExists(path)) {
      // A failed create only informs the user; the open below then raises if the file is still
      // missing.
      if (!CreateFromDbfFields(path)) {
        Dialogs().Information(kTzMessageCaption,
                              "Could not create \"" + path + "\"");
      }
    }
    engine::OpenOptions options;
    options.exclusive = exclusive_;
    options.alias = Name();
    options.read_only = readOnly_;
    // Only an explicit access mode is passed on; otherwise the engine's own setting applies.
    if (accessMode_ != engine::kNoOpenModeOverride) options.access_mode = accessMode_;
    options.semaphore_folder = semaphoreFolder_;
    options.repair_record_count = autoFixRecCount_;
    // The kept area is selected first so the table opens in it.
    SelectArea();
    db.OpenTable(path, options);
    engine::WorkArea& area = SelectArea();
    area.set_oem_conversion(OemText());
    OpenIndex(area);
    SelectArea().SetIgnoreDel(HideDeletedRecs());
    ReadFieldProps();
  } catch (const engine::EngineError& error) {
    db.errors().Record(error);
    throw ETzDatasetError(error.number(), "Dataset error: " + error.message());
  }
  // Reached only on success, so the area stays open for the data set.
  closeOnFailure.Dismiss();
}

void TTzFileDataSet::OpenIndex(engine::WorkArea& area) {
  engine::IndexOpenRequest request;
  request.create_index = createIndex_;
  request.index_list = &indexList_;
  request.show_progress = ShowProgress();
  request.on_before_make_index = OnBeforeMakeIndex;
  request.on_after_make_index = OnAfterMakeIndex;
  // The progress callbacks check for a view, so with no view set an index build shows nothing.
  request.begin_progress = [this](const std::string& text) {
    if (progressView_ != nullptr) progressView_->Show("Progress", text);
  };
  request.end_progress = [this] {
    if (progressView_ != nullptr) progressView_->Hide();
  };
  request.open_elsewhere = [&area] { return engine::IsTableOpenElsewhere(area); };
  engine::OpenIndexWithTable(area, request);
}
