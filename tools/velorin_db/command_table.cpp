// The list of velorin-db commands. A new command adds its declaration and
// its line here; it lives in its own file cmd_<name>.cpp.

#include "tools/velorin_db/command.h"

namespace velorin_db {

extern const Command kCreateCommand;
extern const Command kInfoCommand;
extern const Command kDumpCommand;
extern const Command kCountCommand;
extern const Command kAppendCommand;
extern const Command kReplaceCommand;
extern const Command kDeleteCommand;
extern const Command kAddressCommand;
extern const Command kTagsCommand;
extern const Command kCheckCommand;
extern const Command kReindexCommand;
extern const Command kImportCommand;
extern const Command kExportCommand;
#ifdef VELORIN_DB_PRINTS
extern const Command kLabelsCommand;
extern const Command kEnvelopeCommand;
#endif

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      kCreateCommand,
      kInfoCommand,
      kDumpCommand,
      kCountCommand,
      kAppendCommand,
      kReplaceCommand,
      kDeleteCommand,
      kAddressCommand,
      kTagsCommand,
      kCheckCommand,
      kReindexCommand,
      kImportCommand,
      kExportCommand,
#ifdef VELORIN_DB_PRINTS
      kLabelsCommand,
      kEnvelopeCommand,
#endif
  };
  return commands;
}

}  // namespace velorin_db
