/*
 * Translates an errno value into the engine's error numbers. Each errno maps to exactly one
 * number, and several errnos can share a number. For example, quota and file-size limits both
 * count as a failed disk write, and busy text or devices count as sharing violations.
 */
#include "platform/win_error.h"

#include <cerrno>

namespace platform {

int WinErrorFromErrno(int errnum) {
  switch (errnum) {
    // Zero stays zero, so a call that succeeded is never reported as a failure.
    case 0:
      return 0;
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrorPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kErrorAccessDenied;
    case EBADF:
      return kErrorInvalidHandle;
    case ENOMEM:
      return kErrorNotEnoughMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrorDiskWrite;
    case EIO:
      return kErrorGeneralFailure;
    case ETXTBSY:
    case EBUSY:
      return kErrorSharingViolation;
    case EAGAIN:
      return kErrorLockViolation;
    case EEXIST:
      return kErrorFileExists;
    case EXDEV:
      return 17;  // cannot move across drives
    case ENODEV:
    case ENXIO:
      return 15;  // invalid drive
    case EINVAL:
      return kErrorInvalidParameter;
    // Every errno not listed here, including one unknown to this platform, becomes general
    // failure.
    default:
      return kErrorGeneralFailure;
  }
}

}  // namespace platform
