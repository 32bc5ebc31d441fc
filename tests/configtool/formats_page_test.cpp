// Kelvaro's sender line and its page of label sheets and envelopes.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "configtool/format_dialog.h"
#include "kelvaro_fixture.h"
#include "settings/print_formats.h"

namespace {

using platform::DialogKind;

// Each test here starts the window on the fixture's temporary folder and checks the format grid,
// the format dialog and the formats file together, so a change to one of them shows up in the
// others.
class FormatsPageTest : public KelvaroTest {
 protected:
  // Sections are named "Sheet <name>" or "Envelope <name>" with one key per field; tests check the
  // file by whether it exists at all and through Value, which reads "<missing>" for an absent key.
  std::filesystem::path Formats() const { return File("formats01.ini"); }

  // Linear search of column 0 of sgFormats with an exact, case-sensitive compare, so "c5" does not
  // find "C5"; gives -1 when no row matches, and expects every row to have an item in column 0.
  static int FormatRow(const TForm1& form, const QString& name) {
    for (int row = 0; row < form.sgFormats->rowCount(); ++row) {
      if (form.sgFormats->item(row, 0)->text() == name) return row;
    }
    return -1;
  }
  static QString Source(const TForm1& form, const QString& name) {
    const int row = FormatRow(form, name);
    return row < 0 ? QString("<none>") : form.sgFormats->item(row, 3)->text();
  }
  // ASSERT_GE in a void helper only returns from the helper, so the calling test keeps running;
  // the streamed name tells which format was not found.
  static void ClickFormat(TForm1& form, const QString& name) {
    const int row = FormatRow(form, name);
    ASSERT_GE(row, 0) << name.toStdString();
    // Selecting the row is what the window reacts to: it enables or disables Delete and labels the
    // edit button "Edit" or "View".
    form.sgFormats->setCurrentCell(row, 0);
  }

  // A sheet of 4 x 12 labels that fits an A4 page.
  static void FillSheet(TfrmFormat& dialog, const QString& name, int rows = 12) {
    dialog.edtName->setText(name);
    dialog.seTopMargin->setValue(13.5);
    dialog.seLeftMargin->setValue(4.7);
    dialog.seLabelWidth->setValue(48.5);
    dialog.seLabelHeight->setValue(22.5);
    dialog.seHorizontalPitch->setValue(50.5);
    dialog.seVerticalPitch->setValue(22.5);
    dialog.seColumns->setValue(4);
    // With 12 rows the last row ends at 13.5 + 11 × 22.5 + 22.5 = 283.5 mm, inside the 297 mm
    // page; the columns end at 4.7 + 3 × 50.5 + 48.5 = 204.7 mm, inside 210 mm. With 14 rows the
    // rows end at 328.5 mm.
    dialog.seRows->setValue(rows);
  }

  std::string LastMessage() const {
    // Empty when no dialog has been asked yet; otherwise the text of the most recent call the
    // scripted service recorded.
    return dialogs_.calls().empty() ? "" : dialogs_.calls().back().text;
  }
};

TEST_F(FormatsPageTest, SenderLineRoundTripsThroughSystem01) {
  {
    // The inner block destroys the first window before the second Start, so what the second window
    // shows comes from system01.ini and not from the old window.
    auto form = Start();
    EXPECT_EQ(form->edtSenderLine->text(), "");
    form->edtSenderLine->setText("  Velorin BV, Kanaalkade 21, 1013 AR Amsterdam ");
    // Save asks "Are you sure?" first and writes only on Yes, so the answer must be queued before
    // the click.
    dialogs_.AnswerYes();
    form->btnSave->click();
  }
  // The spaces typed around the text are trimmed before it is stored in section "8", key "1".
  EXPECT_EQ(Value(System01(), "8", "1"), "Velorin BV, Kanaalkade 21, 1013 AR Amsterdam");
  auto form = Start();
  EXPECT_EQ(form->edtSenderLine->text(), "Velorin BV, Kanaalkade 21, 1013 AR Amsterdam");

  // Emptied, it is stored empty: envelopes then print no sender.
  form->edtSenderLine->clear();
  dialogs_.AnswerYes();
  form->btnSave->click();
  EXPECT_EQ(Value(System01(), "8", "1"), "");
}

TEST_F(FormatsPageTest, BuiltInFormatsAreListedReadOnly) {
  auto form = Start();
  for (const SheetFormat& sheet : BuiltInSheets()) {
    EXPECT_EQ(Source(*form, QString::fromStdString(sheet.name)), "built-in");
  }
  for (const EnvelopeFormat& envelope : BuiltInEnvelopes()) {
    EXPECT_EQ(Source(*form, QString::fromStdString(envelope.name)), "built-in");
  }
  ClickFormat(*form, "a4-3x7");
  EXPECT_FALSE(form->btnDeleteFormat->isEnabled());
  EXPECT_EQ(form->btnEditFormat->text(), "View");
  // OnDialog only installs the script; it runs when the following click opens the modal dialog.
  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    EXPECT_TRUE(dialog.edtName->isReadOnly());
    EXPECT_TRUE(dialog.seRows->isReadOnly());
    EXPECT_EQ(dialog.seRows->value(), 7);
    EXPECT_FALSE(dialog.btnOK->isVisibleTo(&dialog));
  });
  form->btnEditFormat->click();
  // dialogsRun_ counts the dialogs the runner handled, so 1 shows that View opened exactly one
  // dialog.
  EXPECT_EQ(dialogsRun_, 1);
  // Viewing a built-in format writes nothing, so the formats file is never created.
  EXPECT_FALSE(std::filesystem::exists(Formats()));
}

