// Dispatch, help and error reporting of velorin-db.

#include <string_view>

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {
namespace {

// Writes one line per registered command, in the order Commands() returns them, followed by a
// closing note about how tables are opened; the caller picks the stream, so help that was asked
// for goes to out and help after a mistake goes to err.
void PrintHelp(std::ostream& out) {
  out << "Usage: velorin-db COMMAND [ARGUMENTS]\n\nCommands:\n";
  for (const Command& c : Commands()) {
    std::string head = std::string(c.name) + " " + c.usage;
    out << "  " << head;
    // Pads the name-and-usage column to 34 characters so the summaries line up; a 10-character
    // head gets 24 blanks, while a head of 34 or more gets none and keeps only the two blanks that
    // follow.
    for (size_t i = head.size(); i < 34; ++i) out << ' ';
    out << "  " << c.summary << "\n";
  }
  out << "\nTables are opened shared and read-only, except by commands that change them.\n";
}

// A message for a terminal: CR LF or a lone CR becomes a line end.
std::string ForTerminal(const std::string& message) {
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    // Example: "a\r\nb\rc" becomes "a\nb\nc": the CR before LF is dropped and the LF is kept,
    // while the lone CR is replaced by LF.
    if (message[i] != '\r') {
      text += message[i];
    } else if (i + 1 >= message.size() || message[i + 1] != '\n') {
      text += '\n';
    }
  }
  return text;
}

}  // namespace

int FailWith(CommandContext& context, const std::string& message) {
  // Messages from data and engine errors pass through ForTerminal before printing.
  context.err << "velorin-db: " << ForTerminal(message) << "\n";
  return kExitFailure;
}

// Prints the failure, then the usage line of the command that failed.
int UsageError(CommandContext& context, const Command& command, const std::string& message) {
  context.err << "velorin-db: " << message << "\n"
              << "Usage: velorin-db " << command.name << " " << command.usage << "\n";
  return kExitUsage;
}

int RunVelorinDb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments at all, help goes to err and the run ends with the usage exit code.
  if (args.empty()) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintHelp(out);
    return kExitOk;
  }
  // The first command whose name matches args[0] exactly runs.
  for (const Command& command : Commands()) {
    if (name != command.name) continue;
    // A fresh engine is created for each command run and lives only until this iteration ends.
    engine::Engine eng;
    // The command sees only the arguments after its own name.
    CommandContext context{std::vector<std::string>(args.begin() + 1, args.end()), out, err, eng};
    // The handlers are tried in order, so the std::exception handler only receives what the three
    // earlier ones do not match; each maps to an exit code rather than letting the exception
    // escape.
    try {
      return command.run(context);
    } catch (const UsageFailure& e) {
      return UsageError(context, command, e.text());
    } catch (const data::DataError& e) {
      return FailWith(context, e.text());
    } catch (const engine::EngineError& e) {
      return FailWith(context, e.message());
    } catch (const std::exception& e) {
      // Written straight to err, without passing through ForTerminal.
      err << "velorin-db: " << e.what() << "\n";
      return kExitFailure;
    }
  }
  // Reached only when no command name matched.
  err << "velorin-db: unknown command \"" << name << "\"\n";
  PrintHelp(err);
  return kExitUsage;
}

}  // namespace velorin_db
