#include <signal.h>

#include <initializer_list>

#include "platform/process_setup.h"

namespace korvanex {

// A write to a closed pipe raises SIGPIPE and a write past the file-size
// limit SIGXFSZ; both would kill the run, the first after the door file is
// whole, the second with the file half written and no screen. Ignored, they
// become EPIPE, which the console drops, and EFBIG or a short write, which
// the door file reports as a full disk. A run in the background of a
// terminal would be stopped by SIGTTOU when it writes to the terminal or
// sets its mode, and by SIGTTIN when it reads a key, and never end; ignored,
// the write goes through and the read fails.
void SetUpProcess() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal : {SIGPIPE, SIGXFSZ, SIGTTOU, SIGTTIN}) {
    ::sigaction(signal, &ignore, nullptr);
  }
}

}  // namespace korvanex
