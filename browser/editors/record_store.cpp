/*
 * Carries out the end of a save. StoreRecord takes the append or record lock through a lock guard,
 * writes the buffer and releases the lock, or asks the retry question and cancels the buffer on
 * No. The other helpers gather the characters the table cannot hold, report them, and wrap a
 * failure to make an identifier.
 */
#include "browser/editors/record_store.h"

#include "browser/common/window_context.h"
#include "data/data_error.h"
#include "data/record_id.h"
#include "engine/component/tz_dbf.h"
#include "engine/component/tz_lock_guard.h"

namespace browser {

namespace {
constexpr int kAppendLockRetry = 1071;
constexpr int kRecordLockRetry = 1072;
constexpr int kNoRecordIdentifier = 3300;
// Not in the numbered text table: a message of the editors' own.
std::string CannotStoreText(int language) {
  // Language 1 gets the first wording, every other value the English one.
  return language == 1 ? "Deze tekens kunnen niet worden opgeslagen: "
                       : "These characters cannot be stored: ";
}
}  // namespace

StoreResult StoreRecord(const WindowContext& context, TTzDbf& table,
                        EditorMode mode) {
  const bool add = mode == EditorMode::Add;
  tz::LockGuard lock(table);
  if (add ? lock.TakeAppend() : lock.TakeRecord()) {
    if (add) {
      table.AppendRec();
    } else {
      table.ReplaceRec();
    }
    lock.Release();
    return StoreResult::Stored;
  }
  const QString question = context.Text(add ? kAppendLockRetry : kRecordLockRetry);
  // Yes returns TryAgain with the buffer untouched, so TrySave rewrites it and calls again.
  if (context.Dialogs().QuestionYesNo(kProductCaption, question.toStdString())) {
    return StoreResult::TryAgain;
  }
  table.Cancel();
  return StoreResult::GaveUp;
}

std::string UnstorableCharacters(TTzDbf& table,
                                 const std::vector<QString>& texts) {
  QString all;
  // Joined into one string, so each character is checked whatever field it came from.
  for (const QString& text : texts) all += text;
  return table.UnstorableCharacters(all.toStdString());
}

void ShowUnstorable(const WindowContext& context, const std::string& characters) {
  context.Dialogs().Information(
      kProductCaption, CannotStoreText(context.Language()) + characters);
}

std::string NewRecordId(const WindowContext& context) {
  try {
    return data::NewRecordId();
  } catch (const data::DataError& error) {
    // The text-table message and the system's reason are joined by a carriage return.
    throw data::DataError(
        context.Text(kNoRecordIdentifier).toStdString() + "\r" + error.text());
  }
}

}  // namespace browser
