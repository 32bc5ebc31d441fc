// The toolbars of Writer's text documents, as Writer's module user-interface
// configuration holds them (the user's profile keeps custom toolbars and
// their buttons across starts).

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_TOOLBARS_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_TOOLBARS_H_

#include <string>
#include <vector>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "hosts/writer/uno/toolbar_store.h"

namespace writer {

namespace css = ::com::sun::star;

class WriterToolbars : public ToolbarStore {
 public:
  WriterToolbars(css::uno::Reference<css::uno::XComponentContext> context,
                 css::uno::Reference<css::frame::XDesktop2> desktop);

  std::vector<std::string> Names() override;
  void Create(const std::string& name) override;
  bool AddButton(const std::string& toolbar, const std::string& commandUrl,
                 const std::string& label) override;
  bool Place(const std::string& toolbar) override;

 private:
  struct Toolbar {
    rtl::OUString resourceUrl;
    std::string name;
  };
  std::vector<Toolbar> List();
  // The first toolbar named exactly `name`, or an empty URL.
  rtl::OUString UrlOf(const std::string& name);

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_TOOLBARS_H_
