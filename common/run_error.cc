/*
 * Gives the texts for error numbers and for the details that go with them. Numbers are searched
 * for in a table of pairs, while details index their table directly. A value found in neither way
 * still gets an answer, so callers need no failure path.
 */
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

// In the order of ErrorDetail.
constexpr std::string_view kDetailTexts[] = {
    "",
    "another run or program holds the file",
    "no file descriptor is free",
    "a directory on its path does not exist",
    "a link of another user's is on the way to it",
    "the board's name (item 1) is missing",
    "the sysop's first name (item 2) is missing",
    "the sysop's last name (item 3) is missing",
    "the board's name (item 1) holds a control byte",
    "the sysop's first name (item 2) holds a control byte",
    "the sysop's last name (item 3) holds a control byte",
    "the board's name (item 1) is not valid UTF-8",
    "the sysop's first name (item 2) is not valid UTF-8",
    "the sysop's last name (item 3) is not valid UTF-8",
};

}  // namespace

// The enum's value is the index, so a new detail needs its text at the same place in the table, or
// the texts after it shift. A value past the end gives an empty text, as the first entry does.
std::string_view DetailText(ErrorDetail detail) {
  const auto index = static_cast<std::size_t>(detail);
  return index < std::size(kDetailTexts) ? kDetailTexts[index] : "";
}

// The table has static storage, so the span stays valid for the whole run.
std::span<const RunErrorText> RunErrorTexts() { return kRunErrorTexts; }

// Each row carries its number, so row order does not matter to this search.
std::string_view ErrorMessage(ErrorNumber number) {
  const auto* row = std::find_if(
      std::begin(kRunErrorTexts), std::end(kRunErrorTexts),
      [number](const RunErrorText& text) { return text.number == number; });
  // An unlisted number reads the same as kDeviceIoError, so the text alone does not tell the two
  // apart.
  return row == std::end(kRunErrorTexts) ? "Device I/O error" : row->message;
}

}  // namespace korvanex
