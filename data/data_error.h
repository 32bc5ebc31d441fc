// The one error of the data boundary: what the data module, the record
// identifiers and velorin-db's commands report when they fail.
//
// It carries the text the user is shown, exactly as shown, and, when the
// engine raised the failure, the engine's error number, which decides what
// the caller does next (a damaged file is named, a refused read/write open
// is retried read-only). It is thrown like every error of the layers below,
// so the boundary that shows errors reports it as any other.
//
//   try {
//     OpenTheTables();
//   } catch (const data::DataError& error) {
//     show(error.text());
//   }

#ifndef VELORIN_DATA_DATA_ERROR_H_
#define VELORIN_DATA_DATA_ERROR_H_

#include <exception>
#include <string>
#include <utility>

#include "engine/errors/engine_error.h"

namespace data {

class DataError : public std::exception {
 public:
  // A failure with the text the user is shown; `number` is the engine's
  // error number beneath it, 0 when the engine did not raise it.
  explicit DataError(std::string text, int number = 0)
      : text_(std::move(text)), number_(number) {}
  // The engine's error as it is: its full message and its number.
  explicit DataError(const engine::EngineError& error)
      : DataError(error.message(), error.number()) {}

  const std::string& text() const { return text_; }
  const char* what() const noexcept override { return text_.c_str(); }
  int number() const { return number_; }

 private:
  std::string text_;
  int number_;
};

}  // namespace data

#endif  // VELORIN_DATA_DATA_ERROR_H_
