// The last steps of every editor's save: the record the table holds in its
// buffer is appended under the append lock (a new record) or written over
// the current record under its record lock (a change). A refused lock asks
// whether to try again; giving up drops the entered values from the table's
// buffer, so nothing of them reaches the file.

#ifndef VELORIN_BROWSER_EDITORS_RECORD_STORE_H_
#define VELORIN_BROWSER_EDITORS_RECORD_STORE_H_

#include <QString>
#include <vector>
#include <string>

#include "browser/browser_hooks.h"

class TTzDbf;

namespace browser {

struct WindowContext;

enum class StoreResult { Stored, TryAgain, GaveUp };

// Takes the lock, stores and releases it; when the lock is refused asks
// "ALock error. ..." / "RLock error. ..." and returns TryAgain on Yes, or
// drops the buffered values and returns GaveUp on No.
StoreResult StoreRecord(const WindowContext& context, TTzDbf& table,
                        EditorMode mode);

// The characters of `texts` that the table cannot store, each once; empty
// when every character can be stored.
std::string UnstorableCharacters(TTzDbf& table,
                                 const std::vector<QString>& texts);

// Shows which characters cannot be stored (the editor then writes nothing).
void ShowUnstorable(const WindowContext& context, const std::string& characters);

// The identifier of a new record (data::NewRecordId). When the system cannot
// make one, throws data::DataError with the message the editor shows
// ("The system cannot make an identifier for the new record. ...") and the
// system's reason: the editor stores nothing and stays open.
std::string NewRecordId(const WindowContext& context);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_RECORD_STORE_H_
