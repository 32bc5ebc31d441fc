/*
 * Implements the word-processor document over a Writer model: the name is the frame title, the
 * protection type is read from the model's document settings, and Unprotect lifts only the form
 * protection. Each public call wraps its work in HostCall and fetches a fresh settings object, so
 * nothing about protection is cached between calls. Bookmarks and selection are members built on
 * the same model, so they need no separate setup.
 */
#include "hosts/writer/uno/writer_document.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/uno_text.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// A new DocumentSettings instance is created on each call; UNO_QUERY_THROW makes a model without a
// service factory, or a result without properties, throw instead of giving null.
Reference<css::beans::XPropertySet> SettingsOf(const Reference<css::frame::XModel>& model) {
  Reference<css::lang::XMultiServiceFactory> factory(model, UNO_QUERY_THROW);
  return Reference<css::beans::XPropertySet>(
      factory->createInstance("com.sun.star.text.DocumentSettings"), UNO_QUERY_THROW);
}

bool FormProtected(const Reference<css::beans::XPropertySet>& settings) {
  bool on = false;
  // If the value is not a boolean, the extraction fails and `on` stays false.
  settings->getPropertyValue("ProtectForm") >>= on;
  return on;
}

bool RecordingProtected(const Reference<css::beans::XPropertySet>& settings) {
  css::uno::Sequence<sal_Int8> key;
  settings->getPropertyValue("RedlineProtectionKey") >>= key;
  // Only the key's length is checked: any non-empty key counts as protected, whatever its bytes.
  return key.getLength() > 0;
}

}  // namespace

WriterDocument::WriterDocument(Reference<css::frame::XModel> model)
    : model_(model), bookmarks_(model), selection_(model) {}

std::string WriterDocument::Name() {
  return HostCall([&] {
    return ToUtf8(Reference<css::frame::XTitle>(model_, UNO_QUERY_THROW)->getTitle());
  });
}

int WriterDocument::ProtectionType() {
  return HostCall([&] {
    Reference<css::beans::XPropertySet> settings = SettingsOf(model_);
    // Recording is checked before form protection, so a document with both reports
    // kProtectionAllowOnlyRevisions (0), and Unprotect throws for it before reaching the form
    // check.
    if (RecordingProtected(settings)) return kProtectionAllowOnlyRevisions;
    if (FormProtected(settings)) return kProtectionAllowOnlyFormFields;
    return word::kNoProtection;
  });
}

void WriterDocument::Unprotect(const std::string& password) {
  HostCall([&] {
    Reference<css::beans::XPropertySet> settings = SettingsOf(model_);
    if (RecordingProtected(settings)) {
      // Writer keeps only a hash of the password; it is given in Writer's
      // own dialog, never here.
      (void)password;
      throw word::HostError(
          "Recording changes is protected by a password. Switch the protection "
          "off in Writer (Edit > Track Changes > Protect).");
    }
    // Lifting form protection takes no password, so the argument plays no part here.
    if (FormProtected(settings)) {
      settings->setPropertyValue("ProtectForm", css::uno::Any(false));
    }
  });
}

}  // namespace writer
