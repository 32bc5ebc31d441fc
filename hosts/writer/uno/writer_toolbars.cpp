/*
 * Manages the text module's toolbars through two configurations: the module's user-interface
 * configuration manager holds each toolbar's settings and buttons, and the window-state
 * configuration holds display names and docking. List merges the two into (URL, name) pairs,
 * re-reading both on every call; Names and UrlOf are built on it. Create stores an empty toolbar
 * under a unique custom URL, and AddButton appends a text button and stores again. Place writes a
 * docked, visible window state and shows the toolbar in each open text-document window. AddButton
 * and Place find a toolbar only by its listed name and return false when none has it.
 */
#include "hosts/writer/uno/writer_toolbars.h"

#include <algorithm>
#include <cctype>

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XIndexContainer.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/ui/DockingArea.hpp>
#include <com/sun/star/ui/ItemStyle.hpp>
#include <com/sun/star/ui/ItemType.hpp>
#include <com/sun/star/ui/UIElementType.hpp>
#include <com/sun/star/ui/XUIConfigurationManager.hpp>
#include <com/sun/star/ui/XUIConfigurationPersistence.hpp>
#include <com/sun/star/ui/theModuleUIConfigurationManagerSupplier.hpp>
#include <com/sun/star/ui/theWindowStateConfiguration.hpp>

#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_application.h"

