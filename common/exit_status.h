#ifndef KORVANEX_COMMON_EXIT_STATUS_H_
#define KORVANEX_COMMON_EXIT_STATUS_H_

namespace korvanex {

// What the host board learns from the run. It starts the door only on
// kDoorFileWritten, which means that the door file was written whole; every
// other road leaves no door file it could trust. With --run the status is
// the door's own (its exit status, or 128 + n for death by signal n), or
// one of those below that korvanex gives as a shell or timeout would.
enum class ExitStatus : int {
  kDoorFileWritten = 0,
  kInformationShown = 0,         // --help or --version
  kFileChecked = 0,              // --check: the file reads with no warning
  kFileCheckedWithWarnings = 2,  // --check: a door kit would misread it
  kFailed = 1,                   // usage screen, parameter error, fatal report
  kTimeRanOut = 124,             // korvanex ended the door at its time limit
  kDoorNotStarted = 126,         // the program was found but would not start
  kDoorNotFound = 127,
  kDoorEnded = 129,  // the caller hung up, or the board stopped korvanex
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_EXIT_STATUS_H_
