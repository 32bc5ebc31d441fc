// Small conversions between settings values and their text in the files.

#ifndef VELORIN_SETTINGS_SETTING_TEXT_H_
#define VELORIN_SETTINGS_SETTING_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_document.h"

// Booleans are stored as "1" and "0".
inline std::string BoolText(bool value) { return value ? "1" : "0"; }

// A stored integer; a missing value or one that is not a number gives
// `whenMissing`.
int ReadIntegerOr(const platform::ProfileDocument& doc, std::string_view section,
                  std::string_view key, int whenMissing);

// A stored boolean: any number other than 0 is true; a missing value or one
// that is not a number gives `whenMissing`.
bool ReadBoolOr(const platform::ProfileDocument& doc, std::string_view section,
                std::string_view key, bool whenMissing);

std::string ReadStringOr(const platform::ProfileDocument& doc,
                         std::string_view section, std::string_view key,
                         std::string_view whenMissing);

#endif  // VELORIN_SETTINGS_SETTING_TEXT_H_
