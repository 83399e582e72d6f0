#include "common/run_error.h"

#include <algorithm>

namespace korvanex {
namespace {

using enum ErrorNumber;

constexpr RunErrorText kRunErrorTexts[] = {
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

}  // namespace

std::span<const RunErrorText> RunErrorTexts() { return kRunErrorTexts; }

std::string_view ErrorMessage(ErrorNumber number) {
  const auto* row = std::find_if(
      std::begin(kRunErrorTexts), std::end(kRunErrorTexts),
      [number](const RunErrorText& text) { return text.number == number; });
  return row == std::end(kRunErrorTexts) ? "Device I/O error" : row->message;
}

}  // namespace korvanex
