#include "session/door_supervision.h"

#include <climits>

namespace korvanex {

DoorOutcome SuperviseDoor(DoorProcess& door,
                          std::optional<std::int64_t> minutes) {
  const std::int64_t started = door.MonotonicMilliseconds();
  const std::int64_t deadline =
      minutes ? started + *minutes * 60'000 : INT64_MAX;
  std::optional<DoorOutcome> outcome;
  bool first_process_exited = false;
  // The ending's steps sent so far, and when the next is due.
  int steps_sent = 0;
  std::int64_t next_step = INT64_MAX;
  const auto send_step = [&] {
    constexpr DoorEnding kSteps[] = {DoorEnding::kHangUp,
                                     DoorEnding::kTerminate, DoorEnding::kKill};
    if (steps_sent < 3) door.End(kSteps[steps_sent]);
    ++steps_sent;
    next_step = door.MonotonicMilliseconds() + kEndingStepMilliseconds;
  };

  for (;;) {
    const DoorEvents events = door.Wait(steps_sent > 0 ? next_step : deadline);
    if (events.door_exited) {
      first_process_exited = true;
      if (!outcome)
        outcome = DoorOutcome{DoorEndReason::kByItself, events.door_status};
    }
    if (first_process_exited && events.group_ended) break;
    if (!outcome) {
      if (events.signalled) {
        outcome = DoorOutcome{DoorEndReason::kSignalled, 0};
      } else if (events.hung_up) {
        outcome = DoorOutcome{DoorEndReason::kHungUp, 0};
      } else if (door.MonotonicMilliseconds() >= deadline) {
        outcome = DoorOutcome{DoorEndReason::kTimeRanOut, 0};
      } else if (events.never_connected) {
        outcome = DoorOutcome{DoorEndReason::kNeverConnected, 0};
      }
    }
    if (!outcome) continue;
    if (steps_sent == 0 || door.MonotonicMilliseconds() >= next_step) {
      if (steps_sent == 3) break;
      send_step();
    }
  }
  return *outcome;
}

}  // namespace korvanex
