// The engine's error numbers and their texts.

#include <algorithm>
#include <iterator>

#include "engine/errors/engine_error.h"
#include "engine/errors/error_number.h"

namespace engine {
namespace {

// Each row pairs an error number with its text. Several numbers share a text, as NoMoreFiles does
// with TooManyOpenFiles, and the Critical numbers with their system counterparts.
struct ErrorEntry {
  // Rows must stay in ascending order of this number, because ErrorText searches the table with
  // std::lower_bound. A row out of order can make lookups of it and its neighbours fall through to
  // "Undefined error".
  ErrorNumber number;
  // This text appears between the parentheses on the first line of FullErrorMessage.
  const char* text;
};

// Sorted by number.
constexpr ErrorEntry kErrorTexts[] = {
    // Operating-system and file errors.
    {ErrorNumber::InvalidFunction, "Invalid DOS function code"},
    {ErrorNumber::FileNotFound, "File not found"},
    {ErrorNumber::PathNotFound, "Path not found"},
    {ErrorNumber::TooManyOpenFiles, "Too many open files"},
    {ErrorNumber::AccessDenied, "File access denied"},
    {ErrorNumber::InvalidHandle, "Invalid file handle"},
    {ErrorNumber::NotEnoughMemory, "Not enough memory"},
    {ErrorNumber::InvalidBlock, "Memory block address invalid"},
    {ErrorNumber::BadEnvironment, "Environment invalid"},
    {ErrorNumber::BadFormat, "Format invalid"},
    {ErrorNumber::InvalidAccess, "Invalid file access code"},
    {ErrorNumber::InvalidData, "Data invalid"},
    {ErrorNumber::UnknownUnit, "Unknown unit"},
    {ErrorNumber::InvalidDrive, "Invalid drive number"},
    {ErrorNumber::CurrentDirectory, "Cannot remove current directory"},
    {ErrorNumber::NotSameDevice, "Cannot rename across drives"},
    {ErrorNumber::NoMoreFiles, "Too many open files"},
    {ErrorNumber::WriteProtect, "Disk write-protected"},
    {ErrorNumber::BadUnit, "Unknown unit"},
    {ErrorNumber::NotReady, "Drive not ready"},
    {ErrorNumber::BadCommand, "Unknown command"},
    {ErrorNumber::Crc, "CRC error in data"},
    {ErrorNumber::BadLength, "Bad drive request structure length"},
    {ErrorNumber::Seek, "Disk seek error"},
    {ErrorNumber::NotDosDisk, "Unknown media type"},
    {ErrorNumber::SectorNotFound, "Disk sector not found"},
    {ErrorNumber::OutOfPaper, "Printer out of paper"},
    {ErrorNumber::WriteFault, "Device write fault"},
    {ErrorNumber::ReadFault, "Device read fault"},
    {ErrorNumber::GeneralFailure, "General failure"},
    {ErrorNumber::SharingViolation, "File sharing violation"},
    {ErrorNumber::LockViolation, "File lock violation"},
    {ErrorNumber::WrongDisk, "Disk change invalid"},
    {ErrorNumber::FcbUnavailable, "File Control Block unavailable"},
    {ErrorNumber::SharingBufferExceeded, "File sharing buffer overflow"},
    {ErrorNumber::NotSupported, "Unsupported network request"},
    {ErrorNumber::RemoteNotListening, "Remote machine not listening"},
    {ErrorNumber::DuplicateName, "Duplicate name on network"},
    {ErrorNumber::BadNetworkPath, "Network name not found"},
    {ErrorNumber::NetworkBusy, "Network busy"},
    {ErrorNumber::DeviceNotExist, "Device no longer exists on network"},
    {ErrorNumber::TooManyCommands, "Net-Bios command limit exceeded"},
    {ErrorNumber::AdapterHardware, "Error in network adapter hardware"},
    {ErrorNumber::BadNetworkResponse, "Incorrect response from network"},
    {ErrorNumber::UnexpectedNetwork, "Unexpected network error"},
    {ErrorNumber::BadRemoteAdapter, "Remote adapter incompatible"},
    {ErrorNumber::DiskRead, "Disk read error"},
    {ErrorNumber::DiskWrite, "Disk write error (probable cause: Disk Full)."},
    {ErrorNumber::FileNotAssigned, "File not assigned"},
    {ErrorNumber::FileNotOpen, "File not open"},
    {ErrorNumber::FileNotOpenForInput, "File not open for input"},
    {ErrorNumber::FileNotOpenForOutput, "File not open for output"},
    {ErrorNumber::InvalidNumericFormat, "Invalid numeric format"},
    {ErrorNumber::CriticalWriteProtect, "Disk write-protected"},
    {ErrorNumber::CriticalUnknownUnit, "Unknown unit"},
    {ErrorNumber::CriticalNotReady, "Drive not ready"},
    {ErrorNumber::CriticalUnknownCommand, "Unknown command"},
    {ErrorNumber::CriticalCrc, "CRC error in data"},
    {ErrorNumber::CriticalBadLength, "Bad drive request structure length"},
    {ErrorNumber::CriticalSeek, "Disk seek error"},
    {ErrorNumber::CriticalUnknownMedia, "Unknown media type"},
    {ErrorNumber::CriticalSectorNotFound, "Disk sector not found"},
    {ErrorNumber::CriticalOutOfPaper, "Printer out of paper"},
    {ErrorNumber::CriticalWriteFault, "Device write fault"},
    {ErrorNumber::CriticalReadFault, "Device read fault"},
    {ErrorNumber::CriticalSharingViolation, "File sharing violation"},
    {ErrorNumber::DivisionByZero, "Division by zero error"},
    {ErrorNumber::RangeCheck, "Range check error"},
    {ErrorNumber::StackOverflow, "Stack overflow error"},
    {ErrorNumber::HeapOverflow, "Heap overflow error"},
    {ErrorNumber::InvalidPointerOperation, "Invalid pointer operation"},
    {ErrorNumber::FloatingPointOverflow, "Floating point overflow"},
    {ErrorNumber::FloatingPointUnderflow, "Floating point underflow"},
    {ErrorNumber::InvalidFloatingPointOperation, "Invalid floating point operation"},
    {ErrorNumber::OverlayManagerMissing, "Overlay-manager not installed"},
    {ErrorNumber::OverlayRead, "Overlay file read error"},
    // Engine errors.
    {ErrorNumber::NotDbaseFile, "Not a dBASE data file"},
    {ErrorNumber::InvalidFieldType, "Invalid database field type encountered"},
    {ErrorNumber::BeyondRange, "Request beyond range"},
    {ErrorNumber::UnexpectedEndOfFile, "End of file found unexpectedly"},
    {ErrorNumber::FileInUse, "File already in use"},
    {ErrorNumber::NoDatabaseInUse, "No database in use"},
    {ErrorNumber::GeneralProtectionFault, "GP Fault"},
    {ErrorNumber::InsufficientMemory, "Insufficient memory"},
    {ErrorNumber::InvalidPointer, "Invalid pointer specified"},
    {ErrorNumber::CannotDuplicateHandle, "Cannot duplicate file handle"},
    {ErrorNumber::InvalidParameter, "Invalid parameter"},
    {ErrorNumber::IndexNotOpen, "Index file not open"},
    {ErrorNumber::CorruptedIndex, "Corrupted index file"},
    {ErrorNumber::IndexVersionMismatch, "Index version mismatch"},
    {ErrorNumber::CyclicalRelation, "Cyclical relationship detected"},
    {ErrorNumber::ExclusiveUseRequired, "Exclusive Use() required"},
    {ErrorNumber::BrowseNotActive, "BROWSE not active"},
    {ErrorNumber::InsufficientDiskSpace, "Insufficient disk space "},
    {ErrorNumber::UnbalancedPushPop, "Unbalanced Push/Pop operation "},
    {ErrorNumber::MemoFilesNotSupported, "dBASE IV memo files not supported"},
    {ErrorNumber::NoMemoryVariables, "No dBASE memory variables loaded"},
    {ErrorNumber::ScreenLibraryNotOpen, "Screen library not open"},
    {ErrorNumber::MissingColonInTime, "Missing colon in time"},
    {ErrorNumber::NonNumericTime, "Non-numeric character in time"},
    {ErrorNumber::InvalidTime, "Invalid time specified"},
    {ErrorNumber::NegativeTime, "Negative time specified"},
    {ErrorNumber::NegativeTimeDifference, "TimeDiff result negative"},
    {ErrorNumber::InternalError, "Quillon internal error"},
    {ErrorNumber::InvalidSize, "Invalid size"},
    // Memo and network errors.
    {ErrorNumber::InvalidMemoAddress, "Invalid memo address"},
    {ErrorNumber::DiskFull, "Disk full"},
    {ErrorNumber::MemoWrite, "Memo file write error"},
    {ErrorNumber::MemoAlreadyOpen, "Memo file is already open"},
    {ErrorNumber::NoSpaceToPackMemo, "Insufficient disk space to pack memo file"},
    {ErrorNumber::CannotLockMemo, "Cannot lock memo file"},
    {ErrorNumber::CannotUnlockMemo, "Cannot unlock memo file"},
    {ErrorNumber::InvalidMemoOperation,
     "Invalid memo operation: database not open or no memo field in "
     "database"},
    {ErrorNumber::InvalidListOperation, "Not a valid operation on Linked List"},
    {ErrorNumber::VirtualFileManagerMissing, "Virtual File Manager Unit not Linked in"},
    {ErrorNumber::VirtualFileMemory, "Virtual File Memory Management Error"},
    {ErrorNumber::InvalidOperation, "Invalid Operation "},
    {ErrorNumber::RecordNotLocked, "Record not locked"},
    {ErrorNumber::FileNotLocked, "File not locked"},
    {ErrorNumber::SemaphoreFile,
     "Semaphore file error. Possible solutions: log into network or load "
     "SHARE.EXE before running Windows"},
    {ErrorNumber::FileFormatNotSupported, "File format not supported"},
};

}  // namespace

// The lookup has two steps: the network range first, then a binary search of the table. Numbers
// named in ErrorNumber but without a row, such as CriticalShareFailure (163) or the component
// numbers from 1401, fall through to "Undefined error". So do unnamed system numbers passed on as
// ints.
const char* ErrorText(int number) {
  // Every number from 1203 to 1299 reads "Network Error" before the table is consulted, so the
  // range needs no rows; ErrorText(1250) returns it without a search.
  if (number >= Code(ErrorNumber::FirstNetworkError) &&
      number <= Code(ErrorNumber::LastNetworkError)) {
    // Both ends are compared inclusively, so FirstNetworkError and LastNetworkError themselves get
    // this text.
    return "Network Error";
  }
  // lower_bound finds the first row whose number is not below `number`. For 222 that is
  // CorruptedIndex, for 163 it is DivisionByZero (200), and for 7 it is NotEnoughMemory (8).
  auto it = std::lower_bound(std::begin(kErrorTexts), std::end(kErrorTexts), number,
                             [](const ErrorEntry& e, int n) { return Code(e.number) < n; });
  // A hit needs the found row to hold exactly `number`, so 222 returns "Corrupted index file"
  // while 163 and 7 miss. Running past the last row, as 2000 does, also misses.
  if (it != std::end(kErrorTexts) && Code(it->number) == number) return it->text;
  // This is also the answer for 0, for negative numbers and for anything above the last row, 1300.
  return "Undefined error";
}

}  // namespace engine
