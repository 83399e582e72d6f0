#include "platform/windows/windows_error.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace korvanex {
namespace {

using enum ErrorNumber;

TEST(WindowsErrorNumberTest, MapsEveryNamedErrorForEachOperation) {
  const struct {
    unsigned long error;
    ErrorNumber open_to_read, create, write, close;
  } cases[] = {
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
      {ERROR_SECTOR_NOT_FOUND, kDiskMediaError, kDiskMediaError,
       kDiskMediaError, kDiskMediaError},
      {ERROR_DISK_FULL, kFileNotFound, kTooManyFiles, kDiskFull, kDiskFull},
      {ERROR_HANDLE_DISK_FULL, kFileNotFound, kTooManyFiles, kDiskFull,
       kDiskFull},
      {1295 /* ERROR_DISK_QUOTA_EXCEEDED */, kFileNotFound, kTooManyFiles,
       kDiskFull, kDiskFull},
      {ERROR_INVALID_NAME, kBadFileName, kBadFileName, kDeviceIoError,
       kDeviceIoError},
      {ERROR_FILENAME_EXCED_RANGE, kBadFileName, kBadFileName, kDeviceIoError,
       kDeviceIoError},
      {ERROR_INVALID_DRIVE, kDeviceUnavailable, kDeviceUnavailable,
       kDeviceUnavailable, kDeviceIoError},
      // Anything else: a missing file for reading, a device fault otherwise.
      {ERROR_GEN_FAILURE, kFileNotFound, kDeviceIoError, kDeviceIoError,
       kDeviceIoError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(WindowsErrorNumber(FileOperation::kOpenToRead, c.error),
              c.open_to_read);
    EXPECT_EQ(WindowsErrorNumber(FileOperation::kCreate, c.error), c.create);
    EXPECT_EQ(WindowsErrorNumber(FileOperation::kWrite, c.error), c.write);
    EXPECT_EQ(WindowsErrorNumber(FileOperation::kClose, c.error), c.close);
  }
}

}  // namespace
}  // namespace korvanex
