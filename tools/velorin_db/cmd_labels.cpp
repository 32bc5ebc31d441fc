// velorin-db labels DBFOLDER --book NAME --sheet NAME --pdf FILE: a sheet of
// address labels for the organizations of a book, in the book's order (the
// address-book window's organization list), each with its default contact
// person, composed as Select composes them; velorin-db labels --list: the
// sheets and envelopes there are.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/table_record.h"
#include "engine/engine.h"
#include "exchange/import_run.h"
#include "output/address_options.h"
#include "output/text_rules.h"
#include "print/pdf_file.h"
#include "tools/velorin_db/address_records.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/exchange_support.h"
#include "tools/velorin_db/for_filter.h"
#include "tools/velorin_db/print_support.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

// Declared ahead so that Run can pass this command's usage line to UsageError.
extern const Command kLabelsCommand;

namespace {

// The numbers stay as text here and are checked in Run, because the valid --start range depends on
// the chosen sheet. forExpr is empty when --for is absent.
struct LabelsRequest {
  std::string folder, book, sheet, pdf, settingsFolder, start, copies;
  std::optional<std::string> forExpr;
  bool kix = false;
  bool list = false;
};

// Returns the problem as text, or an empty string when the arguments are fine. args is a copy:
// flags and value options are taken out of it, so whatever remains after the unknown-option check
// is positional.
std::string ParseArguments(std::vector<std::string> args, LabelsRequest& r) {
  std::string error;
  r.list = TakeFlag(&args, "--list");
  r.kix = TakeFlag(&args, "--kix");
  // UsageFailure from the helpers is caught and turned into returned text, so that Run reports
  // every argument problem through UsageError.
  try {
    r.forExpr = TakeForOption(&args);
  } catch (const UsageFailure& failure) {
    return failure.what();
  }
  for (const auto& [name, target] :
       {std::pair{"--book", &r.book}, std::pair{"--sheet", &r.sheet}, std::pair{"--pdf", &r.pdf},
        std::pair{"--start", &r.start}, std::pair{"--copies", &r.copies},
        std::pair{"--settings", &r.settingsFolder}}) {
    if (!TakeValueOption(&args, name, target, &error)) return error;
  }
  try {
    RejectUnknownOptions(args);
  } catch (const UsageFailure& failure) {
    return failure.what();
  }
  if (r.list) {
    // --list only prints formats, so it needs no folder, book, sheet or file.
    if (!args.empty()) return "--list takes no database folder";
    return {};
  }
  if (args.size() != 1) return "labels needs one database folder";
  r.folder = args[0];
  if (r.book.empty()) return "give the book with --book NAME";
  if (r.sheet.empty()) return "give the sheet with --sheet NAME (--list shows them)";
  if (r.pdf.empty()) return "give the file with --pdf FILE";
  return {};
}

// Prints the sheets, then the envelopes. Formats that were refused are named on standard error as
// left out, and the exit is still kExitOk.
int List(CommandContext& context, const LabelsRequest& request) {
  const PrintFormats formats = ReadPrintFormats(PrintSettingsFiles(request.settingsFolder));
  context.out << "Sheets:\n";
  for (const SheetFormat& s : formats.sheets) context.out << "  " << SheetLine(s) << "\n";
  context.out << "Envelopes:\n";
  for (const EnvelopeFormat& e : formats.envelopes) context.out << "  " << EnvelopeLine(e) << "\n";
  for (const FormatProblem& p : formats.problems) {
    context.err << "velorin-db: formats01.ini: " << DescribeFormatProblem(p) << " (left out)\n";
  }
  return kExitOk;
}

// "label 5 (page 1, row 2, column 2)"
std::string LabelPlace(const SheetFormat& sheet, const print::LabelNote& note) {
  // position and page count from 0. Row and column come from the position and the sheet's column
  // count. For example, position 5 on a 2-column sheet is label 6, row 3, column 2.
  return "label " + std::to_string(note.position + 1) + " (page " +
         std::to_string(note.page + 1) + ", row " +
         std::to_string(note.position / sheet.columns + 1) + ", column " +
         std::to_string(note.position % sheet.columns + 1) + ")";
}

// to_string always gives six decimals, so trailing zeros and then a bare point are dropped. For
// example, 8.500000 becomes "8.5" and 9.000000 becomes "9".
std::string PointText(double points) {
  std::string text = std::to_string(points);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

int Run(CommandContext& context) {
  LabelsRequest request;
  const std::string problem = ParseArguments(context.args, request);
  if (!problem.empty()) return UsageError(context, kLabelsCommand, problem);
  if (request.list) return List(context, request);

  const SettingsFiles files = PrintSettingsFiles(request.settingsFolder);
  const PrintFormats formats = ReadPrintFormats(files);
  const SheetFormat* found = formats.FindSheet(request.sheet);
  if (found == nullptr) {
    // When the sheet was refused while the formats were read, its problem is reported rather than
    // a plain "no sheet".
    const FormatProblem* refused = formats.FindProblem(FormatKind::Sheet, request.sheet);
    return FailWith(context, refused ? DescribeFormatProblem(*refused)
                                     : "no sheet " + request.sheet +
                                           " (velorin-db labels --list shows the sheets)");
  }
  const SheetFormat sheet = *found;
  print::LabelRun run;
  if (!request.start.empty()) {
    // --start counts from 1 within one sheet and is stored from 0. For example, --start 3 on a
    // 24-label sheet sets firstPosition to 2.
    const std::optional<int> start = WholeNumber(request.start, 1, sheet.LabelsPerSheet());
    if (!start) {
      return UsageError(context, kLabelsCommand,
                        "--start takes 1 to " + std::to_string(sheet.LabelsPerSheet()) +
                            " on sheet " + sheet.name + ", not \"" + request.start + "\"");
    }
    run.firstPosition = *start - 1;
  }
  if (!request.copies.empty()) {
    const std::optional<int> copies = WholeNumber(request.copies, 1, 1000);
    if (!copies) return UsageError(context, kLabelsCommand, "--copies takes 1 to 1000");
    run.copies = *copies;
  }

  AddressSettings address;
  // Returns text naming what is missing, and a non-empty result stops the command before the
  // database is opened.
  const std::string missing = PrepareAddressPrinting(files, request.kix, &address);
  if (!missing.empty()) return FailWith(context, missing);
  OpenedBook opened(context);
  const std::string openError = OpenExistingDatabase(context, request.folder, opened);
  if (!openError.empty()) return FailWith(context, openError);
  data::TfrmDM& dm = opened.dm();
  const std::string bookId = exchange::FindBook(dm, request.book);
  if (bookId.empty()) return FailWith(context, "no address book " + request.book);

  TTzDbf& organizations = dm.TzDbf2;
  RecordFilter filter(context.engine.Area(organizations.WorkAreaNumber()), request.forExpr);
  // Book ids are compared with trailing blanks removed on both sides, because field values come
  // back padded.
  const std::string book = output::TrimTrailingBlanks(bookId);
  // In INDEX01 order, Find lands on the book's first organization. When Find fails, there is
  // nothing to print.
  organizations.SetOrderToTag("INDEX01");
  bool atEnd = !organizations.Find(bookId);
  // The first block uses the record Find landed on, and every later block first advances with
  // Next.
  bool first = true;

  // These wrappers stand for the current records of the two tables. They are passed to the
  // composer through records.
  data::TableRecord organization(dm.TzDbf2);
  data::TableRecord contact(dm.TzDbf3);
  const output::ComposerContext composer{address.settings, files, address.language};
  // A writingStyle of 1 gives Informal, and any other value gives Formal.
  const output::WritingStyle style = address.writingStyle == 1 ? output::WritingStyle::Informal
                                                               : output::WritingStyle::Formal;
  std::vector<std::string> names;  // for the report: which address a label holds

  // The next organization of the book that passes --for, composed.
  const print::BlockSource source = [&](print::PrintBlock& block) {
    // Organizations that fail --for are skipped. Leaving the book or reaching the end sets atEnd
    // for good, so later calls return false at once.
    while (!atEnd) {
      if (!first) organizations.Next();
      first = false;
      // Reading a field also puts the engine on the record --for tests.
      if (organizations.Eof() ||
          output::TrimTrailingBlanks(organizations.GetFieldStr("o_a_id")) != book) {
        atEnd = true;
        break;
      }
      if (!filter.Passes()) continue;
      output::CurrentRecords records;
      records.organization = &organization;
      const std::string organizationId = organizations.GetFieldStr("o_id");
      // A contact person is attached only when the organization has a default contact. Otherwise
      // the block is composed without one.
      if (GoToDefaultContact(dm.TzDbf3, organizationId)) records.contact = &contact;
      const output::AddressPage page = output::AddressPage::Organizations;
      const int option =
          output::InitializeAddressOptions(records, page, output::kPhysicalAddress, true).option;
      block = print::ComposePrintBlock(records, page, {option, output::ContactPlacement::Place, style},
                                       composer, request.kix);
      // One name is pushed per block returned, so a note's address index picks the matching name.
      names.push_back(output::TrimTrailingBlanks(organizations.GetFieldStr("o_name_1")));
      return true;
    }
    return false;
  };

  print::LabelReport report;
  // The writer pulls blocks from source until it returns false, and fills report with the pages,
  // labels and fitting notes.
  std::string writeError = print::WriteLabelsPdf(request.pdf, sheet, run, source,
                                                 print::StyleFor(address.settings), &report);
  // An error with no page written is reported as an empty selection, naming the --for expression
  // when one was given.
  if (report.pages == 0 && !writeError.empty()) {
    writeError = "no organizations in book " + request.book +
                 (request.forExpr ? " for which " + *request.forExpr + " holds" : std::string());
  }
  if (!writeError.empty()) return FailWith(context, writeError);

  // Shrunk labels are noted on standard output. Labels that do not fit even at the minimum size go
  // to standard error, and then the command exits with kExitFailure although the PDF was written.
  for (const print::LabelNote& note : report.shrunk) {
    context.out << LabelPlace(sheet, note) << ", " << names[note.address] << ": set at "
                << PointText(note.fit.pointSize) << " pt to fit\n";
  }
  for (const print::LabelNote& note : report.notFitted) {
    context.err << "velorin-db: " << LabelPlace(sheet, note) << ", " << names[note.address]
                << ": the address does not fit even at "
                << PointText(print::PrintStyle{}.minimumPointSize) << " pt; the label is left empty\n";
  }
  context.out << report.labels << (report.labels == 1 ? " label" : " labels") << " on "
              << report.pages << (report.pages == 1 ? " page" : " pages") << " written to "
              << request.pdf << "\n";
  // The exit is kExitOk only when every label fitted.
  return report.notFitted.empty() ? kExitOk : kExitFailure;
}

}  // namespace

extern const Command kLabelsCommand = {
    "labels",
    "DBFOLDER --book NAME [--for EXPR] --sheet NAME --pdf FILE [--start N] [--copies N] "
    "[--kix] [--settings FOLDER] | --list [--settings FOLDER]",
    "address labels of a book's organizations as a PDF (--list: the sheets and envelopes)",
    Run};

}  // namespace velorin_db
