// The commands of velorin-db.
//
// A command is one file that defines a Command: its name, a usage line, a
// one-line summary and the function that runs it. command_table.cpp lists
// them. A command gets its arguments (without the program and command
// names), the output and error streams and an engine, and returns the exit
// status: kExitOk, kExitFailure (the engine failed, a file is damaged or
// missing), kExitUsage (bad arguments) or kExitBusy (others kept the table
// busy for longer than --wait).
//
// Failures travel as exceptions of one shape, data::DataError: a command
// and its helpers throw it (UsageFailure for bad arguments), and
// RunVelorinDb writes its text and ends with kExitFailure (kExitUsage and
// the usage line for a UsageFailure); the engine's own errors end the same
// way with the engine's full message.

#ifndef VELORIN_TOOLS_VELORIN_DB_COMMAND_H_
#define VELORIN_TOOLS_VELORIN_DB_COMMAND_H_

#include <ostream>
#include <string>
#include <vector>

#include "data/data_error.h"

namespace engine {
class Engine;
}

namespace velorin_db {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBusy = 3;

struct CommandContext {
  std::vector<std::string> args;
  std::ostream& out;
  std::ostream& err;
  engine::Engine& engine;
};

struct Command {
  const char* name;
  const char* usage;    // arguments, e.g. "TABLE FIELDLIST"
  const char* summary;  // one line
  int (*run)(CommandContext& context);
};

// Every command, in the order the help lists them.
const std::vector<Command>& Commands();

// Runs velorin-db with `args` (without the program name). Engine errors are
// written to `err` as the engine's full message.
int RunVelorinDb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Arguments the command cannot take; the text says what is wrong.
class UsageFailure : public data::DataError {
 public:
  using data::DataError::DataError;
};

// Writes "velorin-db: <message>" and returns kExitUsage, with the usage line of
// `command`.
int UsageError(CommandContext& context, const Command& command, const std::string& message);

// Writes "velorin-db: <message>" and returns kExitFailure. Messages of the
// engine and the data module break lines with CR LF or CR: written as lines.
int FailWith(CommandContext& context, const std::string& message);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_COMMAND_H_
