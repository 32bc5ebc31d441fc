// The configuration tool's text table: captions, labels, list items and its
// three messages (1075 to 1077).

#include "texts/text_entry.h"
#include "texts/text_tables.h"

namespace {

// These numbers are independent of the add-in's. For example, 1000 here is "Organization" while
// the add-in's 1000 is "<< No addressbooks >>", so a text must be asked for in the program's own
// table. The rows must stay in ascending order for the binary search. The list items 1054 to 1055
// and 1056 to 1059 are in value order, so numbers inside those runs must keep that order. Messages
// 1637 to 1641 use only %2 and %3, so a caller has to fill placeholders by their number and not by
// their position in the text.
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
    // The sender line and the page of label sheets and envelopes.
    {1600, "Enveloppen en etiketten", "Envelopes and labels"},
    {1601, " Afzender ", " Sender "},
    {1602, "Afzenderregel boven het adres op enveloppen",
     "Sender line above the address on envelopes"},
    {1603, "Naam", "Name"},
    {1604, "Soort", "Kind"},
    {1605, "Formaat (mm)", "Size (mm)"},
    {1606, "Herkomst", "Source"},
    {1607, "ingebouwd", "built-in"},
    {1608, "bestand", "file"},
    {1609, "Etiketvel", "Label sheet"},
    {1610, "Envelop", "Envelope"},
    {1611, "Nieuw vel", "New sheet"},
    {1612, "Nieuwe envelop", "New envelope"},
    {1613, "Wijzigen", "Edit"},
    {1614, "Verwijderen", "Delete"},
    {1615, "Bekijken", "View"},
    {1616, "bestand, geweigerd", "file, refused"},
    {1617, "OK", "OK"},
    {1618, "Annuleren", "Cancel"},
    {1619, "Er bestaat al een formaat met deze naam.",
     "A format with this name exists already."},
    {1620,
     "De formaten staan in %1. Een formaat met de naam van een ingebouwd "
     "formaat vervangt dat.",
     "The formats are kept in %1. A format with the name of a built-in one "
     "replaces it."},
    {1621, "Ingebouwde formaten kunnen niet worden gewijzigd.",
     "Built-in formats cannot be changed."},
    // Why a format is refused; %1 names a field, %2 and %3 are sizes in mm.
    {1630,
     "Een naam is verplicht; hij mag niet met een spatie beginnen of eindigen "
     "en geen \"]\" bevatten.",
     "A name is required; it must not start or end with a blank or hold "
     "\"]\"."},
    {1631, "%1 ontbreekt.", "%1 is missing."},
    {1632, "%1 is geen geldig getal.", "%1 is not a valid number."},
    {1633, "%1 moet groter zijn dan 0.", "%1 must be more than 0."},
    {1634, "%1 mag niet negatief zijn.", "%1 must not be negative."},
    {1635, "%1 mag ten hoogste %2 zijn.", "%1 must be at most %2."},
    {1636, "De etiketten overlappen: %1 (%2 mm) is kleiner dan het etiket (%3 mm).",
     "The labels overlap: %1 (%2 mm) is less than the label (%3 mm)."},
    {1637, "De kolommen eindigen op %2 mm, voorbij de paginabreedte van %3 mm.",
     "The columns end at %2 mm, beyond the page width of %3 mm."},
    {1638, "De rijen eindigen op %2 mm, voorbij de paginahoogte van %3 mm.",
     "The rows end at %2 mm, beyond the page height of %3 mm."},
    {1639,
     "Het adresvak eindigt op %2 mm, voorbij de breedte van de envelop (%3 mm).",
     "The address area ends at %2 mm, beyond the envelope's width of %3 mm."},
    {1640,
     "Het adresvak eindigt op %2 mm, voorbij de hoogte van de envelop (%3 mm).",
     "The address area ends at %2 mm, beyond the envelope's height of %3 mm."},
    {1641,
     "Het adresvak begint %2 mm van de linkerrand; dat moet minstens %3 mm zijn.",
     "The address area starts %2 mm from the left edge; it must be at least "
     "%3 mm."},
    // The fields of a format.
    {1650, "Paginabreedte", "Page width"},
    {1651, "Paginahoogte", "Page height"},
    {1652, "Bovenmarge", "Top margin"},
    {1653, "Linkermarge", "Left margin"},
    {1654, "Etiketbreedte", "Label width"},
    {1655, "Etikethoogte", "Label height"},
    {1656, "Steek naar rechts", "Pitch across"},
    {1657, "Steek naar onder", "Pitch down"},
    {1658, "Kolommen", "Columns"},
    {1659, "Rijen", "Rows"},
    {1660, "Breedte", "Width"},
    {1661, "Hoogte", "Height"},
    {1662, "Adresvak links", "Address area left"},
    {1663, "Adresvak boven", "Address area top"},
    {1664, "Adresvak breedte", "Address area width"},
    {1665, "Adresvak hoogte", "Address area height"},
    {1666, "Venster", "Window"},
};

// This is the same compile-time check as the add-in table. Rows out of order or duplicated would
// make std::lower_bound miss texts, so such a table does not build.
static_assert(IsStrictlyAscending(kConfigToolTexts),
              "configuration tool texts must be sorted by number without "
              "duplicates");

}  // namespace

// The span refers to the static array, so it is valid for the whole run, and it lists the rows in
// their checked ascending order.
std::span<const TextEntry> ConfigToolTextTable() { return kConfigToolTexts; }

// The configuration tool has no composed messages, so every number is a plain lookup. For example,
// (1076, 1) gives "Land bestaat al." and (1076, 2) gives "Country already exists.".
std::string ConfigToolTextByNumber(int number, int language) {
  // Languages other than 1 and 2 give an empty text, and so do numbers absent from the table such
  // as 1002 or 1499.
  return TextFromTable(kConfigToolTexts, number, language);
}
