// What the writing commands of velorin-db (append, replace, delete) share:
// the table opened shared through the table component, so that the rules of
// every workstation hold (append lock, record locks, the index kept current),
// the field values given as name=value in UTF-8, and locks that are retried
// for a few seconds while another user holds them.

#ifndef VELORIN_TOOLS_VELORIN_DB_RECORD_WRITER_H_
#define VELORIN_TOOLS_VELORIN_DB_RECORD_WRITER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component/tz_dbf.h"
#include "platform/dialog_service.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {

// The component's messages on the error stream; questions are answered No.
class StreamDialogService : public platform::DialogService {
 public:
  explicit StreamDialogService(std::ostream& err) : err_(err) {}
  void Information(const std::string& caption, const std::string& text) override;
  void Warning(const std::string& caption, const std::string& text) override;
  void Error(const std::string& caption, const std::string& text) override;
  bool QuestionYesNo(const std::string& caption, const std::string& text) override;
  platform::DialogResult QuestionYesNoCancel(const std::string& caption,
                                             const std::string& text) override;
  std::optional<std::string> ChooseFolder(const std::string& title,
                                          const std::string& startFolder) override;

 private:
  std::ostream& err_;
};

// One name=value argument.
struct FieldAssignment {
  std::string name;
  std::string value;  // UTF-8
};

// The options every writing command takes: "--ansi" (the table stores
// Windows-1252, not code page 850) and "--wait=SECONDS" (how long a refused
// lock is tried again, and how long each wait of the semaphore protocol may
// last; 5 by default). Taken out of `args`, over `defaults`; throws
// UsageFailure when an option is malformed or unknown.
struct WriteOptions {
  bool ansi = false;
  unsigned waitMs = 5000;
};
WriteOptions TakeWriteOptions(std::vector<std::string>* args, WriteOptions defaults = {});

// A record number argument: a whole number from 1; throws UsageFailure
// ""<text>" is not a record number" for anything else.
std::uint32_t ParseRecordNumber(const std::string& text);

// The table opened shared through the table component. It never creates a
// table and never rebuilds an index: a table whose index is missing or
// damaged is refused.
class RecordWriter {
 public:
  RecordWriter(CommandContext& context, const std::string& path,
               const WriteOptions& options);
  ~RecordWriter();

  TTzDbf& table() { return *table_; }

  // Reads the name=value arguments; throws UsageFailure for an argument
  // without "=", a field the table does not have, a field named twice, a
  // text longer than its field, a logical that is not T, F, Y or N, or
  // characters the table cannot store.
  std::vector<FieldAssignment> ParseAssignments(const std::vector<std::string>& args);
  // Puts the values into the record being edited; memo fields last, so
  // that a value the engine refuses (a number, a date) leaves the memo file
  // untouched.
  void Put(const std::vector<FieldAssignment>& assignments);

  // Shows record `recno`; throws data::DataError when the table has no
  // such record.
  void GoTo(std::uint32_t recno);

  // Tries `take` until it succeeds or the waiting time has passed.
  bool Retry(const std::function<bool()>& take);

 private:
  CommandContext& context_;
  WriteOptions options_;
  StreamDialogService dialogs_;
  std::unique_ptr<TTzDbf> table_;
};

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_RECORD_WRITER_H_
