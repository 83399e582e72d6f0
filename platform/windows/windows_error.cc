#include "platform/windows/windows_error.h"

#include <windows.h>

#include "platform/file_error_table.h"

namespace korvanex {
namespace {

using enum ErrorNumber;

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr unsigned long kErrorDiskQuotaExceeded = 1295;

// These are the system family the
// numbers were made for, so most map one to one; reading still reports every
// refusal but a missing path and refused access as a missing file.
constexpr FileErrorRow kWin32Table[] = {
    {ERROR_FILE_NOT_FOUND, kFileNotFound, kPathNotFound, kDeviceIoError,
     kDeviceIoError},
    {ERROR_PATH_NOT_FOUND, kPathNotFound, kPathNotFound, kDeviceIoError,
     kDeviceIoError},
    {ERROR_DIRECTORY, kPathNotFound, kPathNotFound, kDeviceIoError,
     kDeviceIoError},
    {ERROR_TOO_MANY_OPEN_FILES, kFileNotFound, kTooManyFiles, kTooManyFiles,
     kDeviceIoError},
    {ERROR_ACCESS_DENIED, kPathFileAccessError, kPathFileAccessError,
     kPathFileAccessError, kDeviceIoError},
    {ERROR_SHARING_VIOLATION, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kDeviceIoError},
    {ERROR_LOCK_VIOLATION, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kDeviceIoError},
    {ERROR_WRITE_PROTECT, kPermissionDenied, kPermissionDenied,
     kPermissionDenied, kPermissionDenied},
    {ERROR_NOT_READY, kDiskNotReady, kDiskNotReady, kDiskNotReady,
     kDiskNotReady},
    {ERROR_CRC, kDiskMediaError, kDiskMediaError, kDiskMediaError,
     kDiskMediaError},
    {ERROR_SECTOR_NOT_FOUND, kDiskMediaError, kDiskMediaError, kDiskMediaError,
     kDiskMediaError},
    {ERROR_DISK_FULL, kFileNotFound, kTooManyFiles, kDiskFull, kDiskFull},
    {ERROR_HANDLE_DISK_FULL, kFileNotFound, kTooManyFiles, kDiskFull,
     kDiskFull},
    {kErrorDiskQuotaExceeded, kFileNotFound, kTooManyFiles, kDiskFull,
     kDiskFull},
    {ERROR_INVALID_NAME, kBadFileName, kBadFileName, kDeviceIoError,
     kDeviceIoError},
    {ERROR_FILENAME_EXCED_RANGE, kBadFileName, kBadFileName, kDeviceIoError,
     kDeviceIoError},
    {ERROR_INVALID_DRIVE, kDeviceUnavailable, kDeviceUnavailable,
     kDeviceUnavailable, kDeviceIoError},
};

}  // namespace

ErrorNumber WindowsErrorNumber(FileOperation operation, unsigned long error) {
  return LookUpFileError(kWin32Table, operation, error);
}

}  // namespace korvanex
