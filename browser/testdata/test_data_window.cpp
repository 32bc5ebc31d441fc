/*
 * Builds a modal dialog that asks for four counts and runs a TestDataGenerator over the shared
 * counters, keeping the window responsive while it works. RzButton2Click connects the generator's
 * OnStart and OnRecord callbacks to the two labels and pumps the event loop from each of them. It
 * uses running_ to disable both buttons and Escape for the length of the run. ShowProgress
 * throttles the status text with sinceRepaint_, so a forced call at the end is needed to show the
 * last numbers. ShowTestData builds the dialog on the stack and hands it to the context to run.
 */
#include "browser/testdata/test_data_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace browser {

namespace {

// Minimum gap between two repaints of the progress line; records that arrive faster share one
// repaint.
constexpr qint64 kRepaintIntervalMs = 50;

// The range is set before the value, so the value is clamped against the final range and not Qt's
// default 0..99. For example, an initial 500 in 0..10000 would otherwise be cut to 99 first.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int lowest, int highest,
                   int step, int initial) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(lowest, highest);
  box->setSingleStep(step);
  box->setValue(initial);
  return box;
}

}  // namespace

TfrmExtraDBFunc::TfrmExtraDBFunc(const WindowContext& context,
                                 TestDataCounters& counters, QWidget* parent)
    : QDialog(parent), context_(context), counters_(counters) {
  setObjectName("TfrmExtraDBFunc");
  setWindowTitle("Extra functionaliteit");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* group = new QGroupBox(" Genereer dummy data ", this);
  RzSpinEdit1 = SpinEdit(group, "RzSpinEdit1", 1, 100, 1, 1);
  RzSpinEdit2 = SpinEdit(group, "RzSpinEdit2", 0, 10000, 50, 0);
  RzSpinEdit3 = SpinEdit(group, "RzSpinEdit3", 0, 1000, 1, 0);
  RzSpinEdit4 = SpinEdit(group, "RzSpinEdit4", 0, 10000, 50, 0);
  RzButton2 = new QPushButton("Start ", group);
  RzButton2->setObjectName("RzButton2");
  auto* form = new QFormLayout(group);
  form->addRow("Aantal adresboeken", RzSpinEdit1);
  form->addRow("Aantal organisaties\nper adresboek", RzSpinEdit2);
  form->addRow("Aantal contactpersonen per\norganisatie", RzSpinEdit3);
  form->addRow("Aantal privé-personen\nper adresboek", RzSpinEdit4);
  form->addRow(QString(), RzButton2);

  RzButton1 = new QPushButton("Sluiten", this);
  RzButton1->setObjectName("RzButton1");
  RzButton1->setAutoDefault(false);
  RzStatusBar1 = new QStatusBar(this);
  RzStatusBar1->setSizeGripEnabled(false);
  StatusText = new QLabel(RzStatusBar1);
  StatusText->setObjectName("progress");
  RzStatusBar1->addWidget(StatusText, 1);
  AppendWay = new QLabel(this);
  AppendWay->setObjectName("appendWay");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RzButton1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  layout->addWidget(AppendWay);
  layout->addWidget(RzStatusBar1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Wide enough for the whole progress line.
  setMinimumWidth(460);

  connect(RzButton2, &QPushButton::clicked, this, &TfrmExtraDBFunc::RzButton2Click);
  connect(RzButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmExtraDBFunc::ShowProgress(const TestDataCounters& counters, bool always) {
  // Repaints when forced, on the first call (the timer is not started yet, so isValid is false),
  // or once 50 ms have passed. For example, records at 0, 20, 40 and 60 ms repaint only at 0 and
  // 60.
  if (always || !sinceRepaint_.isValid() ||
      sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
    StatusText->setText(QString::fromStdString(ProgressText(counters)));
    // The timer restarts only when a repaint happens, so the gap is measured from the last repaint
    // and not from the last call.
    sinceRepaint_.start();
  }
}

void TfrmExtraDBFunc::RzButton2Click() {
  // processEvents inside the callbacks can deliver a second click on Start; this guard keeps a run
  // from starting inside another.
  if (running_) return;
  running_ = true;
  RzButton2->setEnabled(false);
  RzButton1->setEnabled(false);
  // The generator and lastShown are locals captured by reference in the callbacks below, so those
  // callbacks are only valid during this call.
  TestDataGenerator generator(context_.Data(), context_.addin.Engine(), counters_);
  // Zero attempts (the default) leaves the generator's own lock wait as it is.
  if (lockAttempts_ > 0) generator.SetLockWait(lockAttempts_, lockPauseMs_);
  // Starts with the values from before the run, so a run that adds no record still shows them at
  // the end.
  TestDataCounters lastShown = counters_;
  generator.OnStart = [&] {
    AppendWay->setText(QString::fromStdString(WayText(generator.Exclusive())));
    QCoreApplication::processEvents();
  };
  generator.OnRecord = [&] {
    // Copied before the throttled repaint, so the forced repaint after the run shows this record's
    // numbers even when its own repaint was skipped.
    lastShown = counters_;
    ShowProgress(counters_, false);
    if (OnProgress) OnProgress();
    QCoreApplication::processEvents();
  };
  const TestDataRequest request{RzSpinEdit1->value(), RzSpinEdit2->value(),
                                RzSpinEdit3->value(), RzSpinEdit4->value()};
  // Starts true, so an exception does not also bring up the stop message; only a false return from
  // Generate shows it.
  bool finished = true;
  try {
    finished = generator.Generate(request);
  } catch (const std::exception& error) {
    context_.ReportError(error);
  }
  // The numbers of the last record added, whatever the repaint interval.
  ShowProgress(lastShown, true);
  if (!finished) {
    context_.Dialogs().Information(kProductCaption, generator.StopMessage());
  }
  // Also reached after a std::exception, because it is caught above, so the buttons come back on.
  running_ = false;
  RzButton2->setEnabled(true);
  RzButton1->setEnabled(true);
}

void TfrmExtraDBFunc::reject() {
  if (running_) return;  // Esc during a run; the run ends first
  QDialog::reject();
}

void ShowTestData(const WindowContext& context, TestDataCounters& counters) {
  TfrmExtraDBFunc window(context, counters);
  context.Run(window);
}

}  // namespace browser