TEST_F(FormatsPageTest, AddEditAndDeleteASheet) {
  auto form = Start();
  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    FillSheet(dialog, "a4-4x12");
    dialog.btnOK->click();
  });
  form->btnNewSheet->click();
  // The new section holds the dialog's values as text; LeftMargin reads back as "4.7".
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x12", "Rows"), "12");
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x12", "LeftMargin"), "4.7");
  EXPECT_EQ(Source(*form, "a4-4x12"), "file");
  // After OK the new row becomes the current row, which is why Delete is enabled at once.
  EXPECT_EQ(form->sgFormats->currentRow(), FormatRow(*form, "a4-4x12"));
  EXPECT_TRUE(form->btnDeleteFormat->isEnabled());
  EXPECT_EQ(form->btnEditFormat->text(), "Edit");

  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    EXPECT_EQ(dialog.edtName->text(), "a4-4x12");
    EXPECT_EQ(dialog.seColumns->value(), 4);
    dialog.seRows->setValue(11);
    dialog.btnOK->click();
  });
  form->btnEditFormat->click();
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x12", "Rows"), "11");

  // Cancel keeps the file as it is.
  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    // Cancel is clicked after a change to Rows, and Rows still reads "11" afterwards.
    dialog.seRows->setValue(3);
    dialog.btnCancel->click();
  });
  form->btnEditFormat->click();
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x12", "Rows"), "11");

  // Delete asks a yes/no question; on No the row and the section both stay.
  dialogs_.AnswerNo();
  form->btnDeleteFormat->click();
  EXPECT_EQ(Source(*form, "a4-4x12"), "file");
  dialogs_.AnswerYes();
  form->btnDeleteFormat->click();
  EXPECT_EQ(dialogs_.calls().back().text, "Are you sure?");
  EXPECT_EQ(Source(*form, "a4-4x12"), "<none>");
  // A deleted format's section is removed from the file, so its keys read "<missing>".
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x12", "Rows"), "<missing>");
}

TEST_F(FormatsPageTest, AnEnvelopeOfTheFileReplacesTheBuiltInOneOfItsName) {
  auto form = Start();
  // Taken before the new envelope is added: the count must stay the same.
  const int builtInRows = form->sgFormats->rowCount();
  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    // A new envelope dialog starts with the window option checked.
    EXPECT_TRUE(dialog.cbWindow->isChecked());  // starts as a DL window envelope
    dialog.edtName->setText("C5");
    dialog.seWidth->setValue(229);
    dialog.seHeight->setValue(162);
    dialog.seAddressTop->setValue(60);
    dialog.btnOK->click();
  });
  form->btnNewEnvelope->click();
  EXPECT_EQ(Value(Formats(), "Envelope C5", "AddressTop"), "60");
  // The row count does not grow, because the file's "C5" takes the place of the built-in row of
  // that name instead of adding one.
  EXPECT_EQ(form->sgFormats->rowCount(), builtInRows);
  EXPECT_EQ(Source(*form, "C5"), "file");
  EXPECT_EQ(Source(*form, "c5"), "<none>");
}

