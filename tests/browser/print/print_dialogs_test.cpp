// The envelope and label dialogs over a scripted context: the format
// chosen, the first label and the copies, the pages of the PDF written, the
// report of labels set smaller or left out, a stopped read of the list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <filesystem>

#include "browser/print/envelope_dialog.h"
#include "browser/print/labels_dialog.h"
#include "browser/print/page_preview.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"
#include "tests/print/pdf_pages.h"

namespace {

using browser::LabelAddresses;
using browser::PrintContext;
using browser::TfrmEnvelope;
using browser::TfrmLabels;

// Every block has the same street, city line and KIX code; only the name differs.
print::PrintBlock Block(const std::string& name) {
  return print::PrintBlock{{name, "Hoofdstraat 12", "1234 AB  Amsterdam"}, "1234AB12"};
}

// The names are numbered from 1, "Organisatie 1" up to count.
std::vector<print::PrintBlock> Blocks(int count) {
  std::vector<print::PrintBlock> blocks;
  for (int i = 1; i <= count; ++i) blocks.push_back(Block("Organisatie " + std::to_string(i)));
  return blocks;
}

// Items are matched on "name (", so "a4-3x7" does not match an item whose name only starts with
// it; -1 means no match, which ChooseSheet asserts against.
int IndexOf(const QComboBox* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->itemText(i).startsWith(name + " (")) return i;
  }
  return -1;
}

class PrintDialogsTest : public ::testing::Test {
 protected:
  // One QApplication serves the whole suite; argc and argv are static because Qt requires them to
  // stay valid while the application exists.
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "browser_print_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);  // lives until the process ends
    }
  }

  // Each test gets a fresh temporary folder as settings root and PDF destination. choosePdfFile
  // records the suggested name and always answers out.pdf; setUpPrinter answers false every time.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    context_.language = 2;
    context_.files = SettingsFiles{Folder()};
    context_.dialogs = &dialogs_;
    context_.choosePdfFile = [this](QWidget*, const QString& suggested) {
      suggested_ = suggested;
      return QString::fromStdString(Pdf());
    };
    context_.setUpPrinter = [](QWidget*, QPrinter&) { return false; };
  }

  std::filesystem::path Folder() const { return folder_.path().toStdString(); }
  std::string Pdf() const { return (Folder() / "out.pdf").string(); }

  // listCount is known before any read. readList counts its calls in listReads_, reports progress
  // one address at a time and returns nullopt as soon as progress returns false; a nullopt current
  // means there is no current record.
  LabelAddresses ListOf(int count, std::optional<print::PrintBlock> current = Block("Current")) {
    LabelAddresses addresses;
    addresses.listCount = count;
    addresses.current = std::move(current);
    addresses.readList = [this, count](const browser::ReadProgress& progress) {
      ++listReads_;
      for (int done = 1; done <= count; ++done) {
        // An empty progress lets the read run to the end.
        if (progress && !progress(done, count)) return std::optional<std::vector<print::PrintBlock>>();
      }
      return std::optional<std::vector<print::PrintBlock>>(Blocks(count));
    };
    return addresses;
  }

  static void ChooseSheet(TfrmLabels& dialog, const QString& name) {
    const int index = IndexOf(dialog.cbxSheet, name);
    ASSERT_GE(index, 0) << name.toStdString();
    dialog.cbxSheet->setCurrentIndex(index);
  }

  QTemporaryDir folder_;
  platform::ScriptedDialogService dialogs_;
  PrintContext context_;
  QString suggested_;
  int listReads_ = 0;
};

TEST_F(PrintDialogsTest, EnvelopeInTheChosenFormatToPdf) {
  TfrmEnvelope dialog(context_, Block("Bakkerij De Korenbloem"));
  // One format per built-in envelope; the sender box stays hidden because SenderLine is empty.
  EXPECT_EQ(dialog.cbxFormat->count(), static_cast<int>(BuiltInEnvelopes().size()));
  EXPECT_FALSE(dialog.cbSender->isVisibleTo(&dialog));  // no sender line set
  dialog.cbxFormat->setCurrentIndex(IndexOf(dialog.cbxFormat, "c5-window"));
  ASSERT_NE(dialog.ChosenFormat(), nullptr);
  EXPECT_EQ(dialog.ChosenFormat()->name, "c5-window");
  EXPECT_FALSE(dialog.preview->Rendered().isNull());

  // The suggested file name is the chosen format's name with ".pdf".
  dialog.btnSavePdf->click();
  EXPECT_EQ(suggested_, "c5-window.pdf");
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  EXPECT_EQ(pdf_test::PageCount(Pdf()), 1);
  // The page is the envelope, in landscape: 229 x 162 mm is 649 x 459 pt.
  const std::string info = pdf_test::CommandOutput("pdfinfo '" + Pdf() + "'");
  // find only needs the line to start this way; pdfinfo may add more after the size.
  EXPECT_NE(info.find("Page size:       649 x 459 pts"), std::string::npos) << info;
  EXPECT_NE(pdf_test::Text(Pdf()).find("Bakkerij De Korenbloem"), std::string::npos);
  // The status gives the page count and the path written.
  EXPECT_EQ(dialog.lblStatus->text(), "1 page(s) saved in " + QString::fromStdString(Pdf()) + ".");
}

