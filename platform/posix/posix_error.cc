#include "platform/posix/posix_error.h"

#include <cerrno>

#include "platform/file_error_table.h"

namespace korvanex {
namespace {

using enum ErrorNumber;

// A bare file name cannot name a missing directory, so ENOENT on create means
// the current directory itself is gone. Reading reports every refusal but a
// missing directory and refused access as a missing file, running out of
// handles included; a full directory on create is "Too many files".
constexpr FileErrorRow kErrnoTable[] = {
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
    {ENAMETOOLONG, kBadFileName, kBadFileName, kDeviceIoError, kDeviceIoError},
    {ENXIO, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
     kDeviceIoError},
    {ENODEV, kDeviceUnavailable, kDeviceUnavailable, kDeviceUnavailable,
     kDeviceIoError},
};

}  // namespace

ErrorNumber PosixErrorNumber(FileOperation operation, int error) {
  return LookUpFileError(kErrnoTable, operation,
                         static_cast<unsigned long>(error));
}

}  // namespace korvanex
