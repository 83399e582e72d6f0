#include "common/run_error.h"

#include <gtest/gtest.h>

namespace korvanex {
namespace {

using enum ErrorNumber;

TEST(ErrorMessageTest, GivesTheFixedTexts) {
  const struct {
    ErrorNumber number;
    const char* message;
  } cases[] = {
      {kIllegalFunctionCall, "Illegal function call"},
      {kOutOfMemory, "Out of memory"},
      {kOutOfStringSpace, "Out of string space"},
      {kBadFileNameOrNumber, "Bad file name or number"},
      {kFileNotFound, "File not found"},
      {kDeviceIoError, "Device I/O error"},
      {kDiskFull, "Disk full"},
      {kInputPastEndOfFile, "Input past end of file"},
      {kBadFileName, "Bad file name"},
      {kTooManyFiles, "Too many files"},
      {kDeviceUnavailable, "Device unavailable"},
      {kPermissionDenied, "Permission denied"},
      {kDiskNotReady, "Disk not ready"},
      {kDiskMediaError, "Disk-media error"},
      {kPathFileAccessError, "Path/File access error"},
      {kPathNotFound, "Path not found"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorMessage(c.number), c.message) << static_cast<int>(c.number);
  }
}

}  // namespace
}  // namespace korvanex
