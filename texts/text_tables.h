// The user-interface texts of both programs, by message number.
//
// Each program has its own table: the add-in (`addinVelorin`) and the
// configuration tool (`Kelvaro`) number their texts independently, so a number
// always means the text of the program that shows it. Every entry holds a
// Dutch and an English text; the caller passes the program's language
// (1 Dutch, 2 English), fixed at start from the program's file name.
//
// Texts are UTF-8 and are returned exactly as the windows show them: message
// texts break lines with a single carriage return, the two-line caption of the
// add-in's personal-settings button (1073) with CR LF, and group-box captions
// keep the blanks that hold them clear of the frame line.
//
// A number the table does not hold, or a language other than 1 and 2, gives an
// empty text. Lookups are pure and thread-safe.

#ifndef VELORIN_TEXTS_TEXT_TABLES_H_
#define VELORIN_TEXTS_TEXT_TABLES_H_

#include <string>

enum class Program { Addin, ConfigTool };

// The text `number` of `program` in `language` (1 Dutch, 2 English).
// For the add-in's composed message 2013 the add-in folder is left out;
// callers that show it use AddinTextByNumber with the folder.
std::string TextByNumber(Program program, int number, int language);

// A text of the add-in's table. Message 2013 (shown by the country picker's
// "More.." button) is composed, English in both languages: it names the
// configuration program of the installation's language (Kelvaro_NL in a
// Dutch one, else Kelvaro), `addinFolder`, the folder of the add-in library
// where that program is installed too (a folder separator is appended when
// missing), and `hostName`, the program that hosts the add-in ("the word
// processor" when empty).
std::string AddinTextByNumber(int number, int language,
                              const std::string& addinFolder = "",
                              const std::string& hostName = "");

// A text of the configuration tool's table.
std::string ConfigToolTextByNumber(int number, int language);

#endif  // VELORIN_TEXTS_TEXT_TABLES_H_
