/*
 * Reads today's date from the clock and works out the short date format: the environment override
 * if set, else the locale's strftime date format converted by ShortDateFormatFromStrftime, else
 * dd-MM-yyyy.
 */
#include "platform/local_date.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstdlib>

namespace platform {

LocalDate Today() {
  time_t now = time(nullptr);
  struct tm local = {};
  LocalDate date;
  // If localtime_r fails, the LocalDate defaults, 1970-01-01, are returned.
  if (localtime_r(&now, &local)) {
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
  }
  return date;
}

std::string ShortDateFormatFromStrftime(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out += c;
      continue;
    }
    char directive = format[++i];
    // Flags and the E/O modifiers are skipped so that the conversion letter decides; unknown
    // conversions write nothing, so "%a %d.%m" gives " dd.MM".
    if (directive == '-' || directive == '_' || directive == '0' || directive == 'E' ||
        directive == 'O') {  // flags and modifiers: look at the conversion
      if (i + 1 >= format.size()) break;
      directive = format[++i];
    }
    switch (directive) {
      case 'd': case 'e': out += "dd"; break;
      case 'm': out += "MM"; break;
      case 'Y': out += "yyyy"; break;
      case 'y': out += "yy"; break;
      case 'D': out += "MM/dd/yy"; break;
      case 'F': out += "yyyy-MM-dd"; break;
      default: break;
    }
  }
  return out;
}

std::string ShortDateFormat() {
  if (const char* forced = std::getenv("VELORIN_SHORT_DATE")) {
    if (*forced) return forced;
  }
  const std::string fallback = "dd-MM-yyyy";
  locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return fallback;
  std::string name;
  // The name is read in the order newlocale itself uses (LC_ALL, LC_TIME, LANG), only to spot the
  // C, POSIX and C.* locales, which keep the fallback.
  if (const char* n = getenv("LC_ALL"); n && *n) name = n;
  else if (const char* t = getenv("LC_TIME"); t && *t) name = t;
  else if (const char* l = getenv("LANG"); l && *l) name = l;
  std::string result = fallback;
  if (!name.empty() && name != "C" && name != "POSIX" &&
      name.rfind("C.", 0) != 0) {
    const char* fmt = nl_langinfo_l(D_FMT, loc);
    if (fmt && *fmt) {
      std::string converted = ShortDateFormatFromStrftime(fmt);
      // A result that lacks a day, a month or a year letter is not used.
      if (converted.find('d') != std::string::npos &&
          converted.find('M') != std::string::npos &&
          converted.find('y') != std::string::npos) {
        result = converted;
      }
    }
  }
  freelocale(loc);
  return result;
}

}  // namespace platform
