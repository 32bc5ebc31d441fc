// Shared pieces of the data-set tests: a table of people, an event log, and
// a data link that records what it hears.

#ifndef VELORIN_TESTS_PLATFORM_DB_TEST_SUPPORT_H_
#define VELORIN_TESTS_PLATFORM_DB_TEST_SUPPORT_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/db/data_link.h"
#include "platform/db/data_source.h"
#include "tests/platform/db/memory_data_set.h"

// Fields: id (integer), name (string 20), amount (float, 2 decimals), born
// (date), member (boolean), notes (memo). Row n has id n and name "Name n".
inline std::unique_ptr<MemoryDataSet> MakePeople(int rows,
                                                 std::string name = "People") {
  auto dataSet = std::make_unique<MemoryDataSet>(
      std::vector<TFieldDef>{{"id", ftInteger, 0, 0, true},
                             {"name", ftString, 20, 0, false},
                             {"amount", ftFloat, 10, 2, false},
                             {"born", ftDate, 0, 0, false},
                             {"member", ftBoolean, 0, 0, false},
                             {"notes", ftMemo, 10, 0, false}},
      std::move(name));
  for (int i = 1; i <= rows; ++i) {
    dataSet->AddRow({std::int32_t{i}, "Name " + std::to_string(i),
                     i * 1.5, EncodeDate(1980, 1, i % 28 + 1), i % 2 == 0,
                     "Note " + std::to_string(i)});
  }
  return dataSet;
}

inline int CurrentId(TDataSet& dataSet) {
  return dataSet.FieldByName("id").AsInteger();
}

// A log of events in the order they ran, shared by several listeners.
struct EventLog {
  std::vector<std::string> entries;
  void Add(const std::string& entry) { entries.push_back(entry); }
  int Count(const std::string& entry) const {
    int count = 0;
    for (const auto& e : entries) count += e == entry;
    return count;
  }
  void Clear() { entries.clear(); }
};

// Logs the scroll events of a data set as "before" and "after".
inline void LogScrolls(TDataSet& dataSet, EventLog& log) {
  dataSet.BeforeScroll = [&log](TDataSet&) { log.Add("before"); };
  dataSet.AfterScroll = [&log](TDataSet&) { log.Add("after"); };
}

// Logs a source's OnDataChange as "<tag>:change" or "<tag>:field:<name>".
inline void LogDataChanges(TDataSource& source, EventLog& log,
                           const std::string& tag) {
  source.OnDataChange = [&log, tag](TField* field) {
    log.Add(field == nullptr ? tag + ":change"
                             : tag + ":field:" + field->FieldName());
  };
  source.OnStateChange = [&log, tag] { log.Add(tag + ":state"); };
}

// A link that logs what it hears and reads the ids of its window.
class RecordingLink : public TDataLink {
 public:
  explicit RecordingLink(EventLog& log, std::string tag = "link")
      : log_(log), tag_(std::move(tag)) {}

  std::vector<int> WindowIds() const {
    std::vector<int> ids;
    if (DataSet() == nullptr || !Active()) return ids;
    const TField& id = DataSet()->FieldByName("id");
    for (int row = 0; row < RecordCount(); ++row) {
      ids.push_back(std::get<std::int32_t>(RowValue(row, id)));
    }
    return ids;
  }

  std::vector<int> distances;

 protected:
  void ActiveChanged() override { log_.Add(tag_ + ":active"); }
  void DataSetChanged() override { log_.Add(tag_ + ":dataset"); }
  void DataSetScrolled(int distance) override {
    distances.push_back(distance);
    log_.Add(tag_ + ":scrolled");
  }
  void RecordChanged(TField* field) override {
    log_.Add(tag_ + ":record" + (field ? ":" + field->FieldName() : ""));
  }
  void LayoutChanged() override { log_.Add(tag_ + ":layout"); }
  void EditingChanged() override { log_.Add(tag_ + ":editing"); }

 private:
  EventLog& log_;
  std::string tag_;
};

#endif  // VELORIN_TESTS_PLATFORM_DB_TEST_SUPPORT_H_
