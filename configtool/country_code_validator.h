// Input rule of the country-code field: letters become capitals as they are
// typed, and the brackets that would end a section name of system02.ini
// cannot be entered.

#ifndef VELORIN_CONFIGTOOL_COUNTRY_CODE_VALIDATOR_H_
#define VELORIN_CONFIGTOOL_COUNTRY_CODE_VALIDATOR_H_

#include <QValidator>

class CountryCodeValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

#endif  // VELORIN_CONFIGTOOL_COUNTRY_CODE_VALIDATOR_H_
