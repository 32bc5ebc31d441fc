// The engine's error numbers.
//
// Every number the engine raises, tests or has a text for (error_texts.cpp)
// is named here. The values are part of the engine's messages ("Error # 222
// (Corrupted index file)") and of its rebuild rules, so they never change.
// Numbers below 210 are the system's (platform/win_error.h maps errno to
// them); the engine passes on any system number it is given, named here or
// not, which is why EngineError keeps the number as an int.

#ifndef VELORIN_ENGINE_ERRORS_ERROR_NUMBER_H_
#define VELORIN_ENGINE_ERRORS_ERROR_NUMBER_H_

namespace engine {

enum class ErrorNumber : int {
  // The system's file errors.
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  NotEnoughMemory = 8,
  InvalidBlock = 9,
  BadEnvironment = 10,
  BadFormat = 11,
  InvalidAccess = 12,
  InvalidData = 13,
  UnknownUnit = 14,
  InvalidDrive = 15,
  CurrentDirectory = 16,
  NotSameDevice = 17,
  NoMoreFiles = 18,  // its text reads as 4's
  WriteProtect = 19,
  BadUnit = 20,
  NotReady = 21,
  BadCommand = 22,
  Crc = 23,
  BadLength = 24,
  Seek = 25,
  NotDosDisk = 26,
  SectorNotFound = 27,
  OutOfPaper = 28,
  WriteFault = 29,
  ReadFault = 30,
  GeneralFailure = 31,
  SharingViolation = 32,
  LockViolation = 33,
  WrongDisk = 34,
  FcbUnavailable = 35,
  SharingBufferExceeded = 36,
  NotSupported = 50,
  RemoteNotListening = 51,
  DuplicateName = 52,
  BadNetworkPath = 53,
  NetworkBusy = 54,
  DeviceNotExist = 55,
  TooManyCommands = 56,
  AdapterHardware = 57,
  BadNetworkResponse = 58,
  UnexpectedNetwork = 59,
  BadRemoteAdapter = 60,
  // Input and output.
  DiskRead = 100,
  DiskWrite = 101,
  FileNotAssigned = 102,
  FileNotOpen = 103,
  FileNotOpenForInput = 104,
  FileNotOpenForOutput = 105,
  InvalidNumericFormat = 106,
  // Critical device errors.
  CriticalWriteProtect = 150,
  CriticalUnknownUnit = 151,
  CriticalNotReady = 152,
  CriticalUnknownCommand = 153,
  CriticalCrc = 154,
  CriticalBadLength = 155,
  CriticalSeek = 156,
  CriticalUnknownMedia = 157,
  CriticalSectorNotFound = 158,
  CriticalOutOfPaper = 159,
  CriticalWriteFault = 160,
  CriticalReadFault = 161,
  CriticalSharingViolation = 162,
  CriticalShareFailure = 163,  // no text of its own
  // Run-time errors.
  DivisionByZero = 200,
  RangeCheck = 201,
  StackOverflow = 202,
  HeapOverflow = 203,
  InvalidPointerOperation = 204,
  FloatingPointOverflow = 205,
  FloatingPointUnderflow = 206,
  InvalidFloatingPointOperation = 207,
  OverlayManagerMissing = 208,
  OverlayRead = 209,
  // The engine's own.
  NotDbaseFile = 210,
  InvalidFieldType = 211,
  BeyondRange = 212,
  UnexpectedEndOfFile = 213,
  FileInUse = 214,
  NoDatabaseInUse = 215,
  GeneralProtectionFault = 216,
  InsufficientMemory = 217,
  InvalidPointer = 218,
  CannotDuplicateHandle = 219,
  InvalidParameter = 220,
  IndexNotOpen = 221,
  CorruptedIndex = 222,
  IndexVersionMismatch = 223,
  CyclicalRelation = 224,
  ExclusiveUseRequired = 225,
  BrowseNotActive = 226,
  InsufficientDiskSpace = 227,
  UnbalancedPushPop = 228,
  MemoFilesNotSupported = 229,
  NoMemoryVariables = 230,
  ScreenLibraryNotOpen = 231,
  MissingColonInTime = 239,
  NonNumericTime = 240,
  InvalidTime = 241,
  NegativeTime = 242,
  NegativeTimeDifference = 243,
  InternalError = 254,  // also unbalanced semaphore brackets
  InvalidSize = 266,
  // Expressions.
  ExpressionTooLong = 300,
  ExpressionCompile = 351,
  ExpressionDivideByZero = 358,
  // Memo files.
  InvalidMemoAddress = 1003,
  DiskFull = 1004,
  MemoWrite = 1005,
  MemoAlreadyOpen = 1007,
  NoSpaceToPackMemo = 1012,
  CannotLockMemo = 1017,
  CannotUnlockMemo = 1018,
  InvalidMemoOperation = 1019,
  // Internal lists and files.
  InvalidListOperation = 1100,
  VirtualFileManagerMissing = 1101,
  VirtualFileMemory = 1102,
  InvalidOperation = 1103,
  // Sharing.
  RecordNotLocked = 1200,
  FileNotLocked = 1201,
  SemaphoreFile = 1202,
  FirstNetworkError = 1203,  // 1203 to 1299: "Network Error"
  LastNetworkError = 1299,
  FileFormatNotSupported = 1300,
  // The table component's own.
  ComponentOpenFailed = 1401,   // open failed without an engine error
  ComponentBeginOfData = 1402,  // not an error: before the first record
  ComponentEndOfData = 1403,    // not an error: after the last record
  ComponentNoFileName = 1404,   // DbfFileName is empty
};

// The number as the messages show it.
constexpr int Code(ErrorNumber number) { return static_cast<int>(number); }

}  // namespace engine

#endif  // VELORIN_ENGINE_ERRORS_ERROR_NUMBER_H_
