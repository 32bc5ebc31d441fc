// The engine's date picture: how dates are held as text.
//
// Derived once from the short date format (platform::ShortDateFormat()):
// day-month-year when the format begins with the day, year-month-day when it
// begins with the year, else month/day/year; the separator as in the format
// ("-", "." or "/"); a 4-digit year when the format contains "yyyy", else 2
// digits. A 2-digit year yy falls in the 100-year window that begins 70 years
// before the current year (in 2010: 1940 to 2039).

#ifndef VELORIN_ENGINE_DBF_DATE_PICTURE_H_
#define VELORIN_ENGINE_DBF_DATE_PICTURE_H_

#include <string>
#include <string_view>

namespace engine {

class DatePicture {
 public:
  enum class Order { DayMonthYear, YearMonthDay, MonthDayYear };

  // DD-MM-YYYY, window from `current_year`.
  explicit DatePicture(int current_year = 2000);
  DatePicture(Order order, char separator, bool four_digit_year,
              int current_year);

  // From a Windows short date format such as "dd-MM-yyyy" or "M/d/yy".
  static DatePicture FromShortDateFormat(std::string_view format,
                                         int current_year);

  Order order() const { return order_; }
  char separator() const { return separator_; }
  bool four_digit_year() const { return four_digit_year_; }
  // The first year of the 2-digit-year window.
  int window_start() const { return window_start_; }
  void set_current_year(int year) { window_start_ = year - 70; }

  // "DD-MM-YYYY", "MM/DD/YY", ...
  std::string Picture() const;
  // The picture's length (8 or 10).
  size_t Length() const { return four_digit_year_ ? 10 : 8; }

  // The empty date: separators in place, digits blank ("  -  -    ").
  std::string Blank() const;

  // From the stored form YYYYMMDD to the picture. Anything that is not eight
  // digits (an empty date among it) gives Blank().
  std::string FromStored(std::string_view stored) const;

  // From a text in the picture (or already eight digits YYYYMMDD) to the
  // stored form. A blank text gives eight spaces. Returns false when the text
  // is not a valid date.
  bool ToStored(std::string_view text, std::string* stored) const;

  // The full year for a 2-digit year in the window.
  int ExpandYear(int two_digit_year) const;

 private:
  Order order_ = Order::DayMonthYear;
  char separator_ = '-';
  bool four_digit_year_ = true;
  int window_start_ = 1930;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_DATE_PICTURE_H_
