// A temporary installation folder with Kelvaro's main window on it, answered
// by a scripted dialog service, for the window tests.

#ifndef VELORIN_TESTS_CONFIGTOOL_KELVARO_FIXTURE_H_
#define VELORIN_TESTS_CONFIGTOOL_KELVARO_FIXTURE_H_

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "configtool/main_form.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"

class KelvaroTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "configtool_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);  // lives until the process ends
    }
  }

  void SetUp() override {
    ASSERT_TRUE(installation_.isValid());
    folder_ = installation_.path().toStdString();
  }

  // Starts the tool as if its executable `program` lay in the folder.
  std::unique_ptr<TForm1> Start(const std::string& program = "Kelvaro") {
    return std::make_unique<TForm1>(dialogs_, folder_ / program);
  }

  std::filesystem::path File(const std::string& name) const {
    return folder_ / name;
  }
  std::filesystem::path System01() const { return File("system01.ini"); }
  std::filesystem::path System02() const { return File("system02.ini"); }
  std::filesystem::path System03() const { return File("system03.ini"); }

  // A stored value, or "<missing>" when the key is not there.
  static std::string Value(const std::filesystem::path& file,
                           const std::string& section, const std::string& key) {
    if (!platform::KeyExists(file, section, key)) return "<missing>";
    return platform::ReadString(file, section, key, "");
  }

  static std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Lets `script` act on the next dialog the window opens, as a user would,
  // and returns the result it ends with.
  template <typename Dialog>
  void OnDialog(TForm1& form, std::function<void(Dialog&)> script) {
    form.SetModalRunner([this, script](QDialog& dialog) {
      auto* typed = dynamic_cast<Dialog*>(&dialog);
      EXPECT_NE(typed, nullptr) << "another dialog opened";
      if (typed != nullptr) script(*typed);
      ++dialogsRun_;
      return dialog.result();
    });
  }

  static int RowOf(const TForm1& form, const QString& code) {
    for (int row = 0; row < form.sgCountries->rowCount(); ++row) {
      const QTableWidgetItem* item = form.sgCountries->item(row, 0);
      if (item != nullptr && item->text() == code) return row;
    }
    return -1;
  }

  static QStringList GridCodes(const TForm1& form) {
    QStringList codes;
    for (int row = 0; row < form.sgCountries->rowCount(); ++row) {
      const QTableWidgetItem* item = form.sgCountries->item(row, 0);
      codes << (item != nullptr ? item->text() : QString());
    }
    return codes;
  }

  static QString CurrentGridCode(const TForm1& form) {
    const QTableWidgetItem* item =
        form.sgCountries->item(form.sgCountries->currentRow(), 0);
    return item != nullptr ? item->text() : QString();
  }

  // The user clicks the row of `code`.
  static void ClickRow(TForm1& form, const QString& code) {
    const int row = RowOf(form, code);
    ASSERT_GE(row, 0) << code.toStdString();
    form.sgCountries->setCurrentCell(row, 1);
  }

  // The user picks `code` in the default-country list.
  static void ChooseDefaultCountry(TForm1& form, const QString& code) {
    const int index = form.cbxCountry->findText(code);
    ASSERT_GE(index, 0) << code.toStdString();
    form.cbxCountry->setCurrentIndex(index);
    emit form.cbxCountry->activated(index);
  }

  QTemporaryDir installation_;
  std::filesystem::path folder_;
  platform::ScriptedDialogService dialogs_;
  int dialogsRun_ = 0;
};

#endif  // VELORIN_TESTS_CONFIGTOOL_KELVARO_FIXTURE_H_
