// What the user is told when a table of the database does not open because
// a file of it is damaged: which file (the table file or its index), and how
// the administrator checks and repairs it with velorin-db. Other failures
// (a folder that cannot be read, a table in use) keep the engine's text.

#ifndef VELORIN_DATA_TABLE_DAMAGE_H_
#define VELORIN_DATA_TABLE_DAMAGE_H_

#include <string>

namespace data {

enum class TableDamage { None, Table, Index };

// Which file of the table at `tablePath` the open's error `errorNumber`
// comes from: the table when its file is cut short (shorter than its header
// says) or has no readable header, the index when the table is whole but
// the index does not fit it; None for an error that is no damage.
TableDamage DamageOf(const std::string& tablePath, int errorNumber);

class TfrmDM;

// The table file of `module` that the error `errorNumber` of a step through
// its tables came from: the first one cut short, else the first whose index
// does not fit it (found by stepping through it); empty for an error that
// is no damage, or when no such table is found. The step's own error stays
// in the engine's error state for the caller to clear.
std::string DamagedTableFile(TfrmDM& module, int errorNumber);

// The message for a table that did not open with `engineText` (the
// component's "Dataset error: ..."); for a damaged one it names the file
// and the velorin-db commands, and ends with the engine's text.
std::string OpenFailureText(const std::string& tablePath, int errorNumber,
                            const std::string& engineText, int language);

}  // namespace data

#endif  // VELORIN_DATA_TABLE_DAMAGE_H_
