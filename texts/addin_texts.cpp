// The add-in's text table: 1 is the product name (the caption of every
// message box), 1000 to 1126 are captions, labels, list items and prompts,
// 2000 to 2013 are the questions and messages of message boxes, 3000 to 3005
// messages with a file or folder in them (%1, %2).

#include "texts/text_entry.h"
#include "texts/text_tables.h"

namespace {

// Composed at run time because it names the add-in's folder.
constexpr int kMoreCountriesMessage = 2013;

// Rows are number, Dutch text, English text; language 1 reads the second field and 2 the third, so
// TextFromTable(kAddinTexts, 1019, 2) gives "Close". Gaps in the numbering such as 1020 or 2008
// are allowed, and a number without a row yields an empty text. Rows with the same wording, like
// 1007, 1011 and 1015, stay separate because lookups go by number only. Placeholders %1 and %2 are
// returned as written and are never filled in here. The empty Dutch text of 1082 comes back
// exactly like a missing number.
constexpr TextEntry kAddinTexts[] = {
    {1, "Velorin", "Velorin"},
    {1000, "<< Geen adresboeken >>", "<< No addressbooks >>"},
    {1001, "Adresboeken", "Addressbooks"},
    {1002, "Maak adresboek aan", "Create addressbook"},
    {1003, "Wijzig omschrijving", "Edit description"},
    {1004, "Verwijder adresboek", "Delete addressbook"},
    {1005, "Organisaties", "Organizations"},
    {1006, "Voeg organisatie toe", "Add organization"},
    {1007, "Wijzig gegevens", "Edit data"},
    {1008, "Verwijder organisatie", "Delete organization"},
    {1009, "Contactpersonen", "Contacts"},
    {1010, "Voeg contactpersoon toe", "Add contact"},
    {1011, "Wijzig gegevens", "Edit data"},
    {1012, "Verwijder contactpersoon", "Delete contact"},
    {1013, "Privé-personen", "Private Contacts"},
    {1014, "Voeg privé-persoon toe", "Add private contact"},
    {1015, "Wijzig gegevens", "Edit data"},
    {1016, "Verwijder privé-persoon", "Delete private contact"},
    {1017, "Alle", "All"},
    {1018, "Selecteren", "Select"},
    {1019, "Sluiten", "Close"},
    {1021, "Zakelijke gegevens", "Business data"},
    {1022, "Straat", "Street"},
    {1023, "Postcode", "Zipcode"},
    {1024, "Plaats", "Place"},
    {1025, "Achternaam", "Last name"},
    {1027, "Functie", "Occupation"},
    {1028, "Voornaam", "First name"},
    {1029, "Organisatie", "Organization"},
    {1031, "Bezoekadres", "Physical Address"},
    {1032, "Straat/Nummer/Toevoeging", "Street/Number/Addition"},
    {1034, "Postcode/Plaats", "Zipcode/City"},
    {1036, "Land", "Country"},
    {1043, "Postadres", "Mailing Address"},
    {1044, "Factuuradres", "Billing Address"},
    {1045, "Nummer/Toevoeging/Straat", "Number/Addition/Street"},
    {1046, "Plaats/Postcode", "City,State/Zipcode"},
    {1047, "Telefoonnummers", "Telephonenumbers"},
    {1048, "Faxnummers", "Faxnumbers"},
    {1049, "E-mail adres", "Email address"},
    {1050, "Website", "Website"},
    {1051, "Opmerkingen", "Remarks"},
    {1052, "Bewaren", "Save"},
    {1053, "Annuleren", "Cancel"},
    {1054, "Tussenvoegsel", "Middle name"},
    {1055, "Voorletter(s)", "Initial(s)"},
    {1056, "Titel voor de naam", "Pre-title"},
    {1057, "Titel achter de naam", "Post-title"},
    {1062, "Privé-gegevens", "Private data"},
    {1063, "Afdeling", "Department"},
    {1064, "Mobiele nummers", "Mobile numbers"},
    {1065, "Kopiëer gegevens van bezoekadres naar post- en factuuradres",
     "Copy data from physical address to mailing- and billing address"},
    {1066, "Weet u het zeker?", "Are you sure?"},
    {1067, "Omschrijving", "Description"},
    {1068, "Contactpersoon", "Contact"},
    {1069, "Privé-persoon", "Private contact"},
    {1071, "ALock error. Wilt u het nog een keer proberen?",
     "ALock error. Do you want to try again?"},
    {1072, "RLock error. Wilt u het nog een keer proberen?",
     "RLock error. Do you want to try again?"},
    // Two-line button caption.
    {1073, "Persoonlijke\r\ninstellingen", "Personal\r\nsettings"},
    {1074, "Instellingen I", "Settings I"},
    {1075, "Instellingen II", "Settings II"},
    {1076, " Hoofdletters ", " Capitals "},
    {1077, "Bedrijfsnaam", "Organization"},
    {1078, " Lege regel(s) na ", " Empty line(s) after "},
    {1079, " KIX-code ", " KIX-code "},
    {1080, "KIX-code gebruiken", "Use KIX-code"},
    // One label in Dutch, two stacked labels in English.
    {1081, "Afstand tussen adres en KIX-code", "Distance between address and"},
    {1082, "", "KIX-code"},
    {1083, "Persoonlijke instellingen opheffen", "Cancel personal settings"},
    {1084, "Afdeling plaatsen", "Place department"},
    {1085, "Tekst voor afdeling plaatsen", "Place text before department"},
    {1086, "Afkorting plaatsen", "Place abbreviation"},
    {1087, "Geslacht plaatsen", "Place gender"},
    {1088, "Schrijfwijze geslacht ongemoeid laten",
     "Leave spelling gender undisturbed"},
    {1089, "Tekst geslacht altijd lowercase", "Text gender always lowercase"},
    {1090, "Geslacht tonen bij informele schrijfwijze",
     "Place gender when spelling is informal"},
    {1091, "Titel(s) voor en/of achter de naam plaatsen",
     "Place title(s) before and after the name"},
    {1092, "Voornaam i.p.v. voorletters", "Firstname instead of initials"},
    {1093, " Overige ", " Miscellenous "},
    {1094, "Altijd land plaatsen", "Always place country"},
    {1095, "Bezoekadres organisatie", "Physical Address organization"},
    {1096, "Postadres organisatie", "Mailing Address organization"},
    {1097, "Factuuradres organisatie", "Billing Address organization"},
    {1098, "Privé-adres contactpersoon", "Privat address of contact"},
    {1099, "Adres privé-persoon", "Address private contact"},
    {1100, " Adresoptie ", " Address options "},
    {1101, " Contactpersoon ", " Contact "},
    {1102, "Plaatsen", "Place"},
    {1103, "Niet plaatsen", "Do not place"},
    {1104, " Schrijfwijze ", " Spelling "},
    {1105, "Formeel", "Formal"},
    {1106, "Informeel", "Informal"},
    {1107, "Als standaard instellen", "Set as standard"},
    {1108, "Contact- of privé-persoon", "Contact or privat contact"},
    {1110, "Voor meer informatie ga naar",
     "See our website for more information"},
    {1112, "Sorteren op organisatie", "Order by organization"},
    {1113, "Sorteren op straat", "Order by street"},
    {1114, "Sorteren op postcode", "Order by zipcode"},
    {1115, "Sorteren op plaats", "Order by place"},
    {1116, "<< Zoek tekst >>", "<< Search text >>"},
    {1117, "Sorteren op achternaam", "Order by lastname"},
    {1118, "Sorteren op tussenvoegsel", "Order by middle name"},
    {1119, "Sorteren op voorletter(s)", "Order by initial(s)"},
    {1120, "Sorteren op voornaam", "Order by first name"},
    {1121, "Sorteren op functie", "Order by occupation"},
    {1122, "Aanspreektitel", "Greeting (M/F/Unknown)"},
    {1123, "Persoonlijke instellingen", "Personal settings"},
    {1124, "Landcode", "Country code"},
    {1125, "Landnaam", "Country name"},
    {1126, "Meer..", "More.."},
    {2000, "Wilt u de wijzigingen opslaan?", "Do you want to save the changes?"},
    {2001, "Bedrijfsnaam is een verplicht veld.", "Company name is mandatory."},
    {2002, "Achternaam is een verplicht veld.", "Lastname is mandatory."},
    {2003, "Wilt u dit record verwijderen?", "Do you want to delete this record?"},
    {2004, "Dit record is in gebruik door een andere gebruiker.",
     "This record is in use by another user."},
    {2005, "Wilt u deze contactpersoon als standaard contactpersoon instellen?",
     "Do you want to make this contact the standard contact?"},
    {2006,
     "Wilt u deze contactpersoon niet meer als standaard contactpersoon "
     "instellen?",
     "Do you want to make this contact not the standard contact anymore?"},
    {2007, "Kan bestaande standaard contactpersoon niet de-selecteren.",
     "Cannot deselect current contact."},
    {2011, "Omschrijving is een verplicht veld.", "Description is mandatory."},
    // Placeholder row so the table lists every number; the text is composed.
    {kMoreCountriesMessage, "", ""},
    // A damaged table or index (%1, %2: files), a database folder that
    // cannot be written (%1), a user guide without a web browser (%1).
    {3000,
     "Het tabelbestand %1 is beschadigd: het is korter dan de kop aangeeft, of de kop is "
     "onleesbaar.",
     "The table file %1 is damaged: it is shorter than its header says, or its header cannot "
     "be read."},
    {3001, "Het indexbestand %1 van de tabel %2 is beschadigd: het past niet bij de tabel.",
     "The index file %1 of the table %2 is damaged: it does not match the table."},
    {3002,
     "Laat de beheerder de tabel controleren met:\r    velorin-db check %1\r"
     "en de index opnieuw opbouwen uit de tabel met:\r    velorin-db reindex %1\r"
     "Is de tabel zelf beschadigd, zet dan eerst een reservekopie terug.",
     "Ask the administrator to check the table with:\r    velorin-db check %1\r"
     "and to rebuild the index from the table with:\r    velorin-db reindex %1\r"
     "When the table itself is damaged, restore a backup copy first."},
    {3003, "Melding van de database:", "The database reported:"},
    {3004,
     "De databasemap %1 is alleen-lezen: adresboeken, organisaties en personen kunnen niet "
     "worden toegevoegd, gewijzigd of verwijderd.",
     "The database folder %1 is read-only: address books, organizations and persons cannot be "
     "added, changed or deleted."},
    {3005,
     "Er is geen webbrowser om de gebruikershandleiding te openen. De handleiding staat in:\r%1",
     "There is no web browser to open the user guide. The guide is the file:\r%1"},
    // Import and export of addresses (vCard, CSV).
    {3100, "Importeren...", "Import..."},
    {3101, "Exporteren...", "Export..."},
    {3102, "Adressen importeren", "Import addresses"},
    {3103, "Adressen exporteren", "Export addresses"},
    {3104, "vCard-bestanden (*.vcf)", "vCard files (*.vcf)"},
    {3105, "CSV-bestanden (*.csv *.txt)", "CSV files (*.csv *.txt)"},
    {3106, "Bezig met importeren...", "Importing..."},
    {3107, "Bezig met exporteren...", "Exporting..."},
    {3108, "Annuleren", "Cancel"},
    {3109, "Importverslag", "Import report"},
    {3110, "Gelezen records", "Records read"},
    {3111, "Organisaties toegevoegd", "Organizations added"},
    {3112, "Contactpersonen toegevoegd", "Contact persons added"},
    {3113, "Priv\u00e9personen toegevoegd", "Private persons added"},
    {3114, "Dubbele records overgeslagen", "Duplicates skipped"},
    {3115, "Records geweigerd", "Records rejected"},
    {3116, "Plaats", "Place"},
    {3117, "Soort", "Kind"},
    {3118, "Reden", "Reason"},
    {3119, "geweigerd", "rejected"},
    {3120, "dubbel, overgeslagen", "duplicate, skipped"},
    {3121, "opmerking", "note"},
    {3122, "Afgebroken v\u00f3\u00f3r ", "Cancelled before "},
    {3123, "Sluiten", "Close"},
    {3124, "Kolommen koppelen", "Map columns"},
    {3125, "Kolom", "Column"},
    {3126, "Veld", "Field"},
    {3127, "(niet importeren)", "(do not import)"},
    {3128, "Koppeling opslaan", "Save mapping"},
    {3129, "Koppelingsbestanden (*.mapping)", "Mapping files (*.mapping)"},
    {3130, "Het bestand kan niet worden gelezen: ", "The file cannot be read: "},
    {3131, "Het bestand kan niet worden geschreven: ", "The file cannot be written: "},
    {3132, "Aantal ge\u00ebxporteerde records: ", "Records exported: "},
    {3133,
     "Deze kolommen zijn onbekend. Kies voor elke kolom het veld waarin hij wordt opgeslagen.",
     "These columns are not known. Choose for each column the field it is stored in."},
    {3134, "Landen zonder indeling in system02.ini (voeg ze toe in Kelvaro): ",
     "Countries without a layout in system02.ini (add them in Kelvaro): "},
    {3135, "Het bestand bevat geen adressen.", "The file holds no addresses."},
    {3136, "Proefimport: er is niets opgeslagen.", "Dry run: nothing was stored."},
    // Envelopes and label sheets.
    {3240, "Envelop...", "Envelope..."},
    {3241, "Etiketten...", "Labels..."},
    {3242, "Envelop afdrukken", "Print an envelope"},
    {3243, "Etiketten afdrukken", "Print labels"},
    {3244, "Envelop", "Envelope"},
    {3245, "Etiketvel", "Label sheet"},
    {3246, "Afdrukken...", "Print..."},
    {3247, "Opslaan als PDF...", "Save as PDF..."},
    {3248, "PDF-bestanden (*.pdf)", "PDF files (*.pdf)"},
    {3249, " Adressen ", " Addresses "},
    {3250, "Alle adressen van de lijst (%1)", "Every address of the list (%1)"},
    {3251, "Alleen het huidige adres", "The current address only"},
    {3252, "Eerste etiket: rij", "First label: row"},
    {3253, "kolom", "column"},
    {3254, "Aantal per adres", "Copies of each address"},
    {3255, "Pagina %1 van %2", "Page %1 of %2"},
    {3256, "Vorige", "Previous"},
    {3257, "Volgende", "Next"},
    {3258, "Bezig met afdrukken...", "Printing..."},
    {3259, "Bezig met adressen lezen...", "Reading addresses..."},
    {3260, "Annuleren", "Cancel"},
    {3261, "Verkleind om te passen:", "Shrunk to fit:"},
    {3262, "Past niet, ook niet verkleind:", "Does not fit, not even shrunk:"},
    {3263, "Afdrukken afgebroken.", "Printing cancelled."},
    {3264, "Er is geen adres om af te drukken.", "There is no address to print."},
    {3265, "%1 pagina('s) opgeslagen in %2.", "%1 page(s) saved in %2."},
    {3266, "Sluiten", "Close"},
    {3267, "Afzender", "Sender"},
    {3268, "Etiket %1", "Label %1"},
    {3269, "Afdrukvoorbeeld", "Preview"},
    // The data boundary.
    {3300,
     "Het systeem kan geen identificatie voor het nieuwe record maken. Er is niets opgeslagen.",
     "The system cannot make an identifier for the new record. Nothing was stored."},
};

// The lookup runs std::lower_bound, which needs sorted numbers. A row out of place or a repeated
// number would make some lookups miss without any warning. Putting a row for 1020 after 1021
// therefore stops the build instead. The check also covers the placeholder row for
// kMoreCountriesMessage, which must stay between 2011 and 3000.
static_assert(IsStrictlyAscending(kAddinTexts),
              "add-in texts must be sorted by number without duplicates");

// Points the user to the configuration tool; English in both languages.
std::string MoreCountriesMessage(int language, const std::string& addinFolder,
                                 const std::string& hostName) {
  // The folder is copied because the caller passes a const reference and only the copy gets the
  // separator.
  std::string folder = addinFolder;
  // A '/' is added only to a non-empty folder that does not already end in '/' or '\\'. For
  // example, "C:\\addin" becomes "C:\\addin/" and "C:\\addin\\" is left alone. An empty folder
  // stays empty, so the sentence then ends in "found at : " followed by nothing.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
    folder += '/';
  }
  // Only language 1 picks the name with the _NL suffix, and every other value gets the plain name.
  // AddinTextByNumber calls this only for 1 or 2, so in practice that means 2.
  const char* program = language == 1 ? "Kelvaro_NL" : "Kelvaro";
  // An empty host name is replaced by the generic phrase so the last sentence still reads as a
  // sentence.
  const std::string host = hostName.empty() ? "the word processor" : hostName;
  // Each "\r\r" puts an empty line between the three sentences, following the single-CR line
  // breaks of the message texts. With language 2, folder "D:/addin" and an empty host, the text
  // ends "found at : D:/addin/" then a blank line, then "Restart the word processor for the new
  // settings to take effect."
  return std::string("Start '") + program +
         "' to add, edit or delete a country.\r\r"
         "This tool can be found at : " +
         folder + "\r\rRestart " + host +
         " for the new settings to take effect.";
}

}  // namespace

// The span points at the static array itself, so it stays valid for the whole run and no rows are
// copied. Callers get the rows in the same sorted order the lookup relies on.
std::span<const TextEntry> AddinTextTable() { return kAddinTexts; }

// The folder and host have effect only for the composed message. Callers that go through
// TextByNumber get the defaults, so message 2013 then shows an empty folder and the generic host
// phrase.
std::string AddinTextByNumber(int number, int language,
                              const std::string& addinFolder,
                              const std::string& hostName) {
  // Only for languages 1 and 2 is the message composed. With any other language, 2013 falls
  // through to the table lookup, which returns an empty text as it does for every number in that
  // case. This keeps the rule that an unknown language gives an empty text, and the placeholder
  // row's empty texts are never returned to a caller.
  if (number == kMoreCountriesMessage && (language == 1 || language == 2)) {
    return MoreCountriesMessage(language, addinFolder, hostName);
  }
  // Every other number, including 3000 to 3005 with their unfilled %1 and %2, comes straight from
  // the table. So does a number with no row at all, which gives an empty text.
  return TextFromTable(kAddinTexts, number, language);
}
