// Why a label sheet or envelope is refused, worded in the tool's language
// from the model's problem: the kind and name of the format, then the field
// or sizes concerned.

#ifndef VELORIN_CONFIGTOOL_FORMAT_PROBLEM_TEXT_H_
#define VELORIN_CONFIGTOOL_FORMAT_PROBLEM_TEXT_H_

#include <QString>
#include <string>

#include "settings/print_formats.h"

namespace configtool {

// The caption of a format's field (as the format dialog labels it) for the
// key that formats01.ini stores it under; the key itself when unknown.
QString FormatFieldText(const std::string& key, int language);

// For example `Label sheet "a4-3x9": The rows end at 310.6 mm, beyond the
// page height of 297 mm.`
QString FormatProblemText(const FormatProblem& problem, int language);

}  // namespace configtool

#endif  // VELORIN_CONFIGTOOL_FORMAT_PROBLEM_TEXT_H_