// What does not fit is refused in the dialog, with the reason, and nothing
// is written; so is a name the file has already.
TEST_F(FormatsPageTest, RefusesAFormatThatDoesNotFitOrRepeatsAName) {
  auto form = Start();
  OnDialog<TfrmFormat>(*form, [this](TfrmFormat& dialog) {
    // Fourteen rows end at 13.5 + 13 × 22.5 + 22.5 = 328.5 mm, as the message says.
    FillSheet(dialog, "a4-4x14", 14);
    dialog.btnOK->click();
    EXPECT_EQ(LastMessage(),
              "Label sheet \"a4-4x14\": The rows end at 328.5 mm, beyond the page "
              "height of 297 mm.");
    // The dialog stays open after a refusal, so the same script can correct the values and press
    // OK again.
    dialog.edtName->setText(" ");
    dialog.seRows->setValue(12);
    dialog.btnOK->click();
    // rfind(..., 0) == 0 checks only that the message starts with this text; the name shows as
    // empty because the blank " " is trimmed.
    EXPECT_EQ(LastMessage().rfind("Label sheet \"\": A name is required", 0), 0u);
  });
  form->btnNewSheet->click();
  // Neither refused attempt created the file.
  EXPECT_FALSE(std::filesystem::exists(Formats()));

  OnDialog<TfrmFormat>(*form, [this](TfrmFormat& dialog) {
    dialog.edtName->setText("eigen");
    // An envelope that starts from the dialog's values is refused when its address area starts 12
    // mm from the left; at 20 mm it is accepted.
    dialog.seAddressLeft->setValue(12);
    dialog.btnOK->click();
    EXPECT_EQ(LastMessage(),
              "Envelope \"eigen\": The address area starts 12 mm from the left edge; "
              "it must be at least 20 mm.");
    dialog.seAddressLeft->setValue(20);
    dialog.btnOK->click();
  });
  form->btnNewEnvelope->click();
  EXPECT_EQ(Source(*form, "eigen"), "file");

  OnDialog<TfrmFormat>(*form, [this](TfrmFormat& dialog) {
    // The duplicate check ignores case, so "EIGEN" clashes with "eigen", although the grid lookup
    // in Source is case-sensitive.
    dialog.edtName->setText("EIGEN");
    dialog.btnOK->click();
    EXPECT_EQ(LastMessage(), "A format with this name exists already.");
    dialog.btnCancel->click();
  });
  form->btnNewEnvelope->click();
  // Cancel after the refusal adds nothing, and the first envelope keeps its row.
  EXPECT_EQ(Source(*form, "EIGEN"), "<none>");
  EXPECT_EQ(Source(*form, "eigen"), "file");
}

// A format of the file that does not fit is listed as refused, with the
// reason in the tool's language, and can be mended.
TEST_F(FormatsPageTest, RefusedFormatOfTheFileIsShownAndCanBeMended) {
  // The first Start writes the default files and its window is destroyed at once, so the test can
  // then write a section straight into the formats file, past the dialog's checks.
  Start().reset();
  const char* const sheet[][2] = {
      {"PageWidth", "210"},  {"PageHeight", "297"},       {"TopMargin", "13.5"},
      {"LeftMargin", "4.7"}, {"LabelWidth", "48.5"},      {"LabelHeight", "22.5"},
      {"HorizontalPitch", "50.5"}, {"VerticalPitch", "22.5"}, {"Columns", "4"},
      {"Rows", "13"}};
  for (const auto& [key, value] : sheet) {
    platform::WriteString(Formats(), "Sheet a4-4x13", key, value);
  }
  // Started under the Dutch program name, so the source text and the reason are given in Dutch.
  auto form = Start("Kelvaro_NL");
  // Thirteen rows end at 13.5 + 12 × 22.5 + 22.5 = 306 mm, past 297 mm, so the format is listed
  // but marked as refused.
  EXPECT_EQ(Source(*form, "a4-4x13"), "bestand, geweigerd");
  EXPECT_EQ(form->lblFormatProblems->text(),
            "Etiketvel \"a4-4x13\": De rijen eindigen op 306 mm, voorbij de "
            "paginahoogte van 297 mm.");

  ClickFormat(*form, "a4-4x13");
  OnDialog<TfrmFormat>(*form, [](TfrmFormat& dialog) {
    // With 12 rows the sheet ends at 283.5 mm; saving it clears the refusal and empties the
    // problems label.
    dialog.seRows->setValue(12);
    dialog.btnOK->click();
  });
  form->btnEditFormat->click();
  EXPECT_EQ(Source(*form, "a4-4x13"), "bestand");
  EXPECT_EQ(form->lblFormatProblems->text(), "");
  EXPECT_EQ(Value(Formats(), "Sheet a4-4x13", "Rows"), "12");
}

}  // namespace
