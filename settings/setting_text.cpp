/*
 * Reads typed values from a ProfileDocument with a fallback. A missing or unparsable integer gives
 * the default, booleans reuse the integer reader with 1 or 0 as default, and strings fall back to
 * `whenMissing`.
 */
#include "settings/setting_text.h"

int ReadIntegerOr(const platform::ProfileDocument& doc, std::string_view section,
                  std::string_view key, int whenMissing) {
  const auto value = doc.Value(section, key);
  if (!value) return whenMissing;
  return platform::ParseProfileInteger(*value).value_or(whenMissing);
}

bool ReadBoolOr(const platform::ProfileDocument& doc, std::string_view section,
                std::string_view key, bool whenMissing) {
  return ReadIntegerOr(doc, section, key, whenMissing ? 1 : 0) != 0;
}

std::string ReadStringOr(const platform::ProfileDocument& doc,
                         std::string_view section, std::string_view key,
                         std::string_view whenMissing) {
  return doc.Value(section, key).value_or(std::string(whenMissing));
}
