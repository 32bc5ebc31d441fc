// The import of address entries into a book of the data module's tables.
//
// Each record (an organization with its contact persons, or a private
// person) is checked whole before anything is written: a field the table
// cannot hold (characters outside its code page, a text longer than the
// field) rejects the record, or with `truncate` cuts the text and says so.
// A record that is already in the book (duplicate rule) is skipped. Records
// of the file that are the same organization (the cards of its contact
// persons) become one organization with all its contacts.
//
// Writing goes through the shared tables under their append locks, as every
// workstation writes. The contact persons of an organization are written
// before the organization itself: until the organization's record is there,
// no list shows them, so a run that is killed leaves no half record in the
// book, and running it again adds the whole record.

#ifndef VELORIN_EXCHANGE_IMPORT_RUN_H_
#define VELORIN_EXCHANGE_IMPORT_RUN_H_

#include <functional>
#include <string>
#include <vector>

#include "exchange/address_entry.h"
#include "exchange/import_report.h"

namespace data {
class TfrmDM;
}

namespace exchange {

enum class OnDuplicate { Report, Skip };  // both skip; Report lists each one

struct ImportOptions {
  std::string bookName;
  bool dryRun = false;
  bool truncate = false;
  OnDuplicate onDuplicate = OnDuplicate::Report;
  unsigned lockWaitMs = 5000;  // how long a refused append lock is retried
  // True when system02.ini has a layout for the country code.
  std::function<bool(const std::string&)> hasLayout;
  // Called after each record with (done, total); false cancels the run.
  std::function<bool(int, int)> progress;
};

// The identifier of the book named `name` (trailing blanks ignored, letter
// case too), or empty text.
std::string FindBook(data::TfrmDM& dm, const std::string& name);

// Imports `entries` into the book (made when missing, unless a dry run).
// `report` holds what the reader found already and receives the rest.
// Returns an empty text, or why nothing could be imported at all (the book
// name is too long, a table is read-only, the book cannot be made).
std::string RunImport(data::TfrmDM& dm, std::vector<AddressEntry> entries,
                      const ImportOptions& options, ImportReport& report);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_IMPORT_RUN_H_
