// The error a data set, a field or a data link raises.

#ifndef VELORIN_PLATFORM_DB_DATABASE_ERROR_H_
#define VELORIN_PLATFORM_DB_DATABASE_ERROR_H_

#include <stdexcept>
#include <string>

// what() is the full message. Errors of a named data set begin with its name
// and ": ".
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message)
      : std::runtime_error(message) {}
};

#endif  // VELORIN_PLATFORM_DB_DATABASE_ERROR_H_
