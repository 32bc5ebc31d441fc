// Renders the editors and the smaller windows of the address-book window,
// in Dutch and in English, to PNG files, over a small address book in a
// temporary folder, so that they can be looked at without a display.
//
//   browser_render_windows OUTPUT_FOLDER

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "browser/common/standalone_addin.h"
#include "browser/common/window_context.h"
#include "browser/editors/addressbook_editor.h"
#include "browser/editors/contact_editor.h"
#include "browser/editors/country_picker.h"
#include "browser/editors/organization_editor.h"
#include "browser/editors/privateperson_editor.h"
#include "browser/exchange/column_mapping_dialog.h"
#include "browser/exchange/import_report_window.h"
#include "browser/help/about_window.h"
#include "browser/info/information_window.h"
#include "browser/personal/personal_settings_window.h"
#include "browser/print/envelope_dialog.h"
#include "browser/print/labels_dialog.h"
#include "browser/testdata/test_data_window.h"
#include "data/record_id.h"
#include "platform/scripted_dialog_service.h"
#include "print/kix_font.h"
#include "settings/default_settings.h"

namespace {

// Builds one record from scratch: it clears the record, sets each field as text, and appends it
// under the append lock. A refused lock throws, so the sample is either complete or not made at
// all.
void Append(TTzDbf& table,
            std::initializer_list<std::pair<const char*, std::string>> fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  if (!table.ALock()) throw std::runtime_error("append lock refused");
  table.AppendRec();
  table.UnLock();
}

// The ids are made in parent-first order because each child's link field holds the id created just
// before it. The result is one book, one organization in it, one contact under that organization
// and one private person in the book.
void FillSample(data::TfrmDM& dm) {
  const std::string book = data::NewRecordId();
  Append(dm.TzDbf1, {{"a_id", book}, {"a_name", "Klanten"}});
  const std::string organization = data::NewRecordId();
  Append(dm.TzDbf2,
         {{"o_id", organization}, {"o_a_id", book},
          {"o_name_1", "Bakkerij De Korenbloem"}, {"o_name_2", "Vestiging Centrum"},
          {"o_pa_s", "Hoofdstraat"}, {"o_pa_n", "12"}, {"o_pa_a", "a"},
          {"o_pa_pc", "1234 AB"}, {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"},
          {"o_tel_1", "020-1234567"}, {"o_email", "info@korenbloem.example"},
          {"o_http", "korenbloem.example"},
          {"o_remarks", "Levering op dinsdag.\r\nAchterom bellen."},
          {"o_grid_s", "Hoofdstraat"}, {"o_grid_pc", "1234 AB"},
          {"o_grid_pl", "Amsterdam"}});
  Append(dm.TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", organization},
                     {"c_ln", "Berg"}, {"c_mn", "van den"}, {"c_init", "A.M."},
                     {"c_fn", "Anna"}, {"c_greet", "2Mevrouw"}, {"c_dep", "Inkoop"},
                     {"c_occ", "Inkoper"}, {"c_bd_tel_1", "020-1234568"},
                     {"c_bd_mob_1", "06-12345678"},
                     {"c_bd_email", "anna@korenbloem.example"}});
  Append(dm.TzDbf4, {{"pp_id", data::NewRecordId()}, {"pp_a_id", book},
                     {"pp_ln", "Smith"}, {"pp_init", "J."}, {"pp_fn", "John"},
                     {"pp_greet", "1Mr."}, {"pp_s", "George Street"}, {"pp_n", "5"},
                     {"pp_pc", "2000"}, {"pp_pl", "Sydney NSW"}, {"pp_c", "AU"},
                     {"pp_tel_1", "02 9876 5432"}, {"pp_email", "john@smith.example"}});
}

// Events are processed after show() so that layout and painting finish before the grab. The widget
// is hidden again, so the next capture of the same window starts from the same state. The path
// goes to stdout, prefixed "cannot write " when saving fails.
bool Save(QWidget& widget, const QDir& output, const QString& name) {
  widget.show();
  QApplication::processEvents();
  const QString file = output.filePath(name + ".png");
  const bool ok = widget.grab().save(file);
  std::printf("%s%s\n", ok ? "" : "cannot write ", qPrintable(file));
  widget.hide();
  return ok;
}

// Everything the windows read comes from a throwaway installation in a temporary folder that is
// removed on return. That covers the default settings for `language`, the data module under "db"
// and the sample records. All windows are then captured with `suffix` in their file names.
bool RenderLanguage(const QDir& output, int language, const QString& suffix) {
  QTemporaryDir installation;
  const std::filesystem::path folder = installation.path().toStdString();
  platform::ScriptedDialogService dialogs;
  browser::StandaloneAddin state;
  state.language = language;
  state.files = SettingsFiles{folder};
  state.programFolder = folder.string() + "/";
  WriteDefaultSettings(*state.files, language, folder);
  state.settings = LoadSharedSettings(*state.files);
  state.settings.PersonalSettingsSave = true;
  state.dialogs = &dialogs;
  const std::string error = data::CreateDataModule(
      state.dataModule, state.engine, dialogs, (folder / "db").string(), language);
  // A non-empty error means the data module was not created, so nothing is rendered for this
  // language and the caller gets false.
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  FillSample(*state.dataModule);
  // The modal runner stays empty because each window here is built directly and shown by Save, not
  // run modally.
  const browser::WindowContext context{state, {}};
  using browser::EditorMode;
  // Results are combined with &=, so one failed capture does not stop the others; every file is
  // still attempted.
  bool ok = true;
  {
    // Each window lives in its own block and is destroyed before the next one is built.
    browser::TfrmOrganization window(context, EditorMode::Edit, 0);
    ok &= Save(window, output, "organization_" + suffix);
    // Switching to page index 1 and saving again captures the editor's second tab under its own
    // name.
    window.RzPageControl1->setCurrentIndex(1);
    ok &= Save(window, output, "organization_mailing_" + suffix);
  }
  {
    browser::TfrmContact window(context, EditorMode::Edit);
    ok &= Save(window, output, "contact_" + suffix);
    window.RzPageControl1->setCurrentIndex(1);
    ok &= Save(window, output, "contact_private_" + suffix);
  }
  {
    browser::TfrmPrivateperson window(context, EditorMode::Edit);
    ok &= Save(window, output, "privateperson_" + suffix);
  }
  {
    browser::TfrmAddressbook window(context, EditorMode::Edit);
    ok &= Save(window, output, "addressbook_" + suffix);
  }
  {
    browser::TfrmSelectCountry window(context, "NL");
    ok &= Save(window, output, "countrypicker_" + suffix);
  }
  // A fresh information window per kind, filled from the sample record of that kind, gives
  // info_organization_nl, info_contact_nl and so on.
  for (auto [kind, name] : {std::pair{browser::InfoKind::Organization, "organization"},
                            std::pair{browser::InfoKind::Contact, "contact"},
                            std::pair{browser::InfoKind::PrivatePerson, "privateperson"}}) {
    browser::TfrmInformation window(context);
    window.Fill(browser::ReadInformation(context, kind, 0));
    ok &= Save(window, output, QString("info_%1_%2").arg(name, suffix));
  }
  {
    browser::TfrmHelp window(context, browser::UserGuideUrl(state.programFolder), {});
    ok &= Save(window, output, "about_" + suffix);
  }
  {
    browser::TfrmExtraInstellingen window(context);
    ok &= Save(window, output, "personal_" + suffix);
    window.RzPageControl1->setCurrentIndex(1);
    ok &= Save(window, output, "personal_page2_" + suffix);
  }
  {
    // The window starts from zeroed counters. It is captured after its spin boxes are set and its
    // button is clicked, so the screenshot shows the state that click leaves.
    browser::TestDataCounters counters;
    browser::TfrmExtraDBFunc window(context, counters);
    window.RzSpinEdit2->setValue(50);
    window.RzSpinEdit3->setValue(2);
    window.RzButton2->click();
    ok &= Save(window, output, "testdata_" + suffix);
  }
  {
    // The totals are set by hand and are not worked out from the Add calls below; the country
    // without a layout is listed once.
    exchange::ImportReport report;
    report.format = "vCard";
    report.records = 6;
    report.organizationsAdded = 2;
    report.contactsAdded = 3;
    report.privatePersonsAdded = 1;
    report.duplicates = 1;
    report.rejected = 2;
    report.countriesWithoutLayout["XK"] = 1;
    report.Add(exchange::ReportKind::Rejected, "card 2",
               "Cannot store the characters \"\u03a9\" in field \"c_ln\"");
    report.Add(exchange::ReportKind::Rejected, "card 4", "the last name is empty");
    report.Add(exchange::ReportKind::Duplicate, "card 5",
               "organization Bakkerij De Korenbloem is in the book already");
    report.Add(exchange::ReportKind::Note, "card 6",
               "telephone \"0318-444444\" not stored (no free field)");
    browser::TfrmImportReport window(report, language);
    ok &= Save(window, output, "import_report_" + suffix);
  }
  {
    browser::TfrmColumnMapping window({"Naam", "Adres", "Woonplaats", "Lid sinds"}, language);
    // findText returns -1 for a name not in the list, and index -1 leaves the box without a
    // choice. The fourth column is left as the window sets it.
    window.Choices[0]->setCurrentIndex(window.Choices[0]->findText("pp_ln"));
    window.Choices[1]->setCurrentIndex(window.Choices[1]->findText("pp_s"));
    window.Choices[2]->setCurrentIndex(window.Choices[2]->findText("pp_pl"));
    ok &= Save(window, output, "column_mapping_" + suffix);
  }
  {
    // The envelope and label dialogs with their previews.
    browser::PrintContext print;
    // The print context is copied from the installation state, so changing the sender line here
    // does not touch state.settings.
    print.language = language;
    print.files = *state.files;
    print.settings = state.settings;
    print.settings.SenderLine = "Velorin BV, Kanaalkade 21, 1013 AR Amsterdam";
    print.dialogs = &dialogs;
    const print::PrintBlock block{
        {"Bakkerij De Korenbloem", "T.a.v. mevrouw A.M. van den Berg", "Hoofdstraat 12 a",
         "1234 AB  Amsterdam"},
        "1234AB12XA"};
    browser::TfrmEnvelope envelope(print, block);
    // MatchStartsWith picks the first format whose text begins with "dl-window".
    envelope.cbxFormat->setCurrentIndex(envelope.cbxFormat->findText("dl-window", Qt::MatchStartsWith));
    ok &= Save(envelope, output, "envelope_" + suffix);

    const char* const names[] = {"Bakkerij De Korenbloem", "Drukkerij Van Dam", "Garage Hendriks",
                                 "Kantoorboekhandel Smit", "Velorin Software",
                                 "Zeilmakerij Noord"};
    browser::LabelAddresses addresses;
    addresses.listCount = 30;
    addresses.current = block;
    // The reader captures `names` and `block` by reference; both outlive `labels`, which is
    // destroyed at the end of the same block.
    addresses.readList = [&](const browser::ReadProgress&) {
      std::vector<print::PrintBlock> blocks;
      for (int i = 0; i < 30; ++i) {
        print::PrintBlock label = block;
        // Names cycle every six labels: i = 7 gives names[1], "Drukkerij Van Dam", with
        // "Hoofdstraat 8" and kix "1234AB8".
        label.lines = {names[i % 6], "Hoofdstraat " + std::to_string(i + 1),
                       "1234 AB  Amsterdam"};
        label.kix = "1234AB" + std::to_string(i + 1);
        blocks.push_back(label);
      }
      return std::optional<std::vector<print::PrintBlock>>(blocks);
    };
    browser::TfrmLabels labels(print, addresses);
    labels.seRow->setValue(2);
    labels.seColumn->setValue(2);
    ok &= Save(labels, output, "labels_" + suffix);
    // The second capture shows the dialog after its next button is clicked.
    labels.btnNext->click();
    ok &= Save(labels, output, "labels_page2_" + suffix);
  }
  // The data module is released while the temporary folder with its files still exists; that
  // folder goes only when `installation` is destroyed on return.
  state.dataModule.reset();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication is created before anything else, including the argument check, so the font can be
  // set up first.
  QApplication app(argc, argv);
  // The KIX font of the build tree, as the add-in finds it beside itself.
  print::EnsureKixFont(
      print::KixFontFiles(QCoreApplication::applicationDirPath().toStdString()));
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  QDir output(QString::fromLocal8Bit(argv[1]));
  // mkpath(".") creates the folder together with any missing parents; an existing folder counts as
  // success.
  if (!output.mkpath(".")) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = RenderLanguage(output, 1, "nl");
  // English is rendered even when Dutch failed; the exit code is 0 only when both languages
  // succeed, 1 otherwise, and 2 for wrong usage.
  ok &= RenderLanguage(output, 2, "en");
  return ok ? 0 : 1;
}