namespace writer {
namespace {

using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

constexpr const char* kModule = "com.sun.star.text.TextDocument";
constexpr const char* kToolbarPrefix = "private:resource/toolbar/";

// Each call fetches the manager for the text module again; changes made through it persist only
// once Store is called.
Reference<css::ui::XUIConfigurationManager> ModuleConfiguration(
    const Reference<css::uno::XComponentContext>& context) {
  return css::ui::theModuleUIConfigurationManagerSupplier::get(context)
      ->getUIConfigurationManager(rtl::OUString::createFromAscii(kModule));
}

// getByName throws if the text module has no window-state entry, and UNO_QUERY_THROW throws if
// that entry is not a name container.
Reference<css::container::XNameContainer> WindowStates(
    const Reference<css::uno::XComponentContext>& context) {
  Reference<css::container::XNameAccess> modules =
      css::ui::theWindowStateConfiguration::get(context);
  return Reference<css::container::XNameContainer>(modules->getByName(rtl::OUString::createFromAscii(kModule)),
                                                   UNO_QUERY_THROW);
}

// When several properties share the name, the last one holding a string wins; a missing name, or a
// non-string value, leaves the result empty.
rtl::OUString PropertyText(const Sequence<PropertyValue>& properties, const char* name) {
  rtl::OUString value;
  for (const PropertyValue& property : properties) {
    if (property.Name.equalsAscii(name)) property.Value >>= value;
  }
  return value;
}

PropertyValue Property(const char* name, const Any& value) {
  PropertyValue property;
  property.Name = rtl::OUString::createFromAscii(name);
  property.Value = value;
  return property;
}

// Create and AddButton call this after each change so the profile keeps it.
void Store(const Reference<css::ui::XUIConfigurationManager>& configuration) {
  Reference<css::ui::XUIConfigurationPersistence>(configuration, UNO_QUERY_THROW)->store();
}

// "Velorin" -> private:resource/toolbar/custom_velorin
rtl::OUString CustomUrlFor(const std::string& name) {
  std::string url = std::string(kToolbarPrefix) + "custom_";
  // Example: "My Bar 2" becomes private:resource/toolbar/custom_my_bar_2; letters are lowercased,
  // digits kept and any other byte becomes '_'.
  for (unsigned char c : name) {
    url += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  }
  return ToOUString(url);
}

}  // namespace

WriterToolbars::WriterToolbars(Reference<css::uno::XComponentContext> context,
                               Reference<css::frame::XDesktop2> desktop)
    : context_(std::move(context)), desktop_(std::move(desktop)) {}

std::vector<WriterToolbars::Toolbar> WriterToolbars::List() {
  Reference<css::ui::XUIConfigurationManager> configuration = ModuleConfiguration(context_);
  Reference<css::container::XNameContainer> states = WindowStates(context_);
  std::vector<Toolbar> toolbars;
  for (const Sequence<PropertyValue>& info :
       configuration->getUIElementsInfo(css::ui::UIElementType::TOOLBAR)) {
    Toolbar toolbar;
    toolbar.resourceUrl = PropertyText(info, "ResourceURL");
    rtl::OUString name = PropertyText(info, "UIName");
    // Writer's own toolbars have their names in the window states only.
    if (name.isEmpty() && states->hasByName(toolbar.resourceUrl)) {
      Sequence<PropertyValue> state;
      states->getByName(toolbar.resourceUrl) >>= state;
      name = PropertyText(state, "UIName");
    }
    toolbar.name = ToUtf8(name);
    toolbars.push_back(std::move(toolbar));
  }
  // Sorting by URL makes UrlOf pick, among toolbars sharing a name, the one whose URL sorts first.
  std::sort(toolbars.begin(), toolbars.end(), [](const Toolbar& a, const Toolbar& b) {
    return a.resourceUrl < b.resourceUrl;
  });
  return toolbars;
}

std::vector<std::string> WriterToolbars::Names() {
  std::vector<std::string> names;
  // Names come in URL order and may include duplicates and empty strings.
  for (Toolbar& toolbar : List()) names.push_back(std::move(toolbar.name));
  return names;
}

rtl::OUString WriterToolbars::UrlOf(const std::string& name) {
  for (const Toolbar& toolbar : List()) {
    if (toolbar.name == name) return toolbar.resourceUrl;
  }
  return rtl::OUString();
}

void WriterToolbars::Create(const std::string& name) {
  Reference<css::ui::XUIConfigurationManager> configuration = ModuleConfiguration(context_);
  // A name that differs only in case, or one whose toolbar was removed in
  // this session (Writer refuses that address until it restarts), needs an
  // address of its own.
  rtl::OUString base = CustomUrlFor(name);
  rtl::OUString url = base;
  // Example: if custom_x is taken, custom_x_2 is tried, then custom_x_3, until the manager has no
  // settings under the URL.
  for (int suffix = 2; configuration->hasSettings(url); ++suffix) {
    url = base + "_" + rtl::OUString::number(suffix);
  }
  Reference<css::container::XIndexContainer> settings = configuration->createSettings();
  // The UIName set here is what List reads back, so later AddButton and Place calls can find the
  // toolbar by `name`.
  Reference<css::beans::XPropertySet>(settings, UNO_QUERY_THROW)
      ->setPropertyValue("UIName", Any(ToOUString(name)));
  configuration->insertSettings(url, Reference<css::container::XIndexAccess>(settings.get()));
  Store(configuration);
}

bool WriterToolbars::AddButton(const std::string& toolbar, const std::string& commandUrl,
                               const std::string& label) {
  rtl::OUString url = UrlOf(toolbar);
  if (url.isEmpty()) return false;
  Reference<css::ui::XUIConfigurationManager> configuration = ModuleConfiguration(context_);
  // Passing true asks for a writeable copy; changes to it reach the configuration only through
  // replaceSettings.
  Reference<css::container::XIndexContainer> settings(configuration->getSettings(url, true),
                                                      UNO_QUERY_THROW);
  Sequence<PropertyValue> button(5);
  button[0] = Property("CommandURL", Any(ToOUString(commandUrl)));
  button[1] = Property("Label", Any(ToOUString(label)));
  button[2] = Property("Type", Any(css::ui::ItemType::DEFAULT));
  button[3] = Property("Style", Any(css::ui::ItemStyle::TEXT));
  button[4] = Property("IsVisible", Any(true));
  // Inserting at the current count appends the button after any existing ones.
  settings->insertByIndex(settings->getCount(), Any(button));
  configuration->replaceSettings(url, Reference<css::container::XIndexAccess>(settings.get()));
  Store(configuration);
  return true;
}

bool WriterToolbars::Place(const std::string& toolbar) {
  rtl::OUString url = UrlOf(toolbar);
  if (url.isEmpty()) return false;
  // Remembered for every Writer window, now and at later starts ...
  Reference<css::container::XNameContainer> states = WindowStates(context_);
  Sequence<PropertyValue> state(4);
  state[0] = Property("Docked", Any(true));
  state[1] = Property("DockingArea", Any(css::ui::DockingArea_DOCKINGAREA_TOP));
  state[2] = Property("Visible", Any(true));
  state[3] = Property("UIName", Any(ToOUString(toolbar)));
  // insertByName on a name already present would throw, so an existing state is replaced instead.
  if (states->hasByName(url)) {
    states->replaceByName(url, Any(state));
  } else {
    states->insertByName(url, Any(state));
  }
  // ... and applied to the windows open now.
  for (const Reference<css::frame::XModel>& model : TextDocuments(desktop_)) {
    Reference<css::frame::XController> controller = model->getCurrentController();
    // Documents without a controller have no window to show the toolbar in.
    if (!controller.is()) continue;
    Reference<css::beans::XPropertySet> frame(controller->getFrame(), UNO_QUERY);
    Reference<css::frame::XLayoutManager> layout;
    if (frame.is()) frame->getPropertyValue("LayoutManager") >>= layout;
    // A frame without a layout manager is skipped; the stored window state still applies to it
    // later.
    if (!layout.is()) continue;
    layout->showElement(url);
    // Docking at point (0, 0) places the toolbar at the start of the top docking area.
    layout->dockWindow(url, css::ui::DockingArea_DOCKINGAREA_TOP, css::awt::Point(0, 0));
  }
  return true;
}

}  // namespace writer
