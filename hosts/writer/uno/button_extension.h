// The Velorin button's extension inside Writer (hosts/writer/extension/,
// built into velorin-button.oxt): a protocol handler for "vnd.velorin:"
// that forwards a press over the host's socket (press_socket.h). The host
// tells it, over UNO, which socket is its own; and installs the extension
// into Writer's user profile when that Writer lacks it (through Writer's
// extension manager: it takes effect at once, in every window, and stays
// in the profile).

#ifndef VELORIN_HOSTS_WRITER_UNO_BUTTON_EXTENSION_H_
#define VELORIN_HOSTS_WRITER_UNO_BUTTON_EXTENSION_H_

#include <string>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace writer {

namespace css = ::com::sun::star;

inline constexpr const char* kButtonExtensionFile = "velorin-button.oxt";
inline constexpr const char* kButtonExtensionId = "org.velorin.writer";
inline constexpr const char* kHostLinkService = "org.velorin.writer.HostLink";

// Tells the extension in this Writer where the host listens (an empty path:
// nowhere) and the language of its messages ("en" or "nl"). False when
// Writer has no such extension.
bool LinkButtonExtension(const css::uno::Reference<css::uno::XComponentContext>& context,
                         const std::string& socketPath, const std::string& language);

// Installs the extension file `oxtPath` for the user of this Writer (a
// newer or older one in the profile is replaced), then lets every window
// ask again for the button's command. Throws css::uno::Exception.
void InstallButtonExtension(const css::uno::Reference<css::uno::XComponentContext>& context,
                            const css::uno::Reference<css::frame::XDesktop2>& desktop,
                            const std::string& oxtPath);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_BUTTON_EXTENSION_H_
