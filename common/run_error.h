#ifndef KORVANEX_COMMON_RUN_ERROR_H_
#define KORVANEX_COMMON_RUN_ERROR_H_

#include <span>
#include <string_view>

namespace korvanex {

// The run-time error numbers this program can meet. Their values are fixed:
// sysops know them from the board software of the same family.
enum class ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kOutOfStringSpace = 14,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// An error number and the fixed message a sysop reads for it.
struct RunErrorText {
  ErrorNumber number;
  std::string_view message;
};

// Every error number this program can meet, with its message, in the order
// of the numbers.
std::span<const RunErrorText> RunErrorTexts();

// Returns the fixed message of an error number, e.g. "Disk full" for 61.
std::string_view ErrorMessage(ErrorNumber number);

// What happened, in plain words, where the number alone would mislead a
// sysop: a lock another run holds reads as "Permission denied", a missing
// directory as "Path not found".
enum class ErrorDetail : unsigned char {
  kNone,
  kHeldByAnother,
  kNoFreeDescriptor,
  kNoDirectory,
  kUntrustedLink,
  kBoardNameMissing,
  kSysopFirstNameMissing,
  kSysopLastNameMissing,
  kBoardNameControlByte,
  kSysopFirstNameControlByte,
  kSysopLastNameControlByte,
  kBoardNameNotUtf8,
  kSysopFirstNameNotUtf8,
  kSysopLastNameNotUtf8,
};

// The words of a detail, e.g. "a directory on its path does not exist";
// empty for kNone.
std::string_view DetailText(ErrorDetail detail);

// A numbered run-time error. A step that meets a fault returns it as a
// value, and every caller passes it on untouched up to the run's single
// handler, which turns it into a screen and an exit status. (Only memory
// that runs out arrives there as an exception, std::bad_alloc.) It is a
// few bytes, so it is passed in registers on every road.
class RunError {
 public:
  explicit RunError(ErrorNumber number, ErrorDetail detail = ErrorDetail::kNone)
      : number_(number), detail_(detail) {}

  ErrorNumber number() const { return number_; }
  bool operator==(const RunError&) const = default;
  std::string_view message() const { return ErrorMessage(number_); }
  // What happened, or empty.
  std::string_view detail() const { return DetailText(detail_); }

 private:
  ErrorNumber number_;
  ErrorDetail detail_;
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_RUN_ERROR_H_
