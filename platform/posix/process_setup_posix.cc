#include <signal.h>

#include "platform/process_setup.h"

namespace korvanex {

// A write to a closed pipe raises SIGPIPE and a write past the file-size
// limit SIGXFSZ; both would kill the run, the first after the door file is
// whole, the second with the file half written and no screen. Ignored, they
// become EPIPE, which the console drops, and EFBIG or a short write, which
// the door file reports as a full disk.
void SetUpProcess() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace korvanex
