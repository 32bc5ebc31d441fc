// Writer's exceptions, passed up to the add-in as word::HostError carrying
// Writer's own text.

#ifndef VELORIN_HOSTS_WRITER_UNO_HOST_CALL_H_
#define VELORIN_HOSTS_WRITER_UNO_HOST_CALL_H_

#include <com/sun/star/uno/Exception.hpp>

#include "hosts/writer/uno/uno_text.h"
#include "word/word_host.h"

namespace writer {

template <typename Operation>
auto HostCall(Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const com::sun::star::uno::Exception& error) {
    std::string text = ToUtf8(error.Message);
    throw word::HostError(text.empty() ? "Writer refused the change." : text);
  }
}

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_HOST_CALL_H_
