#ifndef KORVANEX_RUN_EXIT_STATUS_H_
#define KORVANEX_RUN_EXIT_STATUS_H_

namespace korvanex {

// What the host board learns from the run. It starts the door only on
// kDoorFileWritten, which means that the door file was written whole; every
// other road leaves no door file it could trust.
enum class ExitStatus : int {
  kDoorFileWritten = 0,
  kInformationShown = 0,  // --help or --version
  kFailed = 1,            // usage screen, parameter error, fatal report
};

}  // namespace korvanex

#endif  // KORVANEX_RUN_EXIT_STATUS_H_
