/*
 * ErrorState keeps the last error's number and detail. Only the EngineError form of Record runs
 * the before_record hook, and TakeLastError hands the error out and clears it.
 */
#include "engine/errors/error_state.h"

#include <utility>

namespace engine {

void ErrorState::Record(const EngineError& error) {
  number_ = error.number();
  detail_ = error.detail();
  // The flag stops a Record made while the hook runs from calling the hook again.
  if (!before_record || in_before_record_) return;
  in_before_record_ = true;
  std::optional<EngineError> failure = before_record();
  in_before_record_ = false;
  if (failure) {
    number_ = failure->number();
    detail_ = failure->detail();
  }
}

void ErrorState::Record(int number, std::string detail) {
  number_ = number;
  detail_ = std::move(detail);
}

std::optional<EngineError> ErrorState::TakeLastError() {
  if (number_ == 0) return std::nullopt;
  EngineError error(number_, std::move(detail_));
  Clear();
  return error;
}

void ErrorState::Clear() {
  number_ = 0;
  detail_.clear();
}

}  // namespace engine
