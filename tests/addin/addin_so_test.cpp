// The real addinVelorin.so in a host that is a Qt program: loaded under both
// file names, toolbar once, the first press through to the window, and the
// host's errors caught inside the library.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "data/data_module.h"
#include "engine/engine.h"
#include "hosts/memory/memory_application.h"
#include "hosts/memory/recording_dispatcher.h"
#include "loaded_addin.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"
#include "tests/data/data_test_support.h"

namespace {

namespace fs = std::filesystem;
using addin_test::LoadedAddin;

class AddinSoTest : public ::testing::Test {
 protected:
  AddinSoTest() {
    memory_host::InstallDispatcher(&dispatcher_);
    // Answers whatever the add-in shows modally, noting what it was.
    QObject::connect(&closer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      auto* box = qobject_cast<QMessageBox*>(modal);
      shown_.push_back(box ? "box: " + box->text().toStdString() : "window");
      modal->close();
    });
    closer_.start(20);
  }
  ~AddinSoTest() override { memory_host::InstallDispatcher(nullptr); }

  // The Dutch library copied into the scratch folder, whose settings files
  // and database folder it then uses.
  std::string InstalledDutchLibrary() {
    const fs::path file = folder_ / "addinVelorin_NL.so";
    fs::copy_file(ADDIN_LIBRARY_NL, file);
    return file.string();
  }

  int argc_ = 1;
  char name_[5] = "host";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
  QTimer closer_;
  std::vector<std::string> shown_;
  memory_host::RecordingDispatcher dispatcher_;
  data_test::ScratchFolder folder_;
  std::shared_ptr<memory_host::MemoryApplication> word_ =
      std::make_shared<memory_host::MemoryApplication>();
};

TEST_F(AddinSoTest, LoadsUnderBothNamesExportsOnlyItsEntriesAndAddsTheToolbarOnce) {
  {
    LoadedAddin english(ADDIN_LIBRARY);
    EXPECT_FALSE(english.Exports("_ZN5addin17ObtainRunningWordEv"));
    EXPECT_EQ(english.autoOpen(7), 1);
    EXPECT_EQ(english.autoRemove(0), 1);
  }
  {
    LoadedAddin dutch(ADDIN_LIBRARY_NL);
    EXPECT_EQ(dutch.autoOpen(8), 1);
    EXPECT_EQ(dutch.autoRemove(0), 1);
  }
  ASSERT_EQ(dispatcher_.Toolbars().size(), 1u);
  EXPECT_EQ(dispatcher_.Toolbars()[0].name, "Velorin");
  EXPECT_EQ(dispatcher_.Toolbars()[0].buttons.size(), 1u);
  int registrations = 0;
  for (const auto& call : dispatcher_.Calls()) {
    registrations += call.command == memory_host::kRegisterCommand;
  }
  EXPECT_EQ(registrations, 2);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(AddinSoTest, FirstPressStartsUpInTheLibrarysFolderAndShowsTheWindow) {
  word_->Open("Brief.doc", "Geachte heer,");
  memory_host::RunningRegistration running(word_);
  LoadedAddin addin(InstalledDutchLibrary());
  addin.autoOpen(1);
  EXPECT_EQ(addin.velorin(), 1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"window"}));
  EXPECT_EQ(platform::ReadString(folder_ / "system01.ini", "2", "1", ""), "NL");
  EXPECT_TRUE(fs::exists(folder_.path() / "vrDatabase" / "vrTable1.dbf"));

  EXPECT_EQ(addin.velorin(), 1);  // the same window again
  EXPECT_EQ(shown_.size(), 2u);
  EXPECT_EQ(addin.autoRemove(0), 1);
}

TEST_F(AddinSoTest, HostErrorRaisedWhileObtainingWordIsCaughtInsideTheLibrary) {
  // Thrown by this program, caught by type inside the library: a failure to
  // match would reach the library's general handler and show a box.
  memory_host::RunningRegistration unreachable(word_, "The server is not available.");
  LoadedAddin addin(InstalledDutchLibrary());
  EXPECT_EQ(addin.velorin(), 1);
  QApplication::processEvents();
  EXPECT_TRUE(shown_.empty());
  EXPECT_FALSE(fs::exists(folder_ / "system01.ini"));
}

// A host program's own bus-error handler; the child below ends through it.
constexpr int kHostHandlerRan = 42;
void HostBusErrorHandler(int) { ::_exit(kHostHandlerRan); }

bool HostHandlerInstalled() {
  struct sigaction current = {};
  ::sigaction(SIGBUS, nullptr, &current);
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == HostBusErrorHandler;
}

// The database beside the add-in with one address book in it, written in a
// process of its own (this program's copy of the engine has a bus-error
// handler of its own, which the host below must not get). False on failure.
bool WriteDatabaseWithABook(const fs::path& addinFolder) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<data::TfrmDM> dm;
    const std::string database = (addinFolder / "vrDatabase").string();
    if (!data::CreateDataModule(dm, engine, dialogs, database, 2).empty()) ::_exit(1);
    data_test::AppendRecord(
        dm->TzDbf1, {{"a_id", "{0A000000-0000-4000-8000-000000000001}"}, {"a_name", "Customers"}});
    dm.reset();
    ::_exit(0);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A Qt host in a process of its own: sets its own bus-error handler, loads
// the add-in, lets it start up (it reads the tables, which puts its handler
// in), unloads it and raises a bus error. Ends through its own handler, or
// says what went wrong.
[[noreturn]] void HostThatUnloadsTheAddin() {
  struct sigaction own = {};
  own.sa_handler = HostBusErrorHandler;
  sigemptyset(&own.sa_mask);
  ::sigaction(SIGBUS, &own, nullptr);

  auto folder = std::make_unique<data_test::ScratchFolder>();
  const std::string library = (folder->path() / "addinVelorin.so").string();
  fs::copy_file(ADDIN_LIBRARY, library);
  if (!WriteDatabaseWithABook(folder->path())) {
    std::fputs("the database could not be written\n", stderr);
    ::_exit(6);
  }
  int argc = 1;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(20);
  memory_host::RecordingDispatcher dispatcher;
  memory_host::InstallDispatcher(&dispatcher);
  auto word = std::make_shared<memory_host::MemoryApplication>();
  word->Open("Letter.doc", "Dear Sir,");
  memory_host::RunningRegistration running(word);
  {
    LoadedAddin addin(library);
    addin.autoOpen(1);
    addin.velorin();  // starts up and reads the tables
    if (HostHandlerInstalled()) {
      std::fputs("the library put no handler in\n", stderr);
      ::_exit(2);
    }
    addin.autoRemove(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  if (::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr) {
    std::fputs("the library is still loaded\n", stderr);
    ::_exit(3);
  }
  if (!HostHandlerInstalled()) {
    std::fputs("the host's handler is not back\n", stderr);
    ::_exit(4);
  }
  folder.reset();
  std::raise(SIGBUS);
  ::_exit(5);
}

// The library puts a process-wide bus-error handler in when it first reads
// a table; a host that unloads it must get its own back, not a handler in
// unmapped code.
TEST(AddinSoUnloadTest, TheHostsBusErrorHandlerIsBackAfterTheLibraryIsUnloaded) {
  // A fresh process: one that loaded the library before keeps the toolkit's
  // type registry pointing into the old mapping.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HostThatUnloadsTheAddin(), ::testing::ExitedWithCode(kHostHandlerRan), "");
}

}  // namespace
