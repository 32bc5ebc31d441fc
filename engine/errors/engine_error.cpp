/*
 * EngineError builds its full message once, in the constructor, so what() returns a stored string.
 * The throw helpers only wrap construction, and the static_asserts stop the build if the named
 * file errors stop matching the platform's numbers.
 */
#include "engine/errors/engine_error.h"

#include <utility>

#include "platform/win_error.h"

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

void ThrowEngineError(ErrorNumber number, std::string detail) {
  throw EngineError(number, std::move(detail));
}

// The platform maps errno to the same numbers.
static_assert(Code(ErrorNumber::FileNotFound) == platform::kErrorFileNotFound);
static_assert(Code(ErrorNumber::PathNotFound) == platform::kErrorPathNotFound);
static_assert(Code(ErrorNumber::AccessDenied) == platform::kErrorAccessDenied);
static_assert(Code(ErrorNumber::SharingViolation) == platform::kErrorSharingViolation);
static_assert(Code(ErrorNumber::LockViolation) == platform::kErrorLockViolation);
static_assert(Code(ErrorNumber::DiskRead) == platform::kErrorDiskRead);
static_assert(Code(ErrorNumber::DiskWrite) == platform::kErrorDiskWrite);

}  // namespace engine
