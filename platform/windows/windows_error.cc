#include "platform/windows/windows_error.h"

#include <windows.h>

#include "platform/file_error_table.h"

namespace korvanex {
namespace {

using enum ErrorNumber;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr unsigned long kErrorDiskQuotaExceeded = 1295;

// Columns: open to read, read, create, lock, write, close.
//
// These are the system family the numbers were made for, so most map one to
// one. Opening to read still reports every refusal but a missing path,
// refused access and no free handle as a missing file; a read that fails after
// the open never does, and no handle free is "Too many files" as on create. A
// full directory on create (ERROR_CANNOT_MAKE) is "Too many files". The lock
// column stays unused: a file is taken for the run by opening it without
// sharing.
constexpr FileErrorRow kWin32Table[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound, kDeviceIoError, kPathNotFound,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ERROR_PATH_NOT_FOUND, kPathNotFound, kDeviceIoError, kPathNotFound,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ERROR_DIRECTORY, kPathNotFound, kDeviceIoError, kPathNotFound,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    // A file that is there but cannot be opened for want of a handle is no
    // missing file: it must not read as one.
    {ERROR_TOO_MANY_OPEN_FILES, kTooManyFiles, kDeviceIoError, kTooManyFiles,
     kDeviceIoError, kTooManyFiles, kDeviceIoError},
    {ERROR_CANNOT_MAKE, kFileNotFound, kDeviceIoError, kTooManyFiles,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ERROR_ACCESS_DENIED, kPathFileAccessError, kDeviceIoError,
     kPathFileAccessError, kDeviceIoError, kPathFileAccessError,
     kDeviceIoError},
    {ERROR_SHARING_VIOLATION, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kPermissionDenied, kPermissionDenied, kDeviceIoError},
    {ERROR_LOCK_VIOLATION, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kPermissionDenied, kPermissionDenied, kDeviceIoError},
    {ERROR_WRITE_PROTECT, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kDeviceIoError, kPermissionDenied, kPermissionDenied},
    {ERROR_NOT_READY, kDiskNotReady, kDiskNotReady, kDiskNotReady,
     kDeviceIoError, kDiskNotReady, kDiskNotReady},
    {ERROR_CRC, kDiskMediaError, kDiskMediaError, kDiskMediaError,
     kDeviceIoError, kDiskMediaError, kDiskMediaError},
    {ERROR_SECTOR_NOT_FOUND, kDiskMediaError, kDiskMediaError, kDiskMediaError,
     kDeviceIoError, kDiskMediaError, kDiskMediaError},
    {ERROR_DISK_FULL, kFileNotFound, kDeviceIoError, kTooManyFiles,
     kDeviceIoError, kDiskFull, kDiskFull},
    {ERROR_HANDLE_DISK_FULL, kFileNotFound, kDeviceIoError, kTooManyFiles,
     kDeviceIoError, kDiskFull, kDiskFull},
    {kErrorDiskQuotaExceeded, kFileNotFound, kDeviceIoError, kTooManyFiles,
     kDeviceIoError, kDiskFull, kDiskFull},
    {ERROR_INVALID_NAME, kBadFileName, kDeviceIoError, kBadFileName,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ERROR_FILENAME_EXCED_RANGE, kBadFileName, kDeviceIoError, kBadFileName,
     kDeviceIoError, kDeviceIoError, kDeviceIoError},
    {ERROR_INVALID_DRIVE, kDeviceUnavailable, kDeviceIoError,
     kDeviceUnavailable, kDeviceIoError, kDeviceUnavailable, kDeviceIoError},
};

}  // namespace

ErrorNumber WindowsErrorNumber(FileOperation operation, unsigned long error) {
  return LookUpFileError(kWin32Table, operation, error);
}

RunError WindowsError(FileOperation operation, unsigned long error) {
  const ErrorNumber number = WindowsErrorNumber(operation, error);
  if (error == ERROR_TOO_MANY_OPEN_FILES) {
    return RunError(number, ErrorDetail::kNoFreeDescriptor);
  }
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
    return RunError(number, ErrorDetail::kHeldByAnother);
  }
  return RunError(number);
}

}  // namespace korvanex