TEST_F(PrintDialogsTest, EnvelopeCarriesTheSenderLineWhenTheInstallationHasOne) {
  // A sender line shows the box, checked; unchecking it leaves the line out of the next PDF, which
  // overwrites the same out.pdf.
  context_.settings.SenderLine = "Velorin BV, Kanaalkade 21, 1013 AR Amsterdam";
  TfrmEnvelope dialog(context_, Block("Garage Hendriks"));
  EXPECT_TRUE(dialog.cbSender->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.cbSender->isChecked());
  dialog.btnSavePdf->click();
  EXPECT_NE(pdf_test::Text(Pdf()).find("Kanaalkade 21"), std::string::npos);

  dialog.cbSender->setChecked(false);
  dialog.btnSavePdf->click();
  EXPECT_EQ(pdf_test::Text(Pdf()).find("Kanaalkade 21"), std::string::npos);
}

// The sheets of formats01.ini are offered beside the built-in ones.
TEST_F(PrintDialogsTest, LabelSheetsOfTheFileAreOffered) {
  // formats01.ini sits in the settings folder; the ten keys describe one sheet under the section
  // "Sheet a4-4x12".
  const auto file = Folder() / "formats01.ini";
  const char* const sheet[][2] = {
      {"PageWidth", "210"},  {"PageHeight", "297"},       {"TopMargin", "13.5"},
      {"LeftMargin", "4.7"}, {"LabelWidth", "48.5"},      {"LabelHeight", "22.5"},
      {"HorizontalPitch", "50.5"}, {"VerticalPitch", "22.5"}, {"Columns", "4"},
      {"Rows", "12"}};
  for (const auto& [key, value] : sheet) platform::WriteString(file, "Sheet a4-4x12", key, value);
  TfrmLabels dialog(context_, ListOf(50));
  ChooseSheet(dialog, "a4-4x12");
  EXPECT_EQ(dialog.seRow->maximum(), 12);
  EXPECT_EQ(dialog.seColumn->maximum(), 4);
  // The maxima of row and column follow Rows and Columns; 4 x 12 is 48 a sheet, so 50 addresses
  // take 2 pages.
  EXPECT_EQ(dialog.PageCount(), 2);  // 48 labels a sheet
}

// Start label and copies decide the pages; the PDF has exactly those.
TEST_F(PrintDialogsTest, StartLabelAndCopiesDecideThePages) {
  struct Case {
    int addresses, row, column, copies, pages;
  };
  // a4-3x7: 21 labels a sheet, 3 in a row.
  const Case cases[] = {
      {21, 1, 1, 1, 1}, {22, 1, 1, 1, 2}, {19, 1, 3, 1, 1}, {20, 1, 3, 1, 2},
      {1, 7, 3, 1, 1},  {1, 7, 3, 2, 2},  {3, 2, 1, 6, 1},  {3, 2, 2, 6, 2}};
  // The first position is (row - 1) * 3 + column - 1, and the labels run on from there. From row 1
  // column 3 it is 2: 19 addresses end at 21, one page, 20 need a second. From row 7 column 3 it
  // is 20, so 2 copies of 1 address spill onto page 2. From row 2 column 2 it is 4, and 3 x 6 = 18
  // labels reach 22.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.addresses << " addresses from row " << c.row
                                    << " column " << c.column << ", " << c.copies << " copies");
    TfrmLabels dialog(context_, ListOf(c.addresses));
    ChooseSheet(dialog, "a4-3x7");
    EXPECT_TRUE(dialog.rbList->isChecked());
    dialog.seRow->setValue(c.row);
    dialog.seColumn->setValue(c.column);
    dialog.seCopies->setValue(c.copies);
    EXPECT_EQ(dialog.Run().firstPosition, (c.row - 1) * 3 + c.column - 1);
    EXPECT_EQ(dialog.PageCount(), c.pages);
    dialog.btnSavePdf->click();
    EXPECT_EQ(pdf_test::PageCount(Pdf()), c.pages);
    // The report counts every copy of every address.
    EXPECT_EQ(dialog.LastReport().labels, c.addresses * c.copies);
  }
}

// 30 addresses at 24 a sheet give 2 pages; at 8 a sheet, 4.
TEST_F(PrintDialogsTest, PreviewWalksThePages) {
  TfrmLabels dialog(context_, ListOf(30));
  ChooseSheet(dialog, "a4-3x8");  // 24 a sheet
  EXPECT_EQ(dialog.lblPage->text(), "Page 1 of 2");
  EXPECT_FALSE(dialog.btnPrevious->isEnabled());
  dialog.btnNext->click();
  EXPECT_EQ(dialog.PreviewPage(), 1);
  EXPECT_EQ(dialog.lblPage->text(), "Page 2 of 2");
  EXPECT_FALSE(dialog.btnNext->isEnabled());
  EXPECT_FALSE(dialog.preview->Rendered().isNull());
  // Another sheet starts the preview on its first page again.
  ChooseSheet(dialog, "a4-2x4");
  EXPECT_EQ(dialog.lblPage->text(), "Page 1 of 4");
  // Choosing another sheet uses the list already read instead of reading it again.
  EXPECT_EQ(listReads_, 1);  // the list is read once
}

