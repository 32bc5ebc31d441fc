// Errors of the table engine.
//
// Every failure of the engine is an EngineError: a number (the system's error
// number for file errors, the engine's own numbers 210 and up, 1003 and up
// for memo and network errors; see error_number.h) and a detail text that names the file and the
// operation. Its full message is
//   "Error # " + number + " (" + ErrorText(number) + ")" CR LF + detail
// which is what boundaries show to the user.

#ifndef VELORIN_ENGINE_ERRORS_ENGINE_ERROR_H_
#define VELORIN_ENGINE_ERRORS_ENGINE_ERROR_H_

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/errors/error_number.h"

namespace engine {

// The text of error `number`; "Undefined error" for numbers without one.
const char* ErrorText(int number);

// "Error # 2 (File not found)\r\n" + detail.
std::string FullErrorMessage(int number, std::string_view detail);

class EngineError : public std::exception {
 public:
  EngineError(int number, std::string detail);
  EngineError(ErrorNumber number, std::string detail)
      : EngineError(Code(number), std::move(detail)) {}

  int number() const { return number_; }
  bool Is(ErrorNumber number) const { return number_ == Code(number); }
  const std::string& detail() const { return detail_; }
  // The full message, as above.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int number_;
  std::string detail_;
  std::string message_;
};

// Throws EngineError(number, detail). The int form passes on a system error
// number as the platform reported it.
[[noreturn]] void ThrowEngineError(ErrorNumber number, std::string detail);
[[noreturn]] void ThrowEngineError(int number, std::string detail);

}  // namespace engine

#endif  // VELORIN_ENGINE_ERRORS_ENGINE_ERROR_H_
