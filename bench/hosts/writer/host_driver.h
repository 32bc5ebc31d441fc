// Runs the Writer host in this process and works it as a user would: presses
// the Velorin button through Writer, waits for the address-book window, and
// presses its Select button. The times of each step are kept for the
// benchmark; the pause hooks let the rendering take its pictures.

#ifndef VELORIN_BENCH_HOSTS_WRITER_HOST_DRIVER_H_
#define VELORIN_BENCH_HOSTS_WRITER_HOST_DRIVER_H_

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <QObject>

#include "hosts/writer/app/writer_host.h"
#include "hosts/writer/uno/office_connection.h"

class QWidget;

namespace writer_bench {

using Clock = std::chrono::steady_clock;

struct PressTimes {
  Clock::time_point pressed;
  Clock::time_point windowShown;
  Clock::time_point selectPressed;
  Clock::time_point windowClosed;
  bool selected = false;  // Select was pressed (the window had one)
};

// How the driver ends the address-book window after a press.
enum class Closing { Select, CloseButton, Escape };

class HostDriver : public QObject {
 public:
  explicit HostDriver(writer::HostOptions options);
  ~HostDriver() override;

  // The driver's own connection to the same Writer.
  writer::OfficeConnection& Office() { return *office_; }

  // Presses the button; when the address-book window shows, runs
  // `whileShown` (a picture) and presses Select (with `select` false, or
  // when the window has no Select button, closes it instead). Returns when
  // the window has closed again; std::nullopt when no window came within
  // `timeout`.
  std::optional<PressTimes> PressAndSelect(const std::function<void()>& whileShown = {},
                                           bool select = true,
                                           std::chrono::seconds timeout = std::chrono::seconds(60));
  // Presses the button and ends the window `how`; std::nullopt when no
  // window came within `timeout`.
  std::optional<PressTimes> PressAndClose(Closing how,
                                          std::chrono::seconds timeout = std::chrono::seconds(60));

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Press();
  void CloseWindow();

  writer::WriterHost host_;
  std::optional<writer::OfficeConnection> office_;
  QWidget* window_ = nullptr;
  PressTimes times_;
  bool shown_ = false;
  bool closed_ = false;
  bool select_ = true;
  std::optional<Closing> closing_;
  std::function<void()> whileShown_;
};

// Lets Qt work for a while (windows paint, queued calls run).
void Settle(std::chrono::milliseconds time);

}  // namespace writer_bench

#endif  // VELORIN_BENCH_HOSTS_WRITER_HOST_DRIVER_H_
