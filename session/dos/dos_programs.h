#ifndef KORVANEX_SESSION_DOS_DOS_PROGRAMS_H_
#define KORVANEX_SESSION_DOS_DOS_PROGRAMS_H_

#include <string_view>

namespace korvanex {

// The DOS programs korvanex carries, assembled from their sources in this
// folder when korvanex is built, written into DOSBox's private drive K:.

// KVXFOS.COM (kvxfos.asm), run before the door: a resident FOSSIL driver
// for COM1 that raises DTR, waits for DOSBox's connection to the bridge,
// and makes COM1 read as a line without carrier once the connection ends.
extern const std::string_view kKvxFosProgram;

// KVXWAIT.COM (kvxwait.asm), run right after the door: it saves the
// door's errorlevel to K:\KVXSTAT.DAT and waits until COM1 has sent the
// door's last bytes.
extern const std::string_view kKvxWaitProgram;

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOS_DOS_PROGRAMS_H_
