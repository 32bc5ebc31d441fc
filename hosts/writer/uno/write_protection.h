// Writer stops the user, never the API, from changing protected content: a
// protected section, a protected table cell, a frame with protected content,
// a document open read-only. The host checks a range itself before changing
// it and refuses as Writer refuses the user, with Writer's own text.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITE_PROTECTION_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITE_PROTECTION_H_

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextRange.hpp>

namespace writer {

namespace css = ::com::sun::star;

inline constexpr const char* kWriteProtectedText =
    "Write-protected content cannot be changed.";
inline constexpr const char* kReadOnlyText =
    "This document is open in read-only mode.";

// Throws word::HostError when the user could not change `range` of `model`.
void RequireEditable(const css::uno::Reference<css::frame::XModel>& model,
                     const css::uno::Reference<css::text::XTextRange>& range);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITE_PROTECTION_H_
