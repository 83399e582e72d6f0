#ifndef KORVANEX_RUN_EXIT_STATUS_H_
#define KORVANEX_RUN_EXIT_STATUS_H_

namespace korvanex {

// What the host board learns from the run. It starts the door only on
// kDoorFileWritten; a refused request or a failed run leaves no door file it
// could trust.
enum class ExitStatus : int {
  kDoorFileWritten = 0,  // and also the bare usage screen, asked for as help
  kFailed = 1,           // refused request, parameter error, fatal report
};

}  // namespace korvanex

#endif  // KORVANEX_RUN_EXIT_STATUS_H_
