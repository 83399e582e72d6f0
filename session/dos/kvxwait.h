#ifndef KORVANEX_SESSION_DOS_KVXWAIT_H_
#define KORVANEX_SESSION_DOS_KVXWAIT_H_

#include <string_view>

namespace korvanex {

// KVXWAIT.COM, assembled from kvxwait.asm when korvanex is built: run by
// DOSBox with /L before the door, it raises COM1's DTR and waits for
// DOSBox's connection (the carrier); right after the door, it saves the
// door's errorlevel to K:\KVXSTAT.DAT and waits until COM1 has sent the
// door's last bytes.
extern const std::string_view kKvxWaitProgram;

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOS_KVXWAIT_H_
