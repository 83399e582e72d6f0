#include "platform/posix/posix_error.h"

#include <cerrno>

#include "platform/file_error_table.h"

namespace korvanex {
namespace {

using enum ErrorNumber;

// Columns: open to read, read, create, lock, write, close.
//
// A bare file name cannot name a missing directory, so ENOENT on create means
// the current directory itself is gone. Opening to read reports every refusal
// but a missing directory, refused access and running out of descriptors as
// a missing file; a full directory on create is "Too many files". A
// read that fails after the open is a media error for EIO and a device fault
// otherwise. A lock that another process holds is "Permission denied"
// (fcntl reports it as EAGAIN or EACCES, flock as EWOULDBLOCK).
constexpr FileErrorRow kErrnoTable[] = {
    {ENOENT, kFileNotFound, kDeviceIoError, kPathNotFound, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {ENOTDIR, kPathNotFound, kDeviceIoError, kPathNotFound, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    // Links that lead round in a circle lead nowhere.
    {ELOOP, kPathNotFound, kDeviceIoError, kPathNotFound, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {EACCES, kPathFileAccessError, kDeviceIoError, kPathFileAccessError,
     kPermissionDenied, kPathFileAccessError, kDeviceIoError},
    {EPERM, kPathFileAccessError, kDeviceIoError, kPathFileAccessError,
     kDeviceIoError, kPathFileAccessError, kDeviceIoError},
    {EISDIR, kPathFileAccessError, kDeviceIoError, kPathFileAccessError,
     kDeviceIoError, kPathFileAccessError, kDeviceIoError},
    {EROFS, kPermissionDenied, kDeviceIoError, kPermissionDenied,
     kDeviceIoError, kPermissionDenied, kPermissionDenied},
    {ETXTBSY, kPermissionDenied, kDeviceIoError, kPermissionDenied,
     kDeviceIoError, kPermissionDenied, kDeviceIoError},
    {EAGAIN, kPermissionDenied, kDeviceIoError, kPermissionDenied,
     kPermissionDenied, kPermissionDenied, kDeviceIoError},
    // A file that is there but cannot be opened for want of a descriptor
    // is no missing file: it must not read as one.
    {EMFILE, kTooManyFiles, kDeviceIoError, kTooManyFiles, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {ENFILE, kTooManyFiles, kDeviceIoError, kTooManyFiles, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {ENOSPC, kFileNotFound, kDeviceIoError, kTooManyFiles, kDeviceIoError,
     kDiskFull, kDiskFull},
    {EDQUOT, kFileNotFound, kDeviceIoError, kTooManyFiles, kDeviceIoError,
     kDiskFull, kDiskFull},
    {EFBIG, kFileNotFound, kDeviceIoError, kDiskFull, kDeviceIoError, kDiskFull,
     kDiskFull},
    {EIO, kDeviceIoError, kDiskMediaError, kDeviceIoError, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {ENAMETOOLONG, kBadFileName, kDeviceIoError, kBadFileName, kDeviceIoError,
     kDeviceIoError, kDeviceIoError},
    {ENXIO, kDeviceUnavailable, kDeviceIoError, kDeviceUnavailable,
     kDeviceIoError, kDeviceUnavailable, kDeviceIoError},
    {ENODEV, kDeviceUnavailable, kDeviceIoError, kDeviceUnavailable,
     kDeviceIoError, kDeviceUnavailable, kDeviceIoError},
};

}  // namespace

ErrorNumber PosixErrorNumber(FileOperation operation, int error) {
  return LookUpFileError(kErrnoTable, operation,
                         static_cast<unsigned long>(error));
}

RunError PosixError(FileOperation operation, int error) {
  const ErrorNumber number = PosixErrorNumber(operation, error);
  if (error == EMFILE || error == ENFILE) {
    return RunError(number, ErrorDetail::kNoFreeDescriptor);
  }
  if (operation == FileOperation::kLock &&
      (error == EAGAIN || error == EACCES)) {
    return RunError(number, ErrorDetail::kHeldByAnother);
  }
  return RunError(number);
}

}  // namespace korvanex
