// Today's date and the user's short date format, from the system clock and
// locale.

#ifndef VELORIN_PLATFORM_LOCAL_DATE_H_
#define VELORIN_PLATFORM_LOCAL_DATE_H_

#include <string>

namespace platform {

struct LocalDate {
  int year = 1970;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
};

// Today in local time.
LocalDate Today();

// The short date format in the Windows notation ("dd-MM-yyyy", "M/d/yy",
// "yyyy-MM-dd", ...). Taken from the environment variable
// VELORIN_SHORT_DATE when set, else derived from the LC_TIME locale's date
// format; the C/POSIX locale, which has no national format, gives
// "dd-MM-yyyy".
std::string ShortDateFormat();

// Converts a strftime date format ("%d.%m.%Y") to the Windows notation
// ("dd.MM.yyyy"); exposed for tests.
std::string ShortDateFormatFromStrftime(const std::string& format);

}  // namespace platform

#endif  // VELORIN_PLATFORM_LOCAL_DATE_H_
