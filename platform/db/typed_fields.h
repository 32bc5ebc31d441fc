// The field classes per field type.
//
// Each class knows how its values read as text and how other values convert
// to its kind. Derived data sets may derive from them (for example to show a
// date through a picture of their own) by overriding FormatValue and Coerce.

#ifndef VELORIN_PLATFORM_DB_TYPED_FIELDS_H_
#define VELORIN_PLATFORM_DB_TYPED_FIELDS_H_

#include <string>

#include "platform/db/field.h"

// Text of at most Size characters (Size 0: no limit). A longer text is
// refused, never cut.
class TStringField : public TField {
 public:
  TStringField(std::string fieldName, int size);
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;
};

// A 32-bit whole number, right-aligned.
class TIntegerField : public TField {
 public:
  TIntegerField(std::string fieldName, int size = 0);
  std::string FormatValue(const TFieldValue& value,
                          bool display) const override;
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;
};

// A floating-point number, right-aligned. AsString gives the shortest text
// that reads back the same number; DisplayText shows Decimals places when
// Decimals is above 0.
class TFloatField : public TField {
 public:
  TFloatField(std::string fieldName, int size = 0, int decimals = 0);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  std::string FormatValue(const TFieldValue& value,
                          bool display) const override;
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;

 private:
  int decimals_;
};

// A date without time. Text follows DisplayFormat, made of d, dd, m, mm, yy,
// yyyy and any other characters as separators ("dd-mm-yyyy" unless set);
// parsing takes the day, month and year groups of digits in the order of the
// format, and also accepts yyyy-mm-dd.
class TDateField : public TField {
 public:
  explicit TDateField(std::string fieldName);
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const std::string& format);
  std::string FormatValue(const TFieldValue& value,
                          bool display) const override;
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;

 private:
  std::string displayFormat_ = "dd-mm-yyyy";
};

// A logical, shown as "True" or "False". Text T, True, Y, Yes, 1 and F,
// False, N, No, 0 (any case) converts; empty text is null.
class TBooleanField : public TField {
 public:
  explicit TBooleanField(std::string fieldName);
  std::string FormatValue(const TFieldValue& value,
                          bool display) const override;
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;
};

// Text of any length (Size is the width of its reference in the record).
class TMemoField : public TField {
 public:
  TMemoField(std::string fieldName, int size = 0);
  TFieldValue Coerce(const TFieldValue& value) const override;

 protected:
  int DefaultDisplayWidth() const override;
};

#endif  // VELORIN_PLATFORM_DB_TYPED_FIELDS_H_
