// Fills the four address tables with dummy records for trying the lists,
// searches and sorts with much data: B address books, each with O
// organizations of C contact persons and P private persons, of random
// lowercase letters. Every record is a valid record of its table with a new
// identifier and the identifier of the parent it was made for.
//
// Appends go through the record interface under the append lock. A refused
// lock is tried again for as long as the engine waits for its semaphore
// lock (pending window messages run meanwhile); when it stays refused the
// run stops there, so no record is ever linked to a parent that was not
// added. While the run lasts the tables' controls are off and the engine
// does not flush each write. When no other user (or window) has the tables
// open, the run holds them exclusively: the engine then gathers the appends
// in memory and writes them in large blocks (the fast path); otherwise it
// appends to the shared tables one record at a time.

#ifndef VELORIN_BROWSER_TESTDATA_TEST_DATA_GENERATOR_H_
#define VELORIN_BROWSER_TESTDATA_TEST_DATA_GENERATOR_H_

#include <functional>
#include <random>
#include <string>

class TTzDbf;

namespace data {
class TfrmDM;
}
namespace engine {
class Engine;
}

namespace browser {

struct TestDataRequest {
  int books = 1;
  int organizationsPerBook = 0;
  int contactsPerOrganization = 0;
  int privatePersonsPerBook = 0;
};

// The four numbers of the progress text. Each is set to 1 when its loop
// starts and raised after each record of its kind; they live as long as
// the add-in, so a loop that does not run shows the number it had.
struct TestDataCounters {
  int book = 0;
  int organization = 0;
  int contact = 0;
  int privatePerson = 0;
};

// How many records of each kind one run added.
struct TestDataAdded {
  int books = 0;
  int organizations = 0;
  int contacts = 0;
  int privatePersons = 0;
};

// "Adresboek: 1 - Organisatie: 0 - Contactpersonen: 0 - Privé-personen: 0"
std::string ProgressText(const TestDataCounters& counters);

// How a run appends, shown beside the progress: "Snel: ..." when it holds
// the tables exclusively, "Gedeeld: ..." when they stay shared.
std::string WayText(bool exclusive);

class TestDataGenerator {
 public:
  TestDataGenerator(data::TfrmDM& tables, engine::Engine& engine,
                    TestDataCounters& counters);

  // Called after every added record (the window shows the progress).
  std::function<void()> OnRecord;
  // Called once the run has its tables (Exclusive() says how).
  std::function<void()> OnStart;
  // Whether the current or last run held the tables exclusively.
  bool Exclusive() const { return exclusive_; }

  // How often and how far apart a refused append lock is asked again;
  // by default as long as the engine waits for a semaphore lock.
  void SetLockWait(int attempts, unsigned pauseMs);

  // Runs the request. False when an append lock stayed refused: the run
  // stopped there and StopMessage says what was added. Engine errors are
  // thrown after the tables' controls and flush settings are restored.
  bool Generate(const TestDataRequest& request);

  const TestDataAdded& Added() const { return added_; }
  const std::string& StopMessage() const { return stopMessage_; }

 private:
  std::string RandomText(int length);
  // Stores the prepared record under the append lock; false when the lock
  // stayed refused.
  bool Append(TTzDbf& table);
  bool AddBook(std::string& id);
  bool AddOrganization(const std::string& bookId, std::string& id);
  bool AddContact(const std::string& organizationId);
  bool AddPrivatePerson(const std::string& bookId);
  bool Stop(TTzDbf& table);

  data::TfrmDM& tables_;
  engine::Engine& engine_;
  TestDataCounters& counters_;
  TestDataAdded added_;
  std::string stopMessage_;
  std::mt19937 random_;
  bool exclusive_ = false;
  int lockAttempts_;
  unsigned lockPauseMs_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_TESTDATA_TEST_DATA_GENERATOR_H_
