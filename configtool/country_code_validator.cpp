/*
 * Refuses any text with a square bracket; any other text is upper-cased in place and accepted.
 */
#include "configtool/country_code_validator.h"

#include "configtool/tool_text.h"

QValidator::State CountryCodeValidator::validate(QString& input,
                                                 int& /*pos*/) const {
  if (input.contains(QLatin1Char('[')) || input.contains(QLatin1Char(']'))) {
    return Invalid;
  }
  input = configtool::AsciiUpper(input);
  return Acceptable;
}
