// TfrmExtraDBFunc: the hidden window that fills the address book with
// generated records (Dutch texts only). The start button is off while a
// run lasts; the progress line repaints at most every 50 ms, and shows the
// last numbers when the run ends.

#ifndef VELORIN_BROWSER_TESTDATA_TEST_DATA_WINDOW_H_
#define VELORIN_BROWSER_TESTDATA_TEST_DATA_WINDOW_H_

#include <QDialog>
#include <QElapsedTimer>

#include "browser/common/window_context.h"
#include "browser/testdata/test_data_generator.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace browser {

class TfrmExtraDBFunc : public QDialog {
  Q_OBJECT

 public:
  TfrmExtraDBFunc(const WindowContext& context, TestDataCounters& counters,
                  QWidget* parent = nullptr);

  QSpinBox* RzSpinEdit1;  // address books
  QSpinBox* RzSpinEdit2;  // organizations per book
  QSpinBox* RzSpinEdit3;  // contacts per organization
  QSpinBox* RzSpinEdit4;  // private persons per book
  QPushButton* RzButton2;  // Start
  QPushButton* RzButton1;  // Close
  QStatusBar* RzStatusBar1;
  QLabel* StatusText;  // the status bar's one part
  QLabel* AppendWay;   // how the run appends (browser::WayText), above it

  bool Running() const { return running_; }
  // The generator of the next run (tests shorten its lock wait).
  void SetLockWait(int attempts, unsigned pauseMs) {
    lockAttempts_ = attempts;
    lockPauseMs_ = pauseMs;
  }
  // Called after each record of a run, after the progress (tests look at
  // the window while it runs).
  std::function<void()> OnProgress;

 public slots:
  void RzButton2Click();

 protected:
  void reject() override;

 private:
  void ShowProgress(const TestDataCounters& counters, bool always);

  const WindowContext& context_;
  TestDataCounters& counters_;
  bool running_ = false;
  QElapsedTimer sinceRepaint_;
  int lockAttempts_ = 0;
  unsigned lockPauseMs_ = 0;
};

void ShowTestData(const WindowContext& context, TestDataCounters& counters);

}  // namespace browser

#endif  // VELORIN_BROWSER_TESTDATA_TEST_DATA_WINDOW_H_
