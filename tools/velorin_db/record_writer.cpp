/*
 * Opens a table for the writing commands through TTzDbf, after writing the command's --wait time
 * into the engine's semaphore timing, and checks name=value arguments against the table's fields
 * before any value is put. TakeWriteOptions removes the options and leaves only the remaining
 * arguments; ParseAssignments must run before Put, since Put looks names up again without checking
 * them. Retry repeats a refused lock in pauses of kRetryPauseMs until the --wait time is used up.
 * StreamDialogService sends the component's messages to the error stream and gives a negative
 * answer to every question.
 */
#include "tools/velorin_db/record_writer.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"
#include "engine/component/tz_text.h"
#include "engine/engine.h"
#include "platform/clock.h"

namespace velorin_db {
namespace {

// Pause between two attempts in Retry.
constexpr unsigned kRetryPauseMs = 100;
// Upper bound of --wait: 3600 seconds, 3,600,000 ms, which fits an unsigned.
constexpr unsigned kMaxWaitSeconds = 3600;

// Compared after trimming and upper-casing, so " yes " and "t" are accepted.
bool IsLogicalText(const std::string& text) {
  static const std::set<std::string> accepted = {"T", "F", "Y", "N", "TRUE",
                                                 "FALSE", "YES", "NO"};
  return accepted.count(ascii::ToUpper(tz::Trim(text))) > 0;
}

// Only the true spellings are tested; text that ParseAssignments refused would read as false here.
bool LogicalValue(const std::string& text) {
  const std::string upper = ascii::ToUpper(tz::Trim(text));
  return upper == "T" || upper == "Y" || upper == "TRUE" || upper == "YES";
}

}  // namespace

// --- Messages ---------------------------------------------------------------------

void StreamDialogService::Information(const std::string&, const std::string& text) {
  // The caption is dropped; information, warnings and errors print the same way.
  err_ << "velorin-db: " << text << "\n";
}
void StreamDialogService::Warning(const std::string&, const std::string& text) {
  err_ << "velorin-db: " << text << "\n";
}
void StreamDialogService::Error(const std::string&, const std::string& text) {
  err_ << "velorin-db: " << text << "\n";
}
bool StreamDialogService::QuestionYesNo(const std::string&, const std::string&) {
  // No question waits for input: each is answered No, Cancel or no folder.
  return false;
}
platform::DialogResult StreamDialogService::QuestionYesNoCancel(const std::string&,
                                                                const std::string&) {
  return platform::DialogResult::Cancel;
}
std::optional<std::string> StreamDialogService::ChooseFolder(const std::string&,
                                                             const std::string&) {
  return std::nullopt;
}

// --- Arguments ------------------------------------------------------------------------

WriteOptions TakeWriteOptions(std::vector<std::string>* args, WriteOptions defaults) {
  WriteOptions options = defaults;
  std::vector<std::string> rest;
  for (const std::string& arg : *args) {
    if (arg == "--ansi") {
      options.ansi = true;
    } else if (arg.rfind("--wait=", 0) == 0) {
      // 7 is the length of "--wait=".
      const std::string seconds = arg.substr(7);
      // The four-digit limit comes before stoul, so stoul cannot overflow or throw; "--wait=30"
      // gives 30000 ms, while "--wait=" and "--wait=5s" are refused.
      if (seconds.empty() || seconds.size() > 4 ||
          seconds.find_first_not_of("0123456789") != std::string::npos ||
          std::stoul(seconds) > kMaxWaitSeconds) {
        throw UsageFailure("--wait needs a number of seconds (0 to 3600)");
      }
      options.waitMs = static_cast<unsigned>(std::stoul(seconds)) * 1000;
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      throw UsageFailure("unknown option " + arg);
    } else {
      rest.push_back(arg);
    }
  }
  *args = std::move(rest);
  return options;
}

std::uint32_t ParseRecordNumber(const std::string& text) {
  // Ten digits keep stoull from overflowing; the range then keeps 1 to 2147483647, the largest
  // int, which SetRecNo takes. "", "0" and "+5" are refused.
  const bool digits = !text.empty() && text.size() <= 10 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long value = digits ? std::stoull(text) : 0;
  if (value < 1 || value > 0x7FFFFFFFull) {
    throw UsageFailure("\"" + text + "\" is not a record number");
  }
  return static_cast<std::uint32_t>(value);
}

// --- The table ------------------------------------------------------------------------

RecordWriter::RecordWriter(CommandContext& context, const std::string& path,
                           const WriteOptions& options)
    : context_(context), options_(options), dialogs_(context.err) {
  // --wait bounds every wait of the command, those of the semaphore
  // protocol included (by default a writer would wait 100 seconds).
  engine::SemaphoreTiming& timing = context.engine.settings().semaphore_timing;
  // With waitMs 5000 and lock_pause_ms 100 this gives 51 attempts; max(1u, ...) avoids a division
  // by zero when the pause is 0, and --wait=0 leaves one attempt.
  timing.lock_attempts = static_cast<int>(options.waitMs / std::max(1u, timing.lock_pause_ms)) + 1;
  timing.writer_timeout_ms = options.waitMs;
  // The stale grace period is only capped, never lengthened: with a 5000 ms wait it is at most
  // 2500 ms.
  timing.stale_grace_ms = std::min<std::uint64_t>(timing.stale_grace_ms, options.waitMs / 2);
  table_ = std::make_unique<TTzDbf>(context.engine, dialogs_, "VelorinDb");
  table_->SetDbfFileName(path);
  table_->SetCreateIfNotFound(false);
  table_->SetCreateIndex(ciNever);
  table_->SetShowProgress(false);
  // --ansi selects tlAnsi; without it the table's text is OEM.
  table_->SetTableLanguage(options.ansi ? tlAnsi : tlOem);
  table_->Open();
}

RecordWriter::~RecordWriter() = default;

std::vector<FieldAssignment> RecordWriter::ParseAssignments(
    const std::vector<std::string>& args) {
  std::vector<FieldAssignment> assignments;
  const TDbfFieldProps& fields = table_->DbfFieldProps();
  // Repeats are found by field index rather than by the name as typed.
  std::set<int> seen;
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) {
      throw UsageFailure("\"" + arg + "\" is not name=value");
    }
    FieldAssignment assignment{arg.substr(0, equals), arg.substr(equals + 1)};
    const int index = fields.IndexOf(assignment.name);
    if (index < 0) {
      throw UsageFailure("the table has no field \"" + assignment.name + "\"");
    }
    if (!seen.insert(index).second) {
      throw UsageFailure("field \"" + assignment.name + "\" is given twice");
    }
    const TDbfFieldProp& field = fields.Items(index);
    // Checks run in order (unknown field, repeat, unstorable characters, length, logical) and the
    // first failure throws, so nothing is put while any argument is wrong.
    const std::string unstorable = table_->UnstorableCharacters(assignment.value);
    if (!unstorable.empty()) {
      throw UsageFailure("field \"" + assignment.name + "\": the table cannot store the characters \"" +
               unstorable + "\"");
    }
    // The length is taken from the value after tz::ToEngineText, not from the UTF-8 argument.
    const std::size_t stored = tz::ToEngineText(assignment.value, false, nullptr).size();
    // Only character fields are checked for length here; values of other types are left to the
    // engine when they are put.
    if (field.type == 'C' && stored > static_cast<std::size_t>(field.width)) {
      throw UsageFailure("field \"" + assignment.name + "\" holds at most " +
               std::to_string(field.width) + " characters, the value has " +
               std::to_string(stored));
    }
    if (field.type == 'L' && !IsLogicalText(assignment.value)) {
      throw UsageFailure("field \"" + assignment.name + "\" is logical: give T, F, Y or N");
    }
    assignments.push_back(std::move(assignment));
  }
  return assignments;
}

