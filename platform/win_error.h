// System error numbers as the engine reports them.
//
// The table engine and its messages speak in the numbers of the system it was
// written for (2 file not found, 5 access denied, 32 sharing violation, ...):
// rebuild decisions and user messages depend on them. This maps the errno of
// a failed Linux call to that number.

#ifndef VELORIN_PLATFORM_WIN_ERROR_H_
#define VELORIN_PLATFORM_WIN_ERROR_H_

namespace platform {

// Well-known numbers, for code that produces them without an errno.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorTooManyOpenFiles = 4;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorInvalidHandle = 6;
inline constexpr int kErrorNotEnoughMemory = 8;
inline constexpr int kErrorWriteProtect = 19;
inline constexpr int kErrorGeneralFailure = 31;
inline constexpr int kErrorSharingViolation = 32;
inline constexpr int kErrorLockViolation = 33;
inline constexpr int kErrorFileExists = 80;
inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorDiskRead = 100;
inline constexpr int kErrorDiskWrite = 101;

// The system error number for `errnum` (an errno value). Unknown values give
// 31 (general failure); 0 gives 0.
int WinErrorFromErrno(int errnum);

}  // namespace platform

#endif  // VELORIN_PLATFORM_WIN_ERROR_H_
