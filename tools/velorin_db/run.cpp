// Dispatch, help and error reporting of velorin-db.

#include <string_view>

#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "tools/velorin_db/command.h"

namespace velorin_db {
namespace {

void PrintHelp(std::ostream& out) {
  out << "Usage: velorin-db COMMAND [ARGUMENTS]\n\nCommands:\n";
  for (const Command& c : Commands()) {
    std::string head = std::string(c.name) + " " + c.usage;
    out << "  " << head;
    for (size_t i = head.size(); i < 34; ++i) out << ' ';
    out << "  " << c.summary << "\n";
  }
  out << "\nTables are opened shared and read-only, except by commands that change them.\n";
}

// The engine's full message for a terminal: CR LF becomes a line end.
std::string ForTerminal(std::string text) {
  size_t at;
  while ((at = text.find("\r\n")) != std::string::npos) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

int UsageError(CommandContext& context, const Command& command, const std::string& message) {
  context.err << "velorin-db: " << message << "\n"
              << "Usage: velorin-db " << command.name << " " << command.usage << "\n";
  return kExitUsage;
}

int RunVelorinDb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintHelp(out);
    return kExitOk;
  }
  for (const Command& command : Commands()) {
    if (name != command.name) continue;
    engine::Engine eng;
    CommandContext context{std::vector<std::string>(args.begin() + 1, args.end()), out, err, eng};
    try {
      return command.run(context);
    } catch (const engine::EngineError& e) {
      err << "velorin-db: " << ForTerminal(e.message()) << "\n";
      return kExitFailure;
    } catch (const std::exception& e) {
      err << "velorin-db: " << e.what() << "\n";
      return kExitFailure;
    }
  }
  err << "velorin-db: unknown command \"" << name << "\"\n";
  PrintHelp(err);
  return kExitUsage;
}

}  // namespace velorin_db
