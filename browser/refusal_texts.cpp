/*
 * Returns the fixed refusal messages: Dutch when the language is 1, English for any other number.
 */
#include "browser/refusal_texts.h"

namespace browser {

std::string BookNotEmptyText(int language) {
  return language == 1 ? "Dit adresboek is niet leeg en wordt niet verwijderd."
                       : "This addressbook is not empty and is not deleted.";
}

std::string OrganizationHasContactsText(int language) {
  return language == 1
             ? "Deze organisatie heeft contactpersonen en wordt niet verwijderd."
             : "This organization has contacts and is not deleted.";
}

}  // namespace browser
