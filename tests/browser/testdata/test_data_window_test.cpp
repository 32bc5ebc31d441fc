// The test-data window: what a run adds and links, its progress text, the
// start button during a run, and a run that meets another workstation's
// append lock.

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <memory>
#include <set>

#include "browser/testdata/test_data_window.h"
#include "engine/lock/record_locks.h"
#include "tests/browser/editors/window_test_fixture.h"
#include "tests/engine/lock/peer_process.h"

namespace browser_test {
namespace {

using browser::TfrmExtraDBFunc;

class TestDataTest : public WindowTest {
 protected:
  // Runs one window session: `set` fills the spin editors, then Start.
  std::string Run(const std::function<void(TfrmExtraDBFunc&)>& set) {
    std::string progress;
    Then<TfrmExtraDBFunc>([&](TfrmExtraDBFunc& w) {
      set(w);
      w.RzButton2->click();
      progress = w.StatusText->text().toStdString();
      w.RzButton1->click();
    });
    browser::ShowTestData(Context(), counters_);
    return progress;
  }
  std::vector<std::string> Column(TTzDbf& table, const char* field) {
    std::vector<std::string> values;
    table.SetWhileTo("");
    table.First();
    while (!table.Eof()) {
      values.push_back(Stored(table, field));
      table.Next();
    }
    return values;
  }
  browser::TestDataCounters counters_;
};

TEST_F(TestDataTest, DefaultsAddOneBookAndShowItsNumber) {
  const std::string progress = Run([](TfrmExtraDBFunc& w) {
    EXPECT_EQ(w.windowTitle(), "Extra functionaliteit");
    EXPECT_EQ(w.RzSpinEdit1->value(), 1);
    EXPECT_EQ(w.RzSpinEdit2->singleStep(), 50);
    EXPECT_EQ(w.RzSpinEdit3->maximum(), 1000);
  });
  EXPECT_EQ(progress,
            "Adresboek: 1 - Organisatie: 0 - Contactpersonen: 0 - Privé-personen: 0");
  const auto names = Column(dm().TzDbf1, "a_name");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].size(), 10u);
  EXPECT_EQ(names[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
  EXPECT_TRUE(state_.engine.settings().flush_on_write);
  EXPECT_TRUE(state_.engine.settings().flush_index_on_write);
}

// The address-book window's grids keep painting during a run, so the run
// never reopens the tables (exclusively) under them, and says how it appends.
TEST_F(TestDataTest, ARunKeepsTheTablesSharedAndSaysSo) {
  std::string way;
  bool exclusiveDuringRun = false;
  Then<TfrmExtraDBFunc>([&](TfrmExtraDBFunc& w) {
    w.RzSpinEdit2->setValue(3);
    w.RzSpinEdit3->setValue(2);
    w.OnProgress = [&] { exclusiveDuringRun |= dm().TzDbf3.Exclusive(); };
    w.RzButton2->click();
    way = w.AppendWay->text().toStdString();
    w.RzButton1->click();
  });
  browser::ShowTestData(Context(), counters_);
  EXPECT_EQ(way, browser::WayText(false));
  EXPECT_FALSE(exclusiveDuringRun);
  for (TTzDbf* table : {&dm().TzDbf1, &dm().TzDbf2, &dm().TzDbf3, &dm().TzDbf4}) {
    EXPECT_FALSE(table->Exclusive());
    EXPECT_TRUE(table->Active());
  }
  EXPECT_EQ(Column(dm().TzDbf2, "o_id").size(), 3u);
  EXPECT_EQ(Column(dm().TzDbf3, "c_o_id").size(), 6u);
}

TEST_F(TestDataTest, EveryRecordIsLinkedToTheParentItWasMadeFor) {
  bool startOffDuringRun = true;
  Then<TfrmExtraDBFunc>([&](TfrmExtraDBFunc& w) {
    w.RzSpinEdit2->setValue(2);
    w.RzSpinEdit3->setValue(3);
    w.RzSpinEdit4->setValue(1);
    w.OnProgress = [&] {
      startOffDuringRun &= !w.RzButton2->isEnabled() && w.Running();
      EXPECT_TRUE(dm().TzDbf2.ControlsDisabled());
    };
    w.RzButton2->click();
    EXPECT_TRUE(w.RzButton2->isEnabled());
    // As after the last record: the loops before it have counted past
    // their end.
    EXPECT_EQ(w.StatusText->text().toStdString(),
              "Adresboek: 1 - Organisatie: 3 - Contactpersonen: 4 - Privé-personen: 1");
    w.RzButton1->click();
  });
  browser::ShowTestData(Context(), counters_);
  EXPECT_TRUE(startOffDuringRun);
  EXPECT_FALSE(dm().TzDbf2.ControlsDisabled());

  const auto books = Column(dm().TzDbf1, "a_id");
  ASSERT_EQ(books.size(), 1u);
  const auto organizations = Column(dm().TzDbf2, "o_id");
  EXPECT_EQ(Column(dm().TzDbf2, "o_a_id"),
            std::vector<std::string>(2, books[0]));
  std::multiset<std::string> parents;
  for (const std::string& parent : Column(dm().TzDbf3, "c_o_id")) parents.insert(parent);
  ASSERT_EQ(parents.size(), 6u);
  for (const std::string& organization : organizations) {
    EXPECT_EQ(parents.count(organization), 3u);
  }
  EXPECT_EQ(Column(dm().TzDbf3, "c_standard"), std::vector<std::string>(6, "F"));
  EXPECT_EQ(Column(dm().TzDbf3, "c_greet"), std::vector<std::string>(6, "3Dear"));
  EXPECT_EQ(Column(dm().TzDbf4, "pp_a_id"), std::vector<std::string>(1, books[0]));

  // The list columns show the physical address as stored.
  TTzDbf& o = dm().TzDbf2;
  o.First();
  EXPECT_EQ(Stored(o, "o_grid_s"), Stored(o, "o_pa_s") + " 10 " + Stored(o, "o_pa_a"));
  EXPECT_EQ(Stored(o, "o_grid_pc"), Stored(o, "o_pa_pc"));
  EXPECT_EQ(Stored(o, "o_grid_pl"), Stored(o, "o_pa_pl"));
  EXPECT_EQ(Stored(o, "o_c"), "AU");

  // The numbers run on: a second default run shows book 1 and the last
  // numbers of the loops that do not run.
  EXPECT_EQ(Run([](TfrmExtraDBFunc&) {}),
            "Adresboek: 1 - Organisatie: 3 - Contactpersonen: 4 - Privé-personen: 2");
}

// Another process holds the append lock of the contact table: the run stops
// before the first contact and says what was added; no contact is stored
// under a wrong organization.
TEST_F(TestDataTest, ARefusedAppendLockStopsTheRunAndSaysWhatWasAdded) {
  lock_test::PeerProcess peer([path = databasePath_ + "/vrTable3.dbf"]() {
    auto engine = std::make_shared<engine::Engine>();
    engine->USE(path);
    return lock_test::PeerProcess::Handler([engine](const std::string&) {
      return engine::ALock(engine->CurrentArea()) ? std::string("1") : std::string("0");
    });
  });
  ASSERT_EQ(peer.Ask("A"), "1");
  Then<TfrmExtraDBFunc>([](TfrmExtraDBFunc& w) {
    w.SetLockWait(3, 1);
    w.RzSpinEdit2->setValue(2);
    w.RzSpinEdit3->setValue(1);
    w.RzButton2->click();
    EXPECT_TRUE(w.RzButton2->isEnabled());
    // The other process has a table open: the run stays shared.
    EXPECT_EQ(w.AppendWay->text().toStdString(), browser::WayText(false));
    w.RzButton1->click();
  });
  browser::ShowTestData(Context(), counters_);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "Gestopt: vrTable3.dbf kon niet worden vergrendeld om een record toe te "
            "voegen (een andere gebruiker voegt records toe).\rToegevoegd zijn: "
            "adresboeken 1, organisaties 1, contactpersonen 0, privé-personen 0.");
  EXPECT_EQ(Column(dm().TzDbf2, "o_id").size(), 1u);
  EXPECT_TRUE(Column(dm().TzDbf3, "c_id").empty());
  EXPECT_FALSE(dm().TzDbf3.ControlsDisabled());
}

}  // namespace
}  // namespace browser_test
