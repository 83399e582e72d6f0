#include <signal.h>

#include <initializer_list>

#include "platform/process_setup.h"

namespace korvanex {

// A write to a closed pipe raises SIGPIPE and a write past the file-size
// limit SIGXFSZ; both would kill the run, the first after the door file is
// whole, the second with the file half written and no screen. Ignored, they
// become EPIPE, which the console drops, and EFBIG or a short write, which
// the door file reports as a full disk. (The signals of a terminal's
// background are the console's to ignore, when it meets a terminal.)
void SetUpProcess() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    ::sigaction(signal, &ignore, nullptr);
  }
}

}  // namespace korvanex
