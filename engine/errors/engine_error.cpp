#include "engine/errors/engine_error.h"

#include <utility>

namespace engine {

std::string FullErrorMessage(int number, std::string_view detail) {
  std::string message = "Error # " + std::to_string(number) + " (" +
                        ErrorText(number) + ")\r\n";
  message += detail;
  return message;
}

EngineError::EngineError(int number, std::string detail)
    : number_(number),
      detail_(std::move(detail)),
      message_(FullErrorMessage(number_, detail_)) {}

void ThrowEngineError(int number, std::string detail) {
  throw EngineError(number, std::move(detail));
}

}  // namespace engine
