// The texts of the dispatcher's result codes, exactly as the add-in shows
// them (trailing blanks included).

#include "word/word_command.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace word {

namespace {

// Pairs a result code with its text; the views refer to string literals, so they stay valid for
// the whole program and ErrorText can copy from them at any time.
struct CodeName {
  int code;
  std::string_view name;
};

// Errors of the word processor's macro language: shown as a name in a field
// of 22 characters (codes below 100) or 21 (from 100 up).
constexpr std::array kLanguageErrors{
    CodeName{5, "IllegalFunctionCall"},
    CodeName{6, "Overflow"},
    CodeName{7, "OutOfMemory"},
    CodeName{9, "SubscriptOutOfRange"},
    CodeName{11, "DivisionByZero"},
    CodeName{14, "OutOfStringSpace"},
    CodeName{22, "BadArrayBound"},
    CodeName{23, "CannotWriteDisk"},
    CodeName{24, "BadParam"},
    CodeName{25, "OutOfStack"},
    CodeName{26, "UDlgNoButton"},
    CodeName{27, "NoResume"},
    CodeName{28, "DirExists"},
    CodeName{39, "CaseElseExpected"},
    CodeName{51, "InternalError"},
    CodeName{52, "BadFileNameOrNumber"},
    CodeName{53, "FileNotFound"},
    CodeName{54, "BadFileMode"},
    CodeName{55, "FileAlreadyOpen"},
    CodeName{57, "DeviceIOError"},
    CodeName{62, "InputPastEndOfFile"},
    CodeName{64, "BadFileName"},
    CodeName{67, "TooManyFiles"},
    CodeName{73, "AdvFeatureUnavail"},
    CodeName{74, "RenameAcrossDisks"},
    CodeName{75, "PathFileAccessError"},
    CodeName{76, "PathNotFound"},
    CodeName{100, "SyntaxError"},
    CodeName{101, "CommaMissing"},
    CodeName{102, "CommandFailed"},
    CodeName{103, "DlgRecVarExpected"},
    CodeName{104, "ElseWithoutIf"},
    CodeName{105, "EndIfWithoutIf"},
    CodeName{109, "InputMissing"},
    CodeName{110, "NoResumeNext"},
    CodeName{111, "ExpressionTooComplex"},
    CodeName{112, "IdentifierExpected"},
    CodeName{113, "DuplicateLabel"},
    CodeName{114, "LabelNotFound"},
    CodeName{115, "MissingRightParen"},
    CodeName{116, "ArgCountMismatch"},
    CodeName{117, "MissingNextOrWend"},
    CodeName{118, "NestedSubOrFunc"},
    CodeName{119, "NextWithoutFor"},
    CodeName{120, "ArrayAlreadyDimed"},
    CodeName{122, "TypeMismatch"},
    CodeName{123, "UndefDlgRecField"},
    CodeName{124, "SubprogNotDefined"},
    CodeName{125, "UnexpectedEndOfMacro"},
    CodeName{126, "WendWithoutWhile"},
    CodeName{127, "WrongNumOfDimensions"},
    CodeName{129, "TooManyCtrlStructs"},
    CodeName{130, "MissingEndSelect"},
    CodeName{131, "IllegalRedim"},
    CodeName{132, "DllMadeStringTooLong"},
    CodeName{133, "BadDllCall"},
    CodeName{134, "BadDate"},
    CodeName{135, "NotOnThisPlatform"},
    CodeName{136, "CmdNotOnThisPlatform"},
    CodeName{137, "InvalidPathOpt"},
    CodeName{138, "CantChangeSel"},
    CodeName{139, "UserDlgUp"},
    CodeName{140, "InvalDlgControlId"},
    CodeName{141, "UnavailableOnCtl"},
    CodeName{142, "BadAppName"},
    CodeName{143, "InvalDlgHideDisable"},
    CodeName{144, "InvalDlgFocus"},
    CodeName{145, "InvalMergeField"},
    CodeName{146, "NoMergeField"},
    CodeName{147, "InternalStringError"},
    CodeName{148, "AppMaximized"},
    CodeName{149, "CommandNotFunction"},
    CodeName{150, "DuplDlgControlId"},
    CodeName{151, "DocMaximized"},
    CodeName{152, "NoDocOpen"},
    CodeName{153, "DocMinimized"},
    CodeName{154, "AppMinimized"},
    CodeName{155, "NotInField"},
    CodeName{156, "FieldHasNoData"},
    CodeName{157, "NotDataField"},
    CodeName{158, "ParamTooLow"},
    CodeName{159, "ParamTooHigh"},
    CodeName{160, "WrongNumOfParams"},
    CodeName{161, "CantCallDlg"},
    CodeName{162, "CommandOnlyFunction"},
    CodeName{163, "DlgActiveOnly"},
    CodeName{164, "ArrayNotDimed"},
    CodeName{500, "CannotInitiate"},
    CodeName{501, "BogusDcl"},
    CodeName{502, "NoResponse"},
    CodeName{503, "AppNacked"},
    CodeName{504, "NoSuchWin"},
    CodeName{505, "CantActivate"},
    CodeName{506, "CannotSendKeys"},
    CodeName{508, "AppBusyed"},
    CodeName{509, "ModeError"},
    CodeName{511, "NoMacro"},
    CodeName{512, "OutOfRange"},
    CodeName{513, "StringTooBig"},
    CodeName{514, "DocNotOpen"},
    CodeName{528, "UnableToLoadSpeller"},
    CodeName{529, "CannotOpenDictionary"},
    CodeName{530, "DlgBoxTooComplex"},
    CodeName{532, "UnknownLoc"},
    CodeName{534, "NoWordkey"},
    CodeName{535, "MacroAlreadyRunning"},
    CodeName{536, "BadMacroName"},
    CodeName{537, "CantRun"},
    CodeName{538, "CantEdit"},
    CodeName{539, "CantRename"},
    CodeName{540, "CantDelete"},
    CodeName{541, "CantSetDesc"},
    CodeName{542, "CantEditDesc"},
    CodeName{543, "CantFindLib"},
    CodeName{544, "NoScrollBar"},
    CodeName{545, "StatementDisabled"},
    CodeName{546, "FtnEdnNotContinuous"},
    CodeName{547, "NoNetPerm"},
    CodeName{549, "MenuDoesntExist"},
    CodeName{550, "CantRecord"},
    CodeName{551, "GlsyDocLocked"},
    CodeName{552, "NoTemplate"},
    CodeName{553, "CantCreate"},
    CodeName{554, "NoDrawingRangeSet"},
    CodeName{555, "InvalidDrawingRangeBookmark"},
    CodeName{556, "WrongDrawnObjectType"},
    CodeName{557, "CouldntInsertDO"},
    CodeName{558, "ChapterLock"},
    CodeName{559, "BlockSel"},
    CodeName{560, "RevisionsHidden"},
    CodeName{561, "ProtectedDoc"},
    CodeName{562, "GramStatsMultLang"},
    CodeName{563, "NotMaster"},
    CodeName{564, "GotoInvalid"},
    CodeName{565, "NotAnAddInFile"},
    CodeName{566, "FileInUse"},
    CodeName{567, "ListMaxReached"},
    CodeName{568, "FontNotExist"},
    CodeName{569, "FindSearchType"},
    CodeName{570, "SortArrayDim"},
    CodeName{571, "TooManyAccelKey"},
    CodeName{572, "IllegalFirstAccel"},
    CodeName{573, "IllegalSecondAccel"},
};

// Errors of the command interface itself.
constexpr std::array kInterfaceErrors{
    CodeName{5000, "Unable to access word link"},
    CodeName{5001, "WrdApi Invalid Command Id "},
    CodeName{5002, "WrdApi parameter block has odd number of bytes "},
    CodeName{5003, "WrdApi command is not available "},
    CodeName{5004, "WrdApi too many or too few arguments "},
    CodeName{5005, "WrdApi Error in our own data or handling "},
    CodeName{5006, "WrdApi pb doesn't have acceptable # of bytes"},
    CodeName{5007, "WrdApi non function called as function"},
    CodeName{5008, "WrdApi parameter type passed or expected is wrong"},
    CodeName{5009, "WrdApi string is longer than 255 characters "},
    CodeName{5010, "WrdApi pointer for output is Nil     "},
    CodeName{5011, "WrdApi can't lock global handle"},
    CodeName{5012, "WrdApi can't allocate global handle"},
    CodeName{5013, "WrdApi commmand has no dialog "},
    CodeName{5014, "WrdApi is out of memory"},
    CodeName{5015, "WrdApi too many parameters passed to function"},
    CodeName{5016, "WrdApi Field Id not in Dialog "},
    CodeName{5017, "WrdApi Handle has not been allocated"},
    CodeName{5018, "WrdApi parameter takes an array only"},
    CodeName{5019, "WrdApi too many dimesions for array"},
    CodeName{5020, "WrdApi parameter passed was not a short long or num"},
    CodeName{5021, "WrdApi parameter passed was not a string"},
    CodeName{5022, "WrdApi parameter value was out of acceptable range"},
    CodeName{5023, "WrdApi String Type requested for numeric only field"},
    CodeName{5024, "WrdApi Numeric Type requested for string only field"},
    CodeName{5025, "WrdApi Buffer for return string is too small"},
    CodeName{5026, "WrdApi Array string buffer is too small "},
    CodeName{5027, "WrdApi Dialog command string buffer too small"},
    CodeName{5028, "WrdApi BufferTooSmall bit set on input"},
    CodeName{5029, "WrdApi String Passed can't be parsed "},
    CodeName{5030, "WrdApi Bad pointer in message (CMI) "},
    CodeName{5031, "WrdApi WrdApi command failed "},
    CodeName{5032, "WrdApi Document Reference Number is Invalid"},
    CodeName{5033, "WrdApi Minimum Stack not available "},
    CodeName{5034, "WrdApi0 was passed as string pointer "},
};

// Linear search over a table of any size N, returning the first entry with the code, or nullptr;
// the returned pointer refers to static storage and never dangles.
template <size_t N>
const CodeName* Find(const std::array<CodeName, N>& table, int code) {
  // The tables are unsorted and short, so a plain scan is used and no binary search is needed.
  const auto found = std::find_if(table.begin(), table.end(),
                                  [code](const CodeName& entry) { return entry.code == code; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Maps a result code to its text in a fixed order: 0 first, then the language table, then the
// interface table, and finally a generic text containing the number.
std::string ErrorText(int code) {
  // 0 is the success code and is matched before either table is searched.
  if (code == 0) return "WrdApi No Error";
  // Language codes in the shown table run from 5 to 573 and interface codes from 5000 to 5034, so
  // the order of the two lookups never changes which text a code gets.
  if (const CodeName* entry = Find(kLanguageErrors, code)) {
    // Codes below 100 are padded to 22 characters and codes from 100 up to 21.
    const size_t field = code < 100 ? 22 : 21;
    std::string text(entry->name);
    // A name longer than its field keeps one blank after it.
    text.append(text.size() <= field ? field - text.size() : 1, ' ');
    return text;
  }
  // Interface texts are returned exactly as stored, with no padding, so any blanks already inside
  // them are kept and no others are added.
  if (const CodeName* entry = Find(kInterfaceErrors, code)) return std::string(entry->name);
  // Any other code, negative ones included, gets the number appended by std::to_string; code 42
  // gives "Undefined Error type 42" and -1 gives "Undefined Error type -1".
  return "Undefined Error type " + std::to_string(code);
}

}  // namespace word
