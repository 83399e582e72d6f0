#include "platform/windows/windows_error.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace korvanex {
namespace {

using enum ErrorNumber;

// Faults Wine cannot arrange on a Linux file system, looked up directly.
TEST(WindowsErrorNumberTest, AFullDirectoryIsTooManyFiles) {
  EXPECT_EQ(WindowsErrorNumber(FileOperation::kCreate, ERROR_CANNOT_MAKE),
            kTooManyFiles);
}

// A file that opened is there: a read that fails is a media or device fault.
TEST(WindowsErrorNumberTest, AReadFailureIsNeverFileNotFound) {
  const struct {
    unsigned long error;
    ErrorNumber number;
  } cases[] = {
      {ERROR_CRC, kDiskMediaError},
      {ERROR_SECTOR_NOT_FOUND, kDiskMediaError},
      {ERROR_NOT_READY, kDiskNotReady},
      {ERROR_LOCK_VIOLATION, kPermissionDenied},
      {ERROR_FILE_NOT_FOUND, kDeviceIoError},
      {ERROR_NETNAME_DELETED, kDeviceIoError},
      {ERROR_GEN_FAILURE, kDeviceIoError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsErrorNumber(FileOperation::kRead, c.error), c.number)
        << c.error;
  }
}

}  // namespace
}  // namespace korvanex
