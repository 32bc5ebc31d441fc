// The start-up's surroundings for tests: a clock that only moves when told
// or slept on, a splash and an address-book window that record what the
// start-up does with them, all writing into one shared event list.

#ifndef VELORIN_TESTS_ADDIN_STARTUP_FAKES_H_
#define VELORIN_TESTS_ADDIN_STARTUP_FAKES_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "addin/address_book_window.h"
#include "addin/startup/splash_screen.h"
#include "platform/clock.h"

namespace addin_test {

using Events = std::vector<std::string>;

class FakeClock : public platform::Clock {
 public:
  explicit FakeClock(Events& events) : events_(events) {}
  std::uint64_t TickCount() override { return now; }
  void SleepMs(unsigned milliseconds) override {
    events_.push_back("sleep " + std::to_string(milliseconds));
    now += milliseconds;
  }
  std::uint64_t now = 100000;

 private:
  Events& events_;
};

class FakeSplash : public addin::SplashScreen {
 public:
  // `costs`: milliseconds the clock moves on while a status shows.
  FakeSplash(Events& events, FakeClock& clock, std::map<std::string, unsigned> costs)
      : events_(events), clock_(clock), costs_(std::move(costs)) {
    events_.push_back("splash");
  }
  void SetStatus(const std::string& status) override {
    events_.push_back(status);
    clock_.now += costs_[status];
  }
  void Close() override { events_.push_back("splash closed"); }

 private:
  Events& events_;
  FakeClock& clock_;
  std::map<std::string, unsigned> costs_;
};

class FakeWindow : public addin::AddressBookWindow {
 public:
  explicit FakeWindow(Events& events) : events_(events) { events_.push_back("window created"); }
  bool IsShowing() const override { return showing_; }
  void UpdateSelectButton(int documentCount) override {
    events_.push_back("select for " + std::to_string(documentCount) + " documents");
  }
  void ShowModal() override {
    events_.push_back("window shown");
    showing_ = true;
    if (whileShown) whileShown();
    showing_ = false;
  }
  void ScheduleDestruction() override { events_.push_back("window destruction scheduled"); }

  std::function<void()> whileShown;

 private:
  Events& events_;
  bool showing_ = false;
};

}  // namespace addin_test

#endif  // VELORIN_TESTS_ADDIN_STARTUP_FAKES_H_
