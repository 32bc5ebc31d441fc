// The data-aware grid: titles and widths, a window of records instead of a
// copy of the table, one record per wheel notch, keys and clicks moving the
// table, whole-row selection and no editing.

#include <QHeaderView>
#include <QTest>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdio>

#include "main_form_fixture.h"

namespace browser_test {
namespace {

class GridTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    book_ = AddBook("Customers");
    for (int i = 0; i < 200; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Organization %03d", i);
      AddOrganization(book_, name);
    }
  }

  static void Wheel(browser::TvrRzDBGrid* grid, int delta) {
    const QPointF at(20, 40);
    QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &event);
  }

  static std::string Name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Organization %03d", i);
    return name;
  }

  std::string book_;
};

TEST_F(GridTest, ShowsTheVisibleFieldsWithTitlesAndWidths) {
  browser::TfrmMainForm& form = Start();
  const auto* grid = form.dbAdvSGOrganizations;
  ASSERT_EQ(grid->model()->columnCount(), 4);
  const char* titles[] = {"Organizations", "Street", "Zipcode", "Place"};
  const int widths[] = {245, 230, 90, 148};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(),
              titles[column]);
    EXPECT_EQ(grid->columnWidth(column), widths[column]);
  }
  EXPECT_EQ(form.dbAdvSGContacts->model()->columnCount(), 5);
  EXPECT_EQ(form.dbAdvSGContacts->columnWidth(4), 202);
  EXPECT_EQ(form.dbAdvSGPrivatepersons->columnWidth(0), 320);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) &
               Qt::ItemIsEditable);
}

TEST_F(GridTest, HoldsOnlyTheRowsOnScreenAndMovesTheTable) {
  browser::TfrmMainForm& form = Start();
  auto* grid = form.dbAdvSGOrganizations;
  const int rows = grid->model()->rowCount();
  EXPECT_GT(rows, 3);
  EXPECT_EQ(rows, grid->VisibleRows());  // a window, not 200 rows
  EXPECT_EQ(CurrentText(grid), "Organization 000");
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(grid->CurrentRow(), {}));

  Wheel(grid, -120);  // one notch down: one record on
  EXPECT_EQ(CurrentText(grid), "Organization 001");
  Wheel(grid, 120);
  EXPECT_EQ(CurrentText(grid), "Organization 000");
  Wheel(grid, 120);  // at the top nothing moves
  EXPECT_EQ(CurrentText(grid), "Organization 000");

  QTest::keyClick(grid, Qt::Key_PageDown);
  EXPECT_EQ(CurrentText(grid), Name(rows));
  QTest::keyClick(grid, Qt::Key_End);
  EXPECT_EQ(CurrentText(grid), "Organization 199");
  EXPECT_EQ(grid->model()->rowCount(), rows);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(CurrentText(grid), "Organization 198");
  QTest::keyClick(grid, Qt::Key_Home);
  EXPECT_EQ(CurrentText(grid), "Organization 000");

  // A click on the third row makes it current.
  const QRect third = grid->visualRect(grid->model()->index(2, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(CurrentText(grid), "Organization 002");
}

TEST_F(GridTest, ScrollBarMovesTheTable) {
  browser::TfrmMainForm& form = Start();
  auto* grid = form.dbAdvSGOrganizations;
  QScrollBar* bar = grid->verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->minimum());
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(CurrentText(grid), "Organization 001");
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(CurrentText(grid), "Organization 199");
  EXPECT_EQ(bar->value(), bar->maximum());
  // The rows never scroll away: the first row is the window's first record.
  EXPECT_EQ(grid->rowAt(1), 0);
}

}  // namespace
}  // namespace browser_test
