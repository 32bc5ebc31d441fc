// velorin-db address DBFOLDER: the address block of one organization or
// private person, composed as the address-book window composes it, for
// scripts and mail merges that work without the word processor.

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "data/database_folder.h"
#include "output/address_composer.h"
#include "output/address_options.h"
#include "output/kix_code.h"
#include "platform/dialog_service.h"
#include "platform/module_path.h"
#include "settings/language.h"
#include "settings/personal_settings.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"
#include "tools/velorin_db/address_selection.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/kix_svg_file.h"

namespace velorin_db {

// Declared extern here so that the const definition at the end of the file gets external linkage;
// a namespace-scope const would otherwise be internal to this file.
extern const Command kAddressCommand;

namespace {

namespace fs = std::filesystem;

// The parsed command line. An empty string means the option was not given, and so does an empty
// optional. Later steps fall back to the settings, the program file or the window's own choice.
struct AddressRequest {
  std::string folder;
  std::string organizationId;
  std::string privateId;
  std::string contactId;
  // These hold only in-range values, because NumberIn checks them: option 0 to 4, placement 0 to
  // 1, style 0 to 1, language 1 to 2.
  std::optional<int> option;
  std::optional<int> placement;
  std::optional<int> style;
  std::optional<int> language;
  std::string settingsFolder;
  bool kix = false;
  std::string kixSvgFile;
};

// The messages a table component may show, written to the error stream; a
// question is answered No (nothing here asks one).
class StreamDialogs : public platform::DialogService {
 public:
  // Every message goes to the given stream, which is the command's error stream.
  explicit StreamDialogs(std::ostream& err) : err_(err) {}
  void Information(const std::string&, const std::string& text) override { Write(text); }
  void Warning(const std::string&, const std::string& text) override { Write(text); }
  void Error(const std::string&, const std::string& text) override { Write(text); }
  // A yes/no question is answered No, so a component that asks one goes on as if refused.
  bool QuestionYesNo(const std::string&, const std::string& text) override {
    Write(text);
    return false;
  }
  // A three-way question is answered Cancel.
  platform::DialogResult QuestionYesNoCancel(const std::string&,
                                             const std::string& text) override {
    Write(text);
    return platform::DialogResult::Cancel;
  }
  // No folder is ever chosen, so a component that asks for one gets nothing.
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  // The prefix matches the tool's other error lines, such as the ones Run writes.
  void Write(const std::string& text) { err_ << "velorin-db: " << text << "\n"; }
  std::ostream& err_;
};

// A whole number from lo to hi, or nothing.
std::optional<int> NumberIn(const std::string& text, int lo, int hi) {
  // from_chars takes an optional '-' but no '+' and no leading spaces. Empty text, or a number too
  // large for int, sets ec and gives nothing.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr != end rejects trailing text. For example, "2" with 1..2 gives 2, while "2x" and "3" give
  // nothing.
  if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

// Reads the arguments; throws UsageFailure saying what is wrong.
AddressRequest ParseArguments(const std::vector<std::string>& args) {
  // The two tables below map each option name to its field, so one loop parses every valued
  // option.
  AddressRequest request;
  struct NumberOption {
    const char* name;
    std::optional<int>* target;
    int lo, hi;
  };
  const NumberOption numbers[] = {
      {"--option", &request.option, 0, 4},
      {"--placement", &request.placement, 0, 1},
      {"--style", &request.style, 0, 1},
      {"--language", &request.language, 1, 2},
  };
  struct TextOption {
    const char* name;
    std::string* target;
  };
  const TextOption texts[] = {
      {"--organization", &request.organizationId},
      {"--private", &request.privateId},
      {"--contact", &request.contactId},
      {"--settings", &request.settingsFolder},
      {"--kix-svg", &request.kixSvgFile},
  };
  std::vector<std::string> positional;
  // A repeated option overwrites the earlier value, and the last one given wins.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // --kix is the only flag without a value.
    if (arg == "--kix") {
      request.kix = true;
      continue;
    }
    // Anything not starting with "--" is positional, including "-" and single-dash words.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    bool known = false;
    for (const NumberOption& n : numbers) {
      if (arg != n.name) continue;
      known = true;
      // The value is the next argument. Its absence is an error, not a silent default.
      if (i + 1 >= args.size()) throw UsageFailure(arg + " needs a number");
      *n.target = NumberIn(args[++i], n.lo, n.hi);
      // A non-number or an out-of-range value is refused with the text as given. For example,
      // "--style 2" gives "--style takes 0 to 1, not "2"".
      if (!*n.target) {
        throw UsageFailure(arg + " takes " + std::to_string(n.lo) + " to " + std::to_string(n.hi) +
               ", not \"" + args[i] + "\"");
      }
    }
    for (const TextOption& t : texts) {
      if (arg != t.name) continue;
      known = true;
      // An empty value is refused, because an empty ID later means "not given" and would change
      // which record is chosen.
      if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageFailure(arg + " needs a value");
      *t.target = args[++i];
    }
    if (!known) throw UsageFailure("unknown option " + arg);
  }
  // Exactly one positional argument is allowed, the database folder.
  if (positional.size() != 1) throw UsageFailure("address needs one database folder");
  request.folder = positional[0];
  // Both IDs empty, or both given, is refused, so exactly one of organization or private person is
  // chosen.
  if (request.organizationId.empty() == request.privateId.empty()) {
    throw UsageFailure("give either --organization ID or --private ID");
  }
  if (!request.contactId.empty() && request.organizationId.empty()) {
    throw UsageFailure("--contact goes with --organization");
  }
  // The range 0 to 4 is already checked. Here the option must fit the page: only
  // kPrivatePersonAddress for a private person, and anything else for an organization.
  if (request.option) {
    const bool privatePage = !request.privateId.empty();
    if (privatePage && *request.option != output::kPrivatePersonAddress) {
      throw UsageFailure("--option of a private person is 4");
    }
    if (!privatePage && *request.option == output::kPrivatePersonAddress) {
      throw UsageFailure("--option of an organization is 0 to 3");
    }
  }
  return request;
}

// The block as lines for a terminal or a file: CR LF becomes a line end, and
// the last line is ended too.
std::string AsLines(const std::string& block) {
  // Only a CR that directly precedes an LF is dropped, and a lone CR is kept. For example,
  // "A\r\nB" becomes "A\nB\n", and an empty block becomes "\n".
  std::string text;
  for (size_t i = 0; i < block.size(); ++i) {
    if (block[i] == '\r' && i + 1 < block.size() && block[i + 1] == '\n') continue;
    text += block[i];
  }
  return text + "\n";
}

int Run(CommandContext& context) {
  // UsageFailure from parsing is not caught here; it leaves Run.
  const AddressRequest request = ParseArguments(context.args);

  // Settings: the installation's files, never written here.
  SettingsFiles files;
  // Without --settings, the settings are read from the folder that holds the running executable.
  files.folder = request.settingsFolder.empty()
                     ? platform::ExecutableFileName().parent_path()
                     : fs::path(request.settingsFolder);
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable path from throwing, so it becomes a
  // plain failure message.
  if (!fs::is_regular_file(files.System01(), ec)) {
    return FailWith(context, "no settings file " + files.System01().string() +
                             " (give the installation's folder with --settings)");
  }
  // LoadSharedSettings fills writingStyle, and only the value 1 is treated as informal further
  // down.
  int writingStyle = 0;
  SharedSettings settings = LoadSharedSettings(files, &writingStyle);
  // The personal settings are loaded on top of the shared ones.
  LoadPersonalSettings(settings);
  // An explicit --language wins; otherwise the language is derived from the program file.
  const int language = request.language.value_or(
      LanguageFromProgramFile(platform::ExecutableFileName()));

  // The tables, opened as the add-in opens them; a database that is not
  // there is not made.
  if (!fs::is_directory(request.folder, ec)) {
    return FailWith(context, "no database folder " + request.folder);
  }
  // Every table's file must already exist before the module opens them, so a missing table is
  // reported instead of created.
  for (data::Table table : data::kAllTables) {
    const std::string path =
        data::TableFilePath(request.folder, data::SchemaOf(table).fileName);
    if (!fs::is_regular_file(path, ec)) return FailWith(context, "no table " + path);
  }
  StreamDialogs dialogs(context.err);
  std::unique_ptr<data::TfrmDM> module;
  // The open returns empty text on success and a message otherwise. Table messages during the open
  // go to the error stream through the dialogs.
  const std::string openError =
      data::CreateDataModule(module, context.engine, dialogs, request.folder, language);
  if (!openError.empty()) return FailWith(context, openError);

  AddressSelection selection(*module);
  // Select returns empty text when the records were found, or a message naming what was not found.
  const std::string notFound =
      selection.Select({request.organizationId, request.contactId, request.privateId});
  if (!notFound.empty()) return FailWith(context, notFound);
  const output::CurrentRecords& records = selection.records();
  const output::AddressPage page = selection.page();

  // Without --option, the choice the window makes when it moves to the
  // record: the physical address, else the first address that is filled in.
  const int option =
      request.option.value_or(output::InitializeAddressOptions(
                                  records, page, output::kPhysicalAddress, true)
                                  .option);
  // The casts from int are safe to rely on only because parsing limited placement and style to 0
  // or 1. The style falls back to 1 only when the settings' writing style is 1.
  const output::AddressChoices choices{
      option, static_cast<output::ContactPlacement>(request.placement.value_or(0)),
      static_cast<output::WritingStyle>(request.style.value_or(writingStyle == 1 ? 1 : 0))};
  const output::ComposerContext composer{settings, files, language};
  // The composed address text and its parts come back together, and the parts feed the KIX code
  // below.
  const output::AddressExample example =
      output::SetExample(records, page, choices, composer);

  const output::ComposedAddress& a = example.address;
  // The KIX code is made from the address's separate parts, not from the text block.
  const std::string kix =
      output::MakeKixCode(a.countryCode, a.postcode, a.houseNumber, a.addition, a.street);
  // The drawing first: when it cannot be made, nothing is printed either.
  if (!request.kixSvgFile.empty()) {
    WriteKixSvgFile(kix, request.kixSvgFile);
  }
  // The CR LF line ends of the block are turned into plain line ends for the terminal.
  context.out << AsLines(example.text);
  // The KIX line, when asked for, follows the block as its own line.
  if (request.kix) context.out << kix << "\n";
  return kExitOk;
}

}  // namespace

// The command's name, its usage line, its one-line summary and its handler.
extern const Command kAddressCommand = {
    "address",
    "DBFOLDER (--organization ID [--contact ID] | --private ID) [--option N] "
    "[--placement N] [--style N] [--language N] [--settings FOLDER] [--kix] [--kix-svg FILE]",
    "the composed address block of a record (UTF-8; --kix adds the KIX line, "
    "--kix-svg writes its barcode)",
    Run};

}  // namespace velorin_db
