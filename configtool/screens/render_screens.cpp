// Renders every page of Kelvaro's main window and both dialogs of its
// Countries page, in Dutch and in English, to PNG files, so that the screens
// can be looked at without a display.
//
//   kelvaro_render_screens OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "configtool/add_edit_country_dialog.h"
#include "configtool/format_dialog.h"
#include "configtool/main_form.h"
#include "configtool/salutation_titles_dialog.h"
#include "platform/profile_file.h"
#include "settings/print_formats.h"
#include "platform/scripted_dialog_service.h"

namespace {

bool Save(QWidget& widget, const QDir& output, const QString& name) {
  widget.show();
  QApplication::processEvents();
  const QString file = output.filePath(name + ".png");
  if (!widget.grab().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

// As if the user had typed `text` into the field.
void TypeInto(QLineEdit* field, const QString& text) {
  field->setText(text);
  emit field->textEdited(text);
}

// A few more countries than the two built-in ones, as an installation has.
void AddCountries(const std::filesystem::path& folder) {
  const auto layouts = folder / "system02.ini";
  const char* const countries[][2] = {{"BE", "Belgium"},
                                      {"DE", "Germany"},
                                      {"FR", "France"},
                                      {"GB", "United Kingdom"},
                                      {"US", "United States of America"}};
  for (const auto& country : countries) {
    platform::WriteString(layouts, country[0], "1", country[1]);
  }
}

// Two sheets and an envelope of the administrator, one of the sheets too
// large for its page.
void AddFormats(const std::filesystem::path& folder) {
  const auto file = folder / "formats01.ini";
  const char* const sheet[][2] = {
      {"PageWidth", "210"},     {"PageHeight", "297"},      {"TopMargin", "13.5"},
      {"LeftMargin", "4.7"},    {"LabelWidth", "48.5"},     {"LabelHeight", "22.5"},
      {"HorizontalPitch", "50.5"}, {"VerticalPitch", "22.5"}, {"Columns", "4"},
      {"Rows", "12"}};
  for (const auto& [key, value] : sheet) {
    platform::WriteString(file, "Sheet a4-4x12", key, value);
    platform::WriteString(file, "Sheet a4-4x13", key, value);
  }
  platform::WriteString(file, "Sheet a4-4x13", "Rows", "13");
  const char* const envelope[][2] = {
      {"Width", "220"},       {"Height", "156"},       {"AddressLeft", "20"},
      {"AddressTop", "50"},   {"AddressWidth", "90"},  {"AddressHeight", "45"},
      {"Window", "1"}};
  for (const auto& [key, value] : envelope) {
    platform::WriteString(file, "Envelope ea5-window", key, value);
  }
}

bool RenderLanguage(const QDir& output, const char* programName,
                    const char* suffix) {
  QTemporaryDir installation;
  const std::filesystem::path folder = installation.path().toStdString();
  platform::ScriptedDialogService dialogs;
  bool ok = true;
  {
    TForm1 probe(dialogs, folder / programName);  // writes the defaults
  }
  AddCountries(folder);
  AddFormats(folder);
  TForm1 form(dialogs, folder / programName);
  const char* const pages[] = {"settings1", "settings2", "countries", "formats"};
  for (int page = 0; page < 4; ++page) {
    form.PageControl1->setCurrentIndex(page);
    ok &= Save(form, output, QString("main_%1_%2").arg(pages[page], suffix));
  }

  TfrmAddEditCountry newCountry(TfrmAddEditCountry::Mode::New, form.Language(),
                                form.Files(), dialogs, {}, {}, &form);
  ok &= Save(newCountry, output, QString("country_new_%1").arg(suffix));
  // The list proposing a country for a name typed in the other language.
  TfrmAddEditCountry proposal(TfrmAddEditCountry::Mode::New, form.Language(),
                              form.Files(), dialogs, {}, {}, &form);
  TypeInto(proposal.edtName, "Oostenrijk");
  emit proposal.edtName->editingFinished();
  ok &= Save(proposal, output, QString("country_new_proposal_%1").arg(suffix));
  TfrmAddEditCountry filtered(TfrmAddEditCountry::Mode::New, form.Language(),
                              form.Files(), dialogs, {}, {}, &form);
  TypeInto(filtered.edtName, "guin");
  ok &= Save(filtered, output, QString("country_new_filtered_%1").arg(suffix));
  TfrmAddEditCountry editCountry(TfrmAddEditCountry::Mode::Edit,
                                 form.Language(), form.Files(), dialogs, "US",
                                 "United States of America", &form);
  ok &= Save(editCountry, output, QString("country_edit_%1").arg(suffix));
  // The format dialogs: a sheet of the file, a new envelope, a built-in
  // sheet shown read-only.
  const DefinedFormats defined = ReadDefinedFormats(form.Files());
  TfrmFormat sheet(defined.sheets.front(), form.Language(), dialogs, {}, false, &form);
  ok &= Save(sheet, output, QString("format_sheet_%1").arg(suffix));
  TfrmFormat envelope(BuiltInEnvelopes().front(), form.Language(), dialogs, {}, false, &form);
  envelope.edtName->clear();
  ok &= Save(envelope, output, QString("format_envelope_%1").arg(suffix));
  TfrmFormat builtIn(BuiltInSheets().front(), form.Language(), dialogs, {}, true, &form);
  ok &= Save(builtIn, output, QString("format_builtin_%1").arg(suffix));

  TfrmAanspreektitels titles("AU", form.Language(), form.Files(), dialogs,
                             &form);
  ok &= Save(titles, output, QString("titles_%1").arg(suffix));

  // The Countries page after "Add all countries", on Austria's row.
  form.PageControl1->setCurrentWidget(form.tsCountries);
  dialogs.AnswerYes();
  form.btnAddAllCountries->click();
  for (int row = 0; row < form.sgCountries->rowCount(); ++row) {
    if (form.sgCountries->item(row, 0)->text() == "AT") {
      form.sgCountries->setCurrentCell(row, 1);
    }
  }
  ok &= Save(form, output, QString("main_countries_all_%1").arg(suffix));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = RenderLanguage(output, "Kelvaro_NL", "nl");
  ok &= RenderLanguage(output, "Kelvaro", "en");
  return ok ? 0 : 1;
}
