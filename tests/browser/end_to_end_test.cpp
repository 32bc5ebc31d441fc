// From the button to the document: the real addinVelorin.so, loaded by a Qt
// host with the in-memory word processor, opens the address-book window on
// a book in its database folder; a contact person is chosen, Select types
// the block with its KIX line into the letter's address bookmark, and the
// window closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "data/record_id.h"
#include "engine/engine.h"
#include "hosts/memory/memory_application.h"
#include "hosts/memory/recording_dispatcher.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"
#include "tests/addin/loaded_addin.h"
#include "tests/data/data_test_support.h"

namespace {

namespace fs = std::filesystem;

void Append(TTzDbf& table,
            std::vector<std::pair<std::string, std::string>> fields,
            bool standard = false) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  if (table.FindField("c_standard") != nullptr) {
    table.PutFieldBool("c_standard", standard);
  }
  ASSERT_TRUE(table.ALock());
  table.AppendRec();
  table.UnLock();
}

// A book with one organization and two contacts, Jansen the default one.
void GenerateBook(const std::string& database) {
  engine::Engine engine;
  platform::ScriptedDialogService dialogs;
  std::unique_ptr<data::TfrmDM> dm;
  ASSERT_EQ(data::CreateDataModule(dm, engine, dialogs, database, 2), "");
  const std::string book = data::NewRecordId();
  const std::string organization = data::NewRecordId();
  Append(dm->TzDbf1, {{"a_id", book}, {"a_name", "Customers"}});
  Append(dm->TzDbf2,
         {{"o_id", organization}, {"o_a_id", book}, {"o_name_1", "Acme"},
          {"o_pa_s", "Hoofdstraat"}, {"o_pa_n", "12"}, {"o_pa_pc", "1234 AB"},
          {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"}, {"o_grid_s", "Hoofdstraat"},
          {"o_grid_pc", "1234 AB"}, {"o_grid_pl", "Amsterdam"}});
  Append(dm->TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", organization},
                      {"c_ln", "Jansen"}, {"c_init", "J."}, {"c_greet", "1Mr."}},
         true);
  Append(dm->TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", organization},
                      {"c_ln", "Smith"}, {"c_init", "A."}, {"c_greet", "2Mrs."}});
}

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest() { memory_host::InstallDispatcher(&dispatcher_); }
  ~EndToEndTest() override { memory_host::InstallDispatcher(nullptr); }

  int argc_ = 1;
  char name_[5] = "host";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
  memory_host::RecordingDispatcher dispatcher_;
  data_test::ScratchFolder folder_;
  std::shared_ptr<memory_host::MemoryApplication> word_ =
      std::make_shared<memory_host::MemoryApplication>();
};

TEST_F(EndToEndTest, AContactChosenInTheWindowIsTypedIntoTheLetter) {
  // An English installation with the KIX line on.
  const fs::path library = folder_ / "addinVelorin.so";
  fs::copy_file(ADDIN_LIBRARY, library);
  WriteDefaultSettings(SettingsFiles{folder_.path()}, 2, folder_.path());
  platform::WriteString(folder_ / "system01.ini", "7", "1", "1");
  platform::WriteString(folder_ / "system01.ini", "7", "2", "0");
  GenerateBook((folder_ / "vrDatabase").string());

  memory_host::MemoryDocument& letter = word_->Open("Letter.doc", "Dear Madam,");
  letter.AddBookmark("vrAddress", {0, 0});
  memory_host::RunningRegistration running(word_);

  // The user, inside the modal window: the second contact, then Select.
  std::vector<std::string> seen;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (modal->objectName() != "frmMainForm") {
      auto* box = qobject_cast<QMessageBox*>(modal);
      seen.push_back(box ? "box: " + box->text().toStdString() : "other");
      modal->close();
      return;
    }
    seen.push_back("window");
    auto* contacts = modal->findChild<QTableView*>("dbAdvSGContacts");
    auto* select = modal->findChild<QPushButton*>("btnSelect");
    ASSERT_NE(contacts, nullptr);
    ASSERT_NE(select, nullptr);
    const QRect smith = contacts->visualRect(contacts->model()->index(1, 0));
    QTest::mouseClick(contacts->viewport(), Qt::LeftButton, {}, smith.center());
    ASSERT_TRUE(select->isEnabled());
    select->click();
  });
  user.start(50);

  addin_test::LoadedAddin addin(library.string());
  addin.autoOpen(1);
  EXPECT_EQ(addin.velorin(), 1);
  user.stop();

  EXPECT_EQ(seen, std::vector<std::string>{"window"});
  // The Dutch layout of the organization's country; abroad from the
  // English default country, so the country line is written.
  const std::string block =
      "Acme\rT.a.v. Mrs. A. Smith\rHoofdstraat 12\r1234 AB  Amsterdam\r"
      "Netherlands\r";
  ASSERT_EQ(letter.Text().substr(0, block.size()), block) << letter.Text();
  const std::string kix = "1234AB12";
  // Into the bookmark: no paragraph of its own after the KIX line.
  EXPECT_EQ(letter.Text(), block + kix + "Dear Madam,\r");
  const auto span = letter.BookmarkSpan("vrAddress");
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->start, 0);
  EXPECT_EQ(span->end, static_cast<long>(block.size() + kix.size()));
  const long kixStart = static_cast<long>(block.size());
  EXPECT_EQ(letter.FormatAt(kixStart).fontName, "KIX Barcode");
  EXPECT_EQ(letter.FormatAt(0).fontName, "Times New Roman");
  EXPECT_EQ(addin.autoRemove(0), 1);
}

}  // namespace
