#include "common/run_error.h"

namespace korvanex {

std::string_view ErrorMessage(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::kIllegalFunctionCall:
      return "Illegal function call";
    case ErrorNumber::kOutOfMemory:
      return "Out of memory";
    case ErrorNumber::kOutOfStringSpace:
      return "Out of string space";
    case ErrorNumber::kBadFileNameOrNumber:
      return "Bad file name or number";
    case ErrorNumber::kFileNotFound:
      return "File not found";
    case ErrorNumber::kDeviceIoError:
      return "Device I/O error";
    case ErrorNumber::kDiskFull:
      return "Disk full";
    case ErrorNumber::kInputPastEndOfFile:
      return "Input past end of file";
    case ErrorNumber::kBadFileName:
      return "Bad file name";
    case ErrorNumber::kTooManyFiles:
      return "Too many files";
    case ErrorNumber::kDeviceUnavailable:
      return "Device unavailable";
    case ErrorNumber::kPermissionDenied:
      return "Permission denied";
    case ErrorNumber::kDiskNotReady:
      return "Disk not ready";
    case ErrorNumber::kDiskMediaError:
      return "Disk-media error";
    case ErrorNumber::kPathFileAccessError:
      return "Path/File access error";
    case ErrorNumber::kPathNotFound:
      return "Path not found";
  }
  return "Device I/O error";
}

}  // namespace korvanex
