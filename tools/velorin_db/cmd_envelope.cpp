// velorin-db envelope DBFOLDER (--organization ID [--contact ID] |
// --private ID) --format NAME --pdf FILE: one envelope for a record, its
// address composed as Select composes it, with the installation's sender
// line.

#include <string>
#include <vector>

#include "output/address_options.h"
#include "print/pdf_file.h"
#include "tools/velorin_db/address_selection.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/exchange_support.h"
#include "tools/velorin_db/print_support.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

extern const Command kEnvelopeCommand;

namespace {

// Empty strings mean "not given". The IDs go straight to AddressSelection::Select.
struct EnvelopeRequest {
  std::string folder, format, pdf, settingsFolder;
  AddressIds ids;
  bool kix = false;
};

// The arguments are taken by value, so removing options does not touch context.args. It returns
// the problem as text, empty when the request is complete.
std::string ParseArguments(std::vector<std::string> args, EnvelopeRequest& r) {
  std::string error;
  // The flag is taken out first, so it is not left over as an unknown option.
  r.kix = TakeFlag(&args, "--kix");
  for (const auto& [name, target] :
       {std::pair{"--organization", &r.ids.organization}, std::pair{"--contact", &r.ids.contact},
        std::pair{"--private", &r.ids.privatePerson}, std::pair{"--format", &r.format},
        std::pair{"--pdf", &r.pdf}, std::pair{"--settings", &r.settingsFolder}}) {
    // Each valued option is removed from args. On a problem, TakeValueOption's message is
    // returned.
    if (!TakeValueOption(&args, name, target, &error)) return error;
  }
  try {
    // The UsageFailure thrown for an unknown option becomes returned text, like every other
    // problem here.
    RejectUnknownOptions(args);
  } catch (const UsageFailure& failure) {
    return failure.what();
  }
  if (args.size() != 1) return "envelope needs one database folder";
  r.folder = args[0];
  // Both IDs empty, or both given, is refused, so exactly one of organization or private person is
  // chosen.
  if (r.ids.organization.empty() == r.ids.privatePerson.empty()) {
    return "give either --organization ID or --private ID";
  }
  if (!r.ids.contact.empty() && r.ids.organization.empty()) {
    return "--contact goes with --organization";
  }
  if (r.format.empty()) return "give the envelope with --format NAME (labels --list shows them)";
  if (r.pdf.empty()) return "give the file with --pdf FILE";
  return {};
}

int Run(CommandContext& context) {
  EnvelopeRequest request;
  const std::string problem = ParseArguments(context.args, request);
  if (!problem.empty()) return UsageError(context, kEnvelopeCommand, problem);

  const SettingsFiles files = PrintSettingsFiles(request.settingsFolder);
  const PrintFormats formats = ReadPrintFormats(files);
  // nullptr means no usable envelope of that name. FindProblem then tells apart one that was read
  // but refused from one that does not exist.
  const EnvelopeFormat* found = formats.FindEnvelope(request.format);
  if (found == nullptr) {
    const FormatProblem* refused = formats.FindProblem(FormatKind::Envelope, request.format);
    return FailWith(context, refused ? DescribeFormatProblem(*refused)
                                     : "no envelope " + request.format +
                                           " (velorin-db labels --list shows the envelopes)");
  }
  const EnvelopeFormat envelope = *found;
  AddressSettings address;
  // The address settings are filled only on success; otherwise the text says what is missing.
  const std::string missing = PrepareAddressPrinting(files, request.kix, &address);
  if (!missing.empty()) return FailWith(context, missing);
  OpenedBook opened(context);
  // Only an existing database folder is opened here.
  const std::string openError = OpenExistingDatabase(context, request.folder, opened);
  if (!openError.empty()) return FailWith(context, openError);
  AddressSelection selection(opened.dm());
  const std::string notFound = selection.Select(request.ids);
  if (!notFound.empty()) return FailWith(context, notFound);

  // Unlike address, there is no --option, so the choice is always the window's: the physical
  // address, else the first filled-in one.
  const int option = output::InitializeAddressOptions(selection.records(), selection.page(),
                                                      output::kPhysicalAddress, true)
                         .option;
  // The contact is always placed in the block. The style is informal only when the settings'
  // writing style is 1.
  const output::AddressChoices choices{
      option, output::ContactPlacement::Place,
      address.writingStyle == 1 ? output::WritingStyle::Informal : output::WritingStyle::Formal};
  const print::PrintBlock block = print::ComposePrintBlock(
      selection.records(), selection.page(), choices,
      output::ComposerContext{address.settings, files, address.language}, request.kix);
  // A record with nothing to print fails before any file is written.
  if (block.lines.empty()) return FailWith(context, "the record has no address to print");

  print::EnvelopeResult result;
  // The sender line and the style both come from the installation's settings, and the outcome of
  // the fit comes back in result.
  const std::string writeError =
      print::WriteEnvelopePdf(request.pdf, envelope, block, address.settings.SenderLine,
                              print::StyleFor(address.settings), &result);
  if (!writeError.empty()) return FailWith(context, writeError);
  // A shrunk address is still a success and is only reported on the output.
  if (result.address.outcome == print::FitOutcome::Shrunk) {
    context.out << "the address is set at " << result.address.pointSize
                << " pt to fit envelope " << envelope.name << "\n";
  }
  // A sender line that did not fit is warned about only when one was set, and the envelope is
  // still written.
  if (!address.settings.SenderLine.empty() && !result.senderDrawn) {
    context.err << "velorin-db: the sender line is too long for envelope " << envelope.name
                << " and is left out\n";
  }
  context.out << "envelope " << envelope.name << " written to " << request.pdf << "\n";
  return kExitOk;
}

}  // namespace

// The command's name, its usage line, its one-line summary and its handler.
extern const Command kEnvelopeCommand = {
    "envelope",
    "DBFOLDER (--organization ID [--contact ID] | --private ID) --format NAME --pdf FILE "
    "[--kix] [--settings FOLDER]",
    "an envelope for one record as a PDF, its address composed as Select composes it", Run};

}  // namespace velorin_db
