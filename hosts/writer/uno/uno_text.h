// Text at the border between the word interfaces (UTF-8, "\r" as the
// paragraph mark) and Writer (UTF-16; "\r" inserts a paragraph break, and
// paragraph breaks read back as "\n").

#ifndef VELORIN_HOSTS_WRITER_UNO_UNO_TEXT_H_
#define VELORIN_HOSTS_WRITER_UNO_UNO_TEXT_H_

#include <string>
#include <string_view>

#include <rtl/ustring.hxx>

namespace writer {

rtl::OUString ToOUString(std::string_view utf8);
std::string ToUtf8(const rtl::OUString& text);

// A text to set: CR LF, CR and LF each become one paragraph break ("\r").
rtl::OUString ToWriterText(std::string_view utf8);
// A text read from Writer: its line ends become "\r".
std::string FromWriterText(const rtl::OUString& text);

// Length in document positions of a text as ToWriterText gives it.
long DocumentLength(const rtl::OUString& writerText);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_UNO_TEXT_H_