TEST_F(PrintDialogsTest, CurrentRecordOnly) {
  // Only the current block is printed: 4 copies fill part of one page of 21.
  TfrmLabels dialog(context_, ListOf(40, Block("Drukkerij Van Dam")));
  dialog.rbCurrent->setChecked(true);
  ChooseSheet(dialog, "a4-3x7");
  dialog.seCopies->setValue(4);
  EXPECT_EQ(dialog.PageCount(), 1);
  dialog.btnSavePdf->click();
  EXPECT_EQ(dialog.LastReport().labels, 4);
  const std::string text = pdf_test::Text(Pdf());
  EXPECT_NE(text.find("Drukkerij Van Dam"), std::string::npos);
  EXPECT_EQ(text.find("Organisatie 1"), std::string::npos);
}

// Without a current record only the list can be printed; without either
// nothing can.
TEST_F(PrintDialogsTest, WhatThereIsToPrint) {
  // Without a current record the list is chosen and the current choice disabled; without a list as
  // well, both outputs are disabled and the status says why.
  TfrmLabels listOnly(context_, ListOf(2, std::nullopt));
  EXPECT_TRUE(listOnly.rbList->isChecked());
  EXPECT_FALSE(listOnly.rbCurrent->isEnabled());

  TfrmLabels nothing(context_, ListOf(0, std::nullopt));
  EXPECT_FALSE(nothing.btnSavePdf->isEnabled());
  EXPECT_FALSE(nothing.btnPrint->isEnabled());
  EXPECT_EQ(nothing.lblStatus->text(), "There is no address to print.");
}

// A block too large for the smallest label is set smaller, or left out when
// even the smallest size is too large, and both are reported by label.
TEST_F(PrintDialogsTest, LabelsSetSmallerOrLeftOutAreReported) {
  // Two blocks with the same name line: the first has eight lines, one empty; the second has those
  // and six more. The report must tell them apart by label number.
  LabelAddresses addresses;
  addresses.listCount = 2;
  addresses.readList = [](const browser::ReadProgress&) {
    print::PrintBlock large{{"Stichting Samenwerkende Woningcorporaties Noord-Holland",
                             "Afdeling Onderhoud en Beheer", "T.a.v. de heer J. Jansen",
                             "Postbus 12345", "", "1234 AB  Amsterdam", "Nederland",
                             "Regel acht"},
                            "1234AB12345"};
    std::vector<print::PrintBlock> huge = {large};
    // huge holds a copy of large, so the lines are added to that copy only.
    for (int i = 0; i < 6; ++i) huge.front().lines.push_back("Nog een regel");
    return std::optional<std::vector<print::PrintBlock>>({large, huge.front()});
  };
  TfrmLabels dialog(context_, addresses);
  ChooseSheet(dialog, "a4-3x10");
  dialog.btnSavePdf->click();
  // Which of the two lists each label falls in is left open; together they hold both labels.
  EXPECT_EQ(dialog.LastReport().shrunk.size() + dialog.LastReport().notFitted.size(), 2u);
  ASSERT_FALSE(dialogs_.calls().empty());
  // The report is the last dialog shown.
  const std::string report = dialogs_.calls().back().text;
  EXPECT_NE(report.find("Label 1: Stichting Samenwerkende"), std::string::npos) << report;
  EXPECT_NE(report.find("Label 2: Stichting Samenwerkende"), std::string::npos) << report;
}

// Stopping the read of a long list leaves the dialog on the current record.
TEST_F(PrintDialogsTest, StoppedReadFallsBackToTheCurrentRecord) {
  LabelAddresses addresses = ListOf(5000);
  // The read reports once and stops without asking progress again, like a user who stopped it.
  addresses.readList = [](const browser::ReadProgress& progress) {
    progress(1, 5000);
    return std::optional<std::vector<print::PrintBlock>>();
  };
  TfrmLabels dialog(context_, addresses);
  // The dialog falls back to the current record, one page of labels.
  EXPECT_TRUE(dialog.rbCurrent->isChecked());
  EXPECT_EQ(dialog.PageCount(), 1);
}

TEST_F(PrintDialogsTest, AFileThatCannotBeWrittenIsReported) {
  context_.choosePdfFile = [this](QWidget*, const QString&) {
    // A folder that does not exist makes the write fail.
    return QString::fromStdString((Folder() / "no such folder" / "out.pdf").string());
  };
  TfrmEnvelope dialog(context_, Block("Garage Hendriks"));
  dialog.btnSavePdf->click();
  ASSERT_FALSE(dialogs_.calls().empty());
  // rfind at 0 checks only the start of the message; the reason after it is not fixed.
  EXPECT_EQ(dialogs_.calls().back().text.rfind("The file cannot be written: ", 0), 0u);
}

}  // namespace
