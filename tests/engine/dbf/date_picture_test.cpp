// The date picture: derived from the short date format, the 2-digit-year
// window, conversions both ways.

#include <gtest/gtest.h>

#include "engine/dbf/date_picture.h"
#include "platform/local_date.h"

namespace {

using engine::DatePicture;

TEST(DatePicture, FromShortDateFormats) {
  struct Case { const char* format; const char* picture; };
  const Case cases[] = {
      {"dd-MM-yyyy", "DD-MM-YYYY"}, {"d-M-yyyy", "DD-MM-YYYY"}, {"dd.MM.yy", "DD.MM.YY"},
      {"yyyy-MM-dd", "YYYY-MM-DD"}, {"M/d/yy", "MM/DD/YY"},     {"MM/dd/yyyy", "MM/DD/YYYY"},
      {"yy/MM/dd", "YY/MM/DD"},
  };
  for (const auto& c : cases) {
    // A single d or M becomes a two-digit part, while the number of year digits is kept as given.
    EXPECT_EQ(DatePicture::FromShortDateFormat(c.format, 2026).Picture(), c.picture) << c.format;
  }
  EXPECT_EQ(platform::ShortDateFormatFromStrftime("%d.%m.%Y"), "dd.MM.yyyy");
  EXPECT_EQ(platform::ShortDateFormatFromStrftime("%m/%d/%y"), "MM/dd/yy");
  // %F expands to the ISO order of year, month, day.
  EXPECT_EQ(platform::ShortDateFormatFromStrftime("%F"), "yyyy-MM-dd");
}

TEST(DatePicture, TwoDigitYearWindowStartsSeventyYearsBack) {
  // With 2010 as the base year, the window starts 70 years back, at 1940. Two-digit years 40 to 99
  // become 1940 to 1999, and 00 to 39 become 2000 to 2039.
  DatePicture p(DatePicture::Order::DayMonthYear, '-', false, 2010);
  EXPECT_EQ(p.window_start(), 1940);
  EXPECT_EQ(p.ExpandYear(40), 1940);
  EXPECT_EQ(p.ExpandYear(39), 2039);
  EXPECT_EQ(p.ExpandYear(0), 2000);
  EXPECT_EQ(p.ExpandYear(99), 1999);
  std::string stored;
  // The stored form is always YYYYMMDD, whatever the order of the picture.
  ASSERT_TRUE(p.ToStored("31-12-39", &stored));
  EXPECT_EQ(stored, "20391231");
  ASSERT_TRUE(p.ToStored("01-01-40", &stored));
  EXPECT_EQ(stored, "19400101");
  EXPECT_EQ(p.FromStored("19400101"), "01-01-40");
}

TEST(DatePicture, Conversions) {
  DatePicture dmy = DatePicture::FromShortDateFormat("dd-MM-yyyy", 2026);
  DatePicture mdy = DatePicture::FromShortDateFormat("MM/dd/yyyy", 2026);
  DatePicture ymd = DatePicture::FromShortDateFormat("yyyy.MM.dd", 2026);
  EXPECT_EQ(dmy.FromStored("20240229"), "29-02-2024");
  EXPECT_EQ(mdy.FromStored("20240229"), "02/29/2024");
  EXPECT_EQ(ymd.FromStored("20240229"), "2024.02.29");
  // A blank stored date, or one with a character that is not a digit, shows as the picture's blank
  // form, with only the separators filled in.
  EXPECT_EQ(dmy.FromStored("        "), "  -  -    ");
  EXPECT_EQ(dmy.FromStored("2024022x"), "  -  -    ");
  std::string s;
  EXPECT_TRUE(dmy.ToStored("29-02-2024", &s));
  EXPECT_EQ(s, "20240229");
  // Day and month may be given with one digit.
  EXPECT_TRUE(dmy.ToStored("1-3-2024", &s));
  EXPECT_EQ(s, "20240301");
  EXPECT_TRUE(mdy.ToStored("12/31/1999", &s));
  EXPECT_EQ(s, "19991231");
  EXPECT_TRUE(dmy.ToStored("20240301", &s));  // already stored form
  EXPECT_EQ(s, "20240301");
  // The blank picture turns back into eight blanks.
  EXPECT_TRUE(dmy.ToStored("  -  -    ", &s));
  EXPECT_EQ(s, "        ");
  // These are refused: 29 February in the non-leap year 2023, day 32, month 13, letters, a missing
  // year, and day 0.
  for (const char* bad : {"29-02-2023", "32-01-2024", "01-13-2024", "aa-bb-cccc", "1-2", "0-1-2024"}) {
    EXPECT_FALSE(dmy.ToStored(bad, &s)) << bad;
  }
}

}  // namespace
