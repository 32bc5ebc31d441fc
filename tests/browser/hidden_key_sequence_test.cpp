// The hidden key sequence F9, F10, Home: which key presses open the
// test-data window, alone and through the window's key handling.

#include <QTest>

#include "browser/hidden_key_sequence.h"
#include "main_form_fixture.h"

namespace browser_test {
namespace {

// One key press: a Qt key code and whether it is an auto-repeat from a held key.
struct Press {
  int key;
  bool repeat = false;
};

// A named list of presses, and whether the last press should report the sequence complete.
struct SequenceCase {
  const char* name;
  std::vector<Press> presses;
  bool opens;
};

TEST(HiddenKeySequenceTest, OpensOnlyOnF9F10Home) {
  const SequenceCase cases[] = {
      {"plain", {{Qt::Key_F9}, {Qt::Key_F10}, {Qt::Key_Home}}, true},
      {"F9 and F10 held",
       {{Qt::Key_F9}, {Qt::Key_F9, true}, {Qt::Key_F10}, {Qt::Key_F10, true},
        {Qt::Key_Home}},
       true},
      {"F11 instead of F9", {{Qt::Key_F11}, {Qt::Key_F10}, {Qt::Key_Home}}, false},
      {"another key between",
       {{Qt::Key_F9}, {Qt::Key_A}, {Qt::Key_F10}, {Qt::Key_Home}},
       false},
      {"F10 first", {{Qt::Key_F10}, {Qt::Key_F9}, {Qt::Key_Home}}, false},
      {"Home held only", {{Qt::Key_F9}, {Qt::Key_F10}, {Qt::Key_Home, true}}, false},
      {"a miss, then the sequence",
       {{Qt::Key_F9}, {Qt::Key_Home}, {Qt::Key_F9}, {Qt::Key_F10}, {Qt::Key_Home}},
       true},
  };
  // Each case gets a fresh sequence, so no progress carries over between cases. Only the last
  // press's result is kept, so a case opens only when its final key completes the sequence. The
  // cases show the rules: repeats of F9 and F10 are skipped, a repeated Home does not complete,
  // any other key breaks the run, and a new F9 after a miss starts over.
  for (const SequenceCase& c : cases) {
    browser::HiddenKeySequence sequence;
    bool opened = false;
    for (const Press& press : c.presses) {
      opened = sequence.KeyPressed(press.key, press.repeat);
    }
    EXPECT_EQ(opened, c.opens) << c.name;
  }
}

// A completed sequence returns to its start, so a second Home on its own gives false.
TEST(HiddenKeySequenceTest, StartsAgainAfterOpening) {
  browser::HiddenKeySequence sequence;
  sequence.KeyPressed(Qt::Key_F9, false);
  sequence.KeyPressed(Qt::Key_F10, false);
  EXPECT_TRUE(sequence.KeyPressed(Qt::Key_Home, false));
  EXPECT_FALSE(sequence.KeyPressed(Qt::Key_Home, false));
}

// The presses go to the organizations grid. The window's own key handling must feed them to the
// sequence and call the ShowTestData hook, which is counted here.
TEST_F(MainFormTest, KeySequenceTypedIntoTheWindowOpensTheTestDataWindow) {
  int opened = 0;
  browser::BrowserHooks hooks;
  hooks.ShowTestData = [&](browser::TfrmMainForm&) { ++opened; };
  browser::TfrmMainForm& form = Start(hooks);
  QWidget* target = form.dbAdvSGOrganizations;
  QTest::keyClick(target, Qt::Key_F9);
  QTest::keyClick(target, Qt::Key_F10);
  QTest::keyClick(target, Qt::Key_Home);
  EXPECT_EQ(opened, 1);
  // F11 in place of F9 must not open, so the count stays at 1.
  QTest::keyClick(target, Qt::Key_F11);
  QTest::keyClick(target, Qt::Key_F10);
  QTest::keyClick(target, Qt::Key_Home);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace browser_test
