#ifndef KORVANEX_SESSION_DOS_BOX_SESSION_H_
#define KORVANEX_SESSION_DOS_BOX_SESSION_H_

#include "common/exit_status.h"
#include "session/door_session.h"

namespace korvanex {

// The DOS door: DOSBox with its configuration and KVXWAIT.COM in a
// directory of korvanex's own, the caller bridged to its COM1, the status
// the door's errorlevel that KVXWAIT.COM saved. services.dos_box is the
// system's host.
ExitStatus RunUnderDosBox(const DoorSession& session,
                          const SessionServices& services);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOS_BOX_SESSION_H_
