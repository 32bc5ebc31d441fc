// Data events: one data change per move, AfterScroll after it, and
// DisableControls / EnableControls.

#include <gtest/gtest.h>

#include "tests/platform/db/test_support.h"

namespace {

using Log = std::vector<std::string>;

// Checks how a data set's moves, state changes and DisableControls/EnableControls calls reach a
// RecordingLink and two data sources, through an EventLog that records link events, each source's
// changes and the data set's before/after scroll hooks. The fixture opens a ten-row data set with
// a four-row link on the first source, then installs the loggers and clears the log, so each test
// sees only its own events. Disable calls nest, and delivery waits for the last matching Enable,
// which sends one summarising data change.
struct EventsFixture : ::testing::Test {
  void SetUp() override {
    people = MakePeople(10);
    first = std::make_unique<TDataSource>(people.get());
    second = std::make_unique<TDataSource>(people.get());
    link = std::make_unique<RecordingLink>(log);
    link->SetBufferCount(4);
    link->SetDataSource(first.get());
    people->Open();
    LogScrolls(*people, log);
    LogDataChanges(*first, log, "one");
    LogDataChanges(*second, log, "two");
    log.Clear();
  }

  void TearDown() override {
    // Releases the link first, then the sources, then the data set, so nothing is destroyed while
    // an object that points to it is still alive.
    link.reset();
    first.reset();
    second.reset();
    people.reset();
  }