void RecordWriter::Put(const std::vector<FieldAssignment>& assignments) {
  const TDbfFieldProps& fields = table_->DbfFieldProps();
  // Two passes over the same list: first every field that is not a memo, then the memos.
  for (const bool memos : {false, true}) {
    for (const FieldAssignment& assignment : assignments) {
      const char type = fields.Items(fields.IndexOf(assignment.name)).type;
      if ((type == 'M') != memos) continue;
      // Logical fields get a bool; every other type, memos included, is put as text.
      if (type == 'L') {
        table_->PutFieldBool(assignment.name, LogicalValue(assignment.value));
      } else {
        table_->PutFieldStr(assignment.name, assignment.value);
      }
    }
  }
}

void RecordWriter::GoTo(std::uint32_t recno) {
  const int count = table_->RecordCount();
  // Numbers above the record count are refused with the count in the message: record 12 of a table
  // of 10 says "(the table has 10)".
  if (recno > static_cast<std::uint32_t>(count)) {
    throw data::DataError("record " + std::to_string(recno) + " does not exist (the table has " +
                          std::to_string(count) + ")");
  }
  table_->SetRecNo(static_cast<int>(recno));
  // RecNo is read back because the move may not land on the asked record.
  if (table_->RecNo() != static_cast<int>(recno)) {
    throw data::DataError("record " + std::to_string(recno) + " cannot be shown");
  }
}

bool RecordWriter::Retry(const std::function<bool()>& take) {
  const std::uint64_t start = platform::TickCount();
  for (;;) {
    if (take()) return true;
    // Unsigned tick difference; with waitMs 0 `take` is tried exactly once, with 5000 about fifty
    // times.
    if (platform::TickCount() - start >= options_.waitMs) return false;
    platform::SleepMs(kRetryPauseMs);
  }
}

}  // namespace velorin_db
