// Text between the component's callers and the engine.
//
// Callers speak UTF-8; the engine holds Windows-1252 and, with the OEM
// conversion on (tlOem), stores code page 850. A character that either
// cannot hold must never be lost silently: ToEngineText names such
// characters so that the caller refuses the text before anything is written.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_TEXT_H_
#define VELORIN_ENGINE_COMPONENT_TZ_TEXT_H_

#include <string>
#include <string_view>

namespace tz {

// The Windows-1252 form of `utf8`. `unstorable` receives the characters
// (UTF-8, each once, in order) that Windows-1252 cannot hold, or, when `oem`
// is true, that code page 850 cannot hold either; empty when the text is
// stored exactly.
std::string ToEngineText(std::string_view utf8, bool oem,
                         std::string* unstorable);

// The UTF-8 form of an engine text.
std::string FromEngineText(std::string_view cp1252);

// An engine text upper-cased as the expression language's UPPER does it (by
// the Windows-1252 letter pairs), which is how index keys built with UPPER
// hold it.
std::string UpperEngineText(std::string_view cp1252);

// `text` without trailing spaces.
std::string_view TrimRight(std::string_view text);
// `text` without spaces on either side.
std::string_view Trim(std::string_view text);

}  // namespace tz

#endif  // VELORIN_ENGINE_COMPONENT_TZ_TEXT_H_
