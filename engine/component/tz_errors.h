// The exceptions of the table component.
//
// The component raises three kinds of errors:
//   - ETzDatasetError: a cursor operation of the data set or the open
//     sequence failed; its text is "Dataset error: " followed by the engine's
//     full message (for opening without a file name: "Missing DbfFilename
//     property"). It is an EDatabaseError, like every data-set error.
//   - ETzLockFailed: an Insert, Post, Delete or Restore through the data set
//     gave up because its lock was refused. The user has been told already
//     (or the lock-failed event decided); the data set stays as it was.
//   - engine::EngineError from the record interface (ClearRecord, GetFieldStr,
//     AppendRec, ...), recorded in the engine's error state: the boundary
//     that called the component reports it as the engine's automatic error
//     reporting says. ETzCharacterError is one of them: a text the table
//     cannot hold.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_ERRORS_H_
#define VELORIN_ENGINE_COMPONENT_TZ_ERRORS_H_

#include <string>

#include "engine/errors/engine_error.h"
#include "platform/db/database_error.h"

// The component's own numbers as its cursor functions return them (0 or an
// error number, as ints, since engine errors pass through them too).
inline constexpr int kTzOpenFailed = engine::Code(engine::ErrorNumber::ComponentOpenFailed);
inline constexpr int kTzBeginOfData = engine::Code(engine::ErrorNumber::ComponentBeginOfData);
inline constexpr int kTzEndOfData = engine::Code(engine::ErrorNumber::ComponentEndOfData);
inline constexpr int kTzMissingFileName = engine::Code(engine::ErrorNumber::ComponentNoFileName);

class ETzDatasetError : public EDatabaseError {
 public:
  ETzDatasetError(int number, const std::string& message)
      : EDatabaseError(message), number_(number) {}
  // The engine's error number (or one of the component's above).
  int number() const { return number_; }

 private:
  int number_;
};

class ETzLockFailed : public EDatabaseError {
 public:
  // `operation`: "Insert", "Post", "Delete" or "Restore".
  explicit ETzLockFailed(const std::string& operation)
      : EDatabaseError("Lock failed [" + operation + "]"),
        operation_(operation) {}
  const std::string& operation() const { return operation_; }

 private:
  std::string operation_;
};

// Error 220: a text with characters that the table cannot store (not in
// Windows-1252, or with tlOem not in code page 850). Nothing was written.
class ETzCharacterError : public engine::EngineError {
 public:
  ETzCharacterError(std::string detail, std::string characters)
      : engine::EngineError(engine::ErrorNumber::InvalidParameter, std::move(detail)),
        characters_(std::move(characters)) {}
  // The characters that cannot be stored, each once, in UTF-8.
  const std::string& characters() const { return characters_; }

 private:
  std::string characters_;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_ERRORS_H_
