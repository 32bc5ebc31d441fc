#include "tools/velorin_db/address_records.h"

#include <optional>

#include "base/ascii.h"
#include "engine/component/tz_dbf.h"
#include "output/text_rules.h"

namespace velorin_db {
namespace {

std::string Key(const std::string& text) {
  return ascii::ToUpper(output::TrimTrailingBlanks(text));
}

}  // namespace

bool GoToRecordWithId(TTzDbf& table, const std::string& idField,
                      const std::string& id) {
  const std::string wanted = Key(id);
  if (wanted.empty()) return false;
  // The tables have no tag on their own identifier: look at every record.
  table.SetOrderToTag("");
  for (table.First(); !table.Eof(); table.Next()) {
    if (Key(table.GetFieldStr(idField)) == wanted) return true;
  }
  return false;
}

bool GoToDefaultContact(TTzDbf& contacts, const std::string& organizationId) {
  const std::string owner = Key(organizationId);
  if (owner.empty()) return false;
  contacts.SetOrderToTag("INDEX01");
  // Every key of the tag starts with the organization's identifier, so its
  // contacts follow one another from the first match on.
  if (!contacts.Find(organizationId)) return false;
  std::optional<TBookmark> first;
  for (; !contacts.Eof(); contacts.Next()) {
    if (Key(contacts.GetFieldStr("c_o_id")) != owner) break;
    if (contacts.GetFieldBool("c_standard")) return true;
    if (!first) first = contacts.GetBookmark();
  }
  if (!first) return false;
  contacts.GotoBookmark(*first);
  return true;
}

}  // namespace velorin_db
