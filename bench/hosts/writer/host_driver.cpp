/*
 * Drives the Writer host from the benchmark's Qt thread over a second UNO connection.
 * PressAndSelect resets the shared fields, dispatches the Velorin command and pumps Qt events
 * until the application-wide eventFilter sees the address-book window hide, or the deadline
 * passes. On the window's first Show, eventFilter records the time and then, on a zero-delay
 * timer, runs the hook and either clicks Select or calls CloseWindow.
 */
#include "bench/hosts/writer/host_driver.h"

#include <stdexcept>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "hosts/writer/uno/writer_application.h"

namespace writer_bench {
namespace {

namespace css = ::com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

QAbstractButton* SelectButton(QWidget* window) {
  return window->findChild<QAbstractButton*>("btnSelect");
}

// The address-book window: a dialog (the splash is none), or whatever holds
// the Select button.
bool IsAddressBook(QWidget* window) {
  return qobject_cast<QDialog*>(window) != nullptr || SelectButton(window) != nullptr;
}

}  // namespace

void Settle(std::chrono::milliseconds time) {
  // Each round handles events for at most 20 ms and then sleeps 5 ms, so the wait can overshoot
  // time by up to one round.
  auto until = Clock::now() + time;
  while (Clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

HostDriver::HostDriver(writer::HostOptions options) : host_(options) {
  // The host starts before TryConnect, which reaches it by pipe name. The filter is installed only
  // once a connection exists.
  host_.Start();
  office_ = writer::OfficeConnection::TryConnect(options.pipeName);
  if (!office_) throw std::runtime_error("no second connection to Writer");
  qApp->installEventFilter(this);
}

HostDriver::~HostDriver() {
  qApp->removeEventFilter(this);
  if (office_) office_->Close();
  host_.Stop();
}

void HostDriver::Press() {
  // From a thread of its own: Writer answers the press on another thread of
  // this process, which hands it to the Qt thread.
  std::thread presser([this] {
    const auto& desktop = office_->Desktop();
    auto documents = writer::TextDocuments(desktop);
    // With no text document nothing is dispatched, and PressAndSelect waits out its timeout.
    if (documents.empty()) return;
    Reference<css::frame::XFrame> frame = desktop->getCurrentFrame();
    if (!frame.is()) frame = documents.front()->getCurrentController()->getFrame();
    css::frame::DispatchHelper::create(office_->Context())
        ->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY),
                          "vnd.velorin:Velorin", "", 0, {});
  });
  presser.join();
}

std::optional<PressTimes> HostDriver::PressAndSelect(const std::function<void()>& whileShown,
                                                     bool select, std::chrono::seconds timeout) {
  shown_ = closed_ = false;
  window_ = nullptr;
  select_ = select;
  closing_.reset();
  whileShown_ = whileShown;
  times_ = PressTimes{};
  times_.pressed = Clock::now();
  Press();
  auto deadline = Clock::now() + timeout;
  while (!closed_ && Clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Before the window shows, each round sleeps 200 µs. Once it has shown, the loop pumps without
    // sleeping.
    if (!shown_) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // A window that showed but did not hide within the timeout also yields nullopt.
  if (!closed_) return std::nullopt;
  return times_;
}

std::optional<PressTimes> HostDriver::PressAndClose(Closing how, std::chrono::seconds timeout) {
  // Set once the window shows (PressAndSelect resets it first).
  return PressAndSelect([this, how] { closing_ = how; }, how == Closing::Select, timeout);
}

void HostDriver::CloseWindow() {
  if (closing_ == Closing::Escape) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window_, &escape);
  } else if (closing_ == Closing::CloseButton &&
             window_->findChild<QAbstractButton*>("btnClose") != nullptr) {
    window_->findChild<QAbstractButton*>("btnClose")->click();
  } else {
    window_->close();
  }
}

bool HostDriver::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow()) return QObject::eventFilter(watched, event);
  // shown_ lets only the first address-book Show count. The zero-delay timer lets the Show finish
  // first. selectPressed is taken after the hook, so pictures stay out of the select time.
  if (event->type() == QEvent::Show && !shown_ && IsAddressBook(widget)) {
    shown_ = true;
    window_ = widget;
    times_.windowShown = Clock::now();
    QTimer::singleShot(0, this, [this] {
      if (whileShown_) whileShown_();
      times_.selectPressed = Clock::now();
      if (select_ && SelectButton(window_) != nullptr) {
        times_.selected = true;
        SelectButton(window_)->click();
      } else {
        CloseWindow();
      }
    });
  } else if (event->type() == QEvent::Hide && widget == window_ && shown_ && !closed_) {
    times_.windowClosed = Clock::now();
    closed_ = true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace writer_bench
