#ifndef KORVANEX_SESSION_DOOR_SUPERVISION_H_
#define KORVANEX_SESSION_DOOR_SUPERVISION_H_

#include <cstdint>
#include <optional>

#include "platform/door_process.h"

namespace korvanex {

// Why a door that started has ended.
enum class DoorEndReason {
  kByItself,        // its first process exited before korvanex ended it
  kTimeRanOut,      // the caller's minutes were used up
  kHungUp,          // the caller's socket closed
  kSignalled,       // the board asked korvanex to stop
  kNeverConnected,  // DOSBox did not connect to the bridge in time
};

struct DoorOutcome {
  DoorEndReason reason = DoorEndReason::kByItself;
  // The door's own status when it ended by itself, or on the lost carrier.
  int door_status = 0;
  // korvanex began the ending, and the door's first process exited after
  // its carrier dropped and before any signal.
  bool ended_on_carrier = false;
};

// Watches a door that started until nothing of it runs:
//  1. The door may run minutes from its start (none: no limit; 0 ends it
//     at once), counted on the door's monotonic clock.
//  2. It has ended by itself when its first process exits before korvanex
//     sends the first step of the ending: its own status, whatever arrives
//     in the same wait; what it left running is then ended silently.
//  3. Otherwise a signal, then the caller's hang-up, then the time, then a
//     DOSBox that never connected fix the reason, and the ending begins:
//     for a door that ends_by_carrier (unless DOSBox never connected)
//     kDropCarrier, and kCarrierGraceMilliseconds later the rest; the rest
//     is kHangUp, kEndingStepMilliseconds later kTerminate if anything still
//     runs, as long again later kKill. Once the first step is sent the reason
//     stays, whatever the door then exits with; a door whose first process
//     exits between kDropCarrier and kHangUp ended on the lost carrier.
//  4. The watch ends as soon as nothing of the door runs, or one step's
//     time after kKill.
DoorOutcome SuperviseDoor(DoorProcess& door,
                          std::optional<std::int64_t> minutes,
                          bool ends_by_carrier = false);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOOR_SUPERVISION_H_
