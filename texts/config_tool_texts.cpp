// The configuration tool's text table: captions, labels, list items and its
// three messages (1075 to 1077).

#include "texts/text_entry.h"
#include "texts/text_tables.h"

namespace {

constexpr TextEntry kConfigToolTexts[] = {
    // Not shown by any window of the tool; kept for its own numbering.
    {1000, "Organisatie", "Organization"},
    {1001, "Contactpersoon", "Contact"},
    {1003, "Instellingen I", "Settings I"},
    {1004, "Instellingen II", "Settings II"},
    {1005, "Landen", "Countries"},
    {1012, "Land", "Country"},
    {1020, "Man", "Male"},
    {1021, "Vrouw", "Female"},
    {1022, "Niet bekend", "Unknown"},
    {1023, "Afdeling", "Department"},
    {1025, "Pad", "Path"},
    {1026, "Selecteer een pad", "Select a path"},
    {1027, " Standaard ", " Standard "},
    {1028, "Schrijfwijze contactpersoon", "Spelling contact"},
    {1029, "Formeel", "Formal"},
    {1030, "Informeel", "Informal"},
    {1031, " Hoofdletters ", " Capitals "},
    {1032, "Bedrijfsnaam", "Organization"},
    {1033, "Straat", "Street"},
    {1034, "Postcode", "Zipcode"},
    {1035, "Plaats", "Place"},
    {1036, " Lege regel(s) na ", " Empty line(s) after "},
    {1037, " Meer instellingen ", " More settings "},
    {1038, "Afdeling plaatsen", "Place department"},
    {1039, "Tekst voor afdeling plaatsen", "Place text before department"},
    {1040, "Afkorting plaatsen", "Place abbreviation"},
    {1041, "Geslacht plaatsen", "Place gender"},
    {1042, "Tekst geslacht altijd lowercase", "Text gender always lowercase"},
    {1043, "Geslacht tonen bij informele schrijfwijze",
     "Place gender when spelling is informal"},
    {1044, "Titel(s) voor en/of achter de naam plaatsen",
     "Place title(s) before and after the name"},
    {1045, "Voornaam i.p.v. voorletters", "Firstname instead of initials"},
    {1046, "Altijd land plaatsen", "Always place country"},
    {1047, "Landcode", "Country code"},
    {1048, "Landnaam", "Country name"},
    {1049, "Nieuw", "New"},
    {1050, "Wijzigen", "Edit"},
    {1051, "Verwijderen", "Delete"},
    {1052, " Positie ", " Position "},
    {1053, "Huisnummer", "Housenumber"},
    // Items of the house-number position list, in value order.
    {1054, "Achter de straat", "Behind the street"},
    {1055, "Voor de straat", "Before the street"},
    // Items of the postcode position list, in value order.
    {1056, "Voor de plaats", "Before the place"},
    {1057, "Achter de plaats", "Behind the place"},
    {1058, "Onder de plaats", "Beneath the place"},
    {1059, "Onder het land", "Beneath the country"},
    // The Dutch caption has no trailing blank.
    {1060, " Aantal spaties na", " Number of spaces after "},
    {1061, "Toevoeging", "Addition"},
    {1062, " Overige ", " Miscellenous "},
    {1063, "Afkorting", "Abbreviation"},
    {1073, "Bewaren", "Save"},
    {1074, "Sluiten", "Close"},
    {1075, "Verplicht veld", "Mandatory field"},
    {1076, "Land bestaat al.", "Country already exists."},
    {1077, "Weet u het zeker?", "Are you sure?"},
    {1079, "Schrijfwijze geslacht ongemoeid laten",
     "Leave spelling gender undisturbed"},
    {1080, " Persoonlijke instellingen ", " Personal settings "},
    {1081, "Persoonlijke instellingen beschikbaar maken",
     "Make personal settings available"},
    {1082, "Persoonlijke instellingen opslaan", "Save personal settings"},
    {1083, " KIX-code ", " KIX-code "},
    {1084, "KIX-code gebruiken", "Use KIX-code"},
    // One label in Dutch, two stacked labels in English.
    {1085, "Afstand tussen adres en KIX-code", "Distance between address and"},
    {1086, "", "KIX-code"},
    {1087, " Contact- of privé-persoon ", " Contact or privat contact "},
    {1088, " Aanspreektitels ", " Greetings "},
    {1089, "Wijzig aanspreektitels", "Edit greetings"},
    // The built-in list of the world's countries on the Countries page.
    {1500, "Alle landen toevoegen", "Add all countries"},
    {1501, "Indeling", "Layout"},
    {1502, "geen postcode", "no zipcode"},
    {1503, "Naam in het Engels", "Name in Dutch"},
    {1504,
     "Alle landen van de ingebouwde lijst toevoegen die nog ontbreken? "
     "Bestaande landen blijven zoals ze zijn.",
     "Add every country of the built-in list that is still missing? "
     "Countries that exist stay as they are."},
    {1505, "%1 landen toegevoegd.", "%1 countries added."},
    {1506, "Alle landen van de lijst zijn er al.",
     "Every country of the list is there already."},
};

static_assert(IsStrictlyAscending(kConfigToolTexts),
              "configuration tool texts must be sorted by number without "
              "duplicates");

}  // namespace

std::span<const TextEntry> ConfigToolTextTable() { return kConfigToolTexts; }

std::string ConfigToolTextByNumber(int number, int language) {
  return TextFromTable(kConfigToolTexts, number, language);
}