  EventLog log;
  std::unique_ptr<MemoryDataSet> people;
  std::unique_ptr<TDataSource> first;
  std::unique_ptr<TDataSource> second;
  std::unique_ptr<RecordingLink> link;
};

TEST_F(EventsFixture, EveryMoveSendsOneDataChangeThenAfterScroll) {
  // Starts on row 3 of 10. Relative moves log link:scrolled, even MoveBy(3), which leaves the four
  // buffered rows. First, Last, bookmark and Locate log link:dataset.
  people->MoveBy(2);
  TBookmark third = people->GetBookmark();
  struct Case {
    const char* what;
    std::function<void()> move;
    const char* linkEvent;
  };
  const Case cases[] = {
      {"next", [&] { people->Next(); }, "link:scrolled"},
      {"next past window", [&] { people->MoveBy(3); }, "link:scrolled"},
      {"prior", [&] { people->Prior(); }, "link:scrolled"},
      {"first", [&] { people->First(); }, "link:dataset"},
      {"last", [&] { people->Last(); }, "link:dataset"},
      {"bookmark", [&] { people->GotoBookmark(third); }, "link:dataset"},
      {"locate",
       [&] { people->Locate("id", {std::int32_t{8}}); }, "link:dataset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    c.move();
    // The order is fixed: BeforeScroll, the link, the sources in the order they were attached,
    // then AfterScroll.
    EXPECT_EQ(log.entries,
              (Log{"before", c.linkEvent, "one:change", "two:change", "after"}));
  }
}

TEST_F(EventsFixture, ResyncSendsOneDataChangeWithoutScrollEvents) {
  // Resync refreshes the buffers in place, so there is a full data change but no scroll hooks.
  people->Resync();
  EXPECT_EQ(log.entries, (Log{"link:dataset", "one:change", "two:change"}));
}

TEST_F(EventsFixture, AMoveThatGoesNowhereChangesNothing) {
  people->Last();
  log.Clear();
  people->Next();  // already at the end: not even tried
  EXPECT_TRUE(log.entries.empty());

  people->First();
  // MoveBy(9) from the first row lands on row ten without setting Eof, unlike Last. Next must then
  // try, so its scroll hooks run, but no data change follows.
  people->MoveBy(9);
  ASSERT_FALSE(people->Eof());
  log.Clear();
  people->Next();  // tried, meets the end, the record stays
  EXPECT_TRUE(people->Eof());
  EXPECT_EQ(log.entries, (Log{"before", "after"}));
}

TEST_F(EventsFixture, DisabledControlsHoldBackEveryEventUntilTheLastEnable) {
  // Two Disable calls need two Enable calls. Every move and edit in between is folded into the
  // single event sent at the last Enable.
  people->DisableControls();
  people->DisableControls();
  EXPECT_TRUE(people->ControlsDisabled());
  people->Next();
  people->Last();
  people->Edit();
  people->FieldByName("name").SetAsString("Changed");
  people->Post();
  people->Insert();
  people->Cancel();
  people->Resync();
  // Scroll events of the data set itself still run: they are not data events.
  EXPECT_EQ(log.Count("one:change"), 0);
  EXPECT_EQ(log.Count("two:change"), 0);
  EXPECT_EQ(log.Count("one:state"), 0);
  EXPECT_EQ(log.Count("link:dataset"), 0);
  EXPECT_EQ(log.Count("link:scrolled"), 0);
  EXPECT_EQ(log.Count("link:editing"), 0);

  people->EnableControls();
  EXPECT_TRUE(people->ControlsDisabled());
  EXPECT_EQ(log.Count("one:change"), 0);

  log.Clear();
  people->EnableControls();
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_EQ(log.entries, (Log{"link:dataset", "one:change", "two:change"}));
  // After Last the window holds rows 7 to 10, and the active row 10 is its zero-based entry 3.
  // Insert and Cancel leave that position.
  EXPECT_EQ(link->WindowIds(), (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(link->ActiveRecord(), 3);

  log.Clear();
  people->EnableControls();  // one too many: ignored
  EXPECT_TRUE(log.entries.empty());
  // Prior is delivered normally, so the surplus Enable left the controls enabled.
  people->Prior();
  EXPECT_EQ(log.Count("one:change"), 1);
}

TEST_F(EventsFixture, EnablingOnAClosedDataSetSendsNoDataChange) {
  people->DisableControls();
  // While controls are disabled, Close leaves the sources in their old state. The Enable reports
  // the closed state once and sends no data change.
  people->Close();
  EXPECT_TRUE(first->State() != dsInactive);  // not told yet
  people->EnableControls();
  EXPECT_EQ(first->State(), dsInactive);
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(log.Count("one:change"), 0);
  EXPECT_EQ(log.Count("one:state"), 1);
}

TEST_F(EventsFixture, OpenedWhileDisabledRunsEachDataChangeOnce) {
  people->Close();
  log.Clear();
  people->DisableControls();
  // Open and MoveBy(2) while disabled collapse into one change per source at the Enable, with the
  // link on row 3, window entry 2.
  people->Open();
  people->MoveBy(2);
  EXPECT_TRUE(log.Count("one:change") == 0 && log.Count("two:change") == 0);
  people->EnableControls();
  EXPECT_EQ(log.Count("one:change"), 1);
  EXPECT_EQ(log.Count("two:change"), 1);
  EXPECT_TRUE(link->Active());
  EXPECT_EQ(link->ActiveRecord(), 2);
}

TEST_F(EventsFixture, SourceAttachedWhileDisabledJoinsAtTheEnable) {
  people->DisableControls();
  TDataSource late;
  LogDataChanges(late, log, "late");
  late.SetDataSet(people.get());
  EXPECT_EQ(late.State(), dsInactive);
  people->EnableControls();
  EXPECT_EQ(late.State(), dsBrowse);
  EXPECT_EQ(log.Count("late:change"), 1);
}

TEST_F(EventsFixture, OpeningRunsEachDataChangeOnceAndTheOpenEvents) {
  people->Close();
  people->AfterOpen = [this](TDataSet&) { log.Add("afterOpen"); };
  log.Clear();
  // Open notifies the link, then each source with its state followed by its data change, and only
  // then runs AfterOpen and AfterScroll.
  people->Open();
  EXPECT_EQ(log.entries, (Log{"link:active", "one:state", "one:change",
                              "two:state", "two:change", "afterOpen",
                              "after"}));
}

TEST_F(EventsFixture, DisabledSourceHearsNothingAndAnnouncesItsReturn) {
  // A disabled source is skipped during delivery. Enabling it again sends it one data change to
  // catch up.
  second->SetEnabled(false);
  log.Clear();
  people->Next();
  EXPECT_EQ(log.Count("two:change"), 0);
  EXPECT_EQ(log.Count("one:change"), 1);
  second->SetEnabled(true);
  EXPECT_EQ(log.Count("two:change"), 1);
}

TEST_F(EventsFixture, StateChangesReachSourcesAndLinks) {
  // Edit reports the new state before the record change. A field edit arrives as field-named
  // events, and Post reports the state and then sends a full data-set change.
  people->Edit();
  EXPECT_EQ(log.entries, (Log{"link:editing", "one:state", "two:state",
                              "link:record", "one:change", "two:change"}));
  EXPECT_TRUE(link->Editing());
  log.Clear();
  people->FieldByName("name").SetAsString("Someone");
  EXPECT_EQ(log.entries,
            (Log{"link:record:name", "one:field:name", "two:field:name"}));
  log.Clear();
  people->Post();
  EXPECT_EQ(log.entries, (Log{"link:editing", "one:state", "two:state",
                              "link:dataset", "one:change", "two:change"}));
  EXPECT_FALSE(link->Editing());
}

// The main window's pattern: a master's data-change handler repositions a
// detail table with its controls off; the detail's handler then runs once
// per master move.
TEST(DataSetEvents, MasterDetailCascadeRunsEachHandlerOncePerMove) {
  auto master = MakePeople(5, "Master");
  auto detail = MakePeople(20, "Detail");
  master->Open();
  detail->Open();
  TDataSource masterSource(master.get());
  TDataSource detailSource(detail.get());
  int detailChanges = 0;
  int masterChanges = 0;
  masterSource.OnDataChange = [&](TField*) {
    ++masterChanges;
    // Disabling the detail folds its First and MoveBy into one change; without this the detail
    // handler would run twice per master move. Master row 2 moves the detail to 1 + 4 = row 5, and
    // master row 5 moves it to 1 + 10 = row 11.
    detail->DisableControls();
    detail->First();
    detail->MoveBy(CurrentId(*master) * 2);
    detail->EnableControls();
  };
  detailSource.OnDataChange = [&](TField*) { ++detailChanges; };

  master->Next();
  EXPECT_EQ(masterChanges, 1);
  EXPECT_EQ(detailChanges, 1);
  EXPECT_EQ(CurrentId(*detail), 5);
  master->Last();
  EXPECT_EQ(masterChanges, 2);
  EXPECT_EQ(detailChanges, 2);
  EXPECT_EQ(CurrentId(*detail), 11);
}

// A handler may detach another source while an event is being delivered.
TEST(DataSetEvents, HandlerMayDetachAnotherSource) {
  auto people = MakePeople(5);
  people->Open();
  auto later = std::make_unique<TDataSource>();
  TDataSource earlier(people.get());
  later->SetDataSet(people.get());
  int laterRuns = 0;
  // earlier was attached first, so its handler runs first and destroys later before later's
  // handler is reached. Delivery must then skip the destroyed source.
  earlier.OnDataChange = [&](TField*) { later.reset(); };
  later->OnDataChange = [&](TField*) { ++laterRuns; };
  people->Next();
  EXPECT_EQ(laterRuns, 0);
  // later is already empty, so its reset does nothing here, and the data set still moves on to row
  // 3.
  people->Next();
  EXPECT_EQ(CurrentId(*people), 3);
}

}  // namespace
