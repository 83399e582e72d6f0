/*
 * Checks two lookups against tables: an errno and the file operation that met it give an
 * ErrorNumber, and an ErrorNumber gives its message. Both are called directly with constants, so
 * no file is opened and no fault has to be provoked. The checks are non-fatal, so a wrong entry
 * does not hide the ones after it.
 */
#include "platform/posix/posix_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace korvanex {
namespace {

using enum ErrorNumber;

// The four result columns share one type and are filled by position, so a row with two of them
// swapped still compiles. One errno may differ by operation: ENOSPC must give kFileNotFound on
// opening to read, kTooManyFiles on create, and kDiskFull on write and close.
TEST(PosixErrorNumberTest, MapsEveryNamedErrnoForEachOperation) {
  const struct {
    int error;
    ErrorNumber open_to_read, create, write, close;
  } cases[] = {
      {ENOENT, kFileNotFound, kPathNotFound, kDeviceIoError, kDeviceIoError},
      {ENOTDIR, kPathNotFound, kPathNotFound, kDeviceIoError, kDeviceIoError},
      {EACCES, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
       kDeviceIoError},
      {EPERM, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
       kDeviceIoError},
      {EISDIR, kPathFileAccessError, kPathFileAccessError, kPathFileAccessError,
       kDeviceIoError},
      {EROFS, kPermissionDenied, kPermissionDenied, kPermissionDenied,
       kPermissionDenied},
      {ETXTBSY, kPermissionDenied, kPermissionDenied, kPermissionDenied,
       kDeviceIoError},
      {EAGAIN, kPermissionDenied, kPermissionDenied, kPermissionDenied,
       kDeviceIoError},
      {EMFILE, kFileNotFound, kTooManyFiles, kDeviceIoError, kDeviceIoError},
      {ENFILE, kFileNotFound, kTooManyFiles, kDeviceIoError, kDeviceIoError},
      {ENOSPC, kFileNotFound, kTooManyFiles, kDiskFull, kDiskFull},
      {EDQUOT, kFileNotFound, kTooManyFiles, kDiskFull, kDiskFull},
      {EFBIG, kFileNotFound, kDiskFull, kDiskFull, kDiskFull},
      {EIO, kDeviceIoError, kDeviceIoError, kDeviceIoError, kDeviceIoError},
      {ENAMETOOLONG, kBadFileName, kBadFileName, kDeviceIoError,
       kDeviceIoError},
      {ENXIO, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
       kDeviceIoError},
      {ENODEV, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
       kDeviceIoError},
      // Anything else: a missing file for reading, a device fault otherwise.
      {ELOOP, kFileNotFound, kDeviceIoError, kDeviceIoError, kDeviceIoError},
      {EINVAL, kFileNotFound, kDeviceIoError, kDeviceIoError, kDeviceIoError},
  };
  for (const auto& c : cases) {
    // The trace lasts for one row and names its errno in a failure of any of the four checks,
    // which otherwise look alike from row to row.
    SCOPED_TRACE(std::strerror(c.error));
    EXPECT_EQ(PosixErrorNumber(FileOperation::kOpenToRead, c.error),
              c.open_to_read);
    EXPECT_EQ(PosixErrorNumber(FileOperation::kCreate, c.error), c.create);
    EXPECT_EQ(PosixErrorNumber(FileOperation::kWrite, c.error), c.write);
    // On close only EROFS and the disk-full group keep a number of their own; EACCES, refused as
    // kPathFileAccessError on write, is a plain kDeviceIoError here.
    EXPECT_EQ(PosixErrorNumber(FileOperation::kClose, c.error), c.close);
  }
}

// The table also holds numbers that no errno row above expects, such as kOutOfMemory and
// kInputPastEndOfFile.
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
    // The number is printed to tell which row failed.
    EXPECT_EQ(ErrorMessage(c.number), c.message) << static_cast<int>(c.number);
  }
}

}  // namespace
}  // namespace korvanex
