/*
 * Watches a started door until its first process has exited and its group has ended, and settles
 * why it ended. The first cause found stays the reason; from then on the loop sends stronger and
 * stronger ending steps, with a wait after each, until the group is gone or the steps run out.
 */
#include "session/door_supervision.h"

#include <climits>

namespace korvanex {

DoorOutcome SuperviseDoor(DoorProcess& door,
                          std::optional<std::int64_t> minutes,
                          bool ends_by_carrier) {
  const std::int64_t started = door.MonotonicMilliseconds();
  // A limit of 5 minutes gives started + 300000 milliseconds.
  const std::int64_t deadline =
      minutes ? started + *minutes * 60'000 : INT64_MAX;
  std::optional<DoorOutcome> outcome;
  bool first_process_exited = false;
  // The ending's steps, the next to send, whether the ending has begun,
  // and when the next step is due.
  constexpr DoorEnding kSteps[] = {DoorEnding::kDropCarrier,
                                   DoorEnding::kHangUp, DoorEnding::kTerminate,
                                   DoorEnding::kKill};
  // Index 0, the carrier drop, is skipped unless ends_by_carrier selects it below.
  int step = 1;  // in kSteps
  bool ending = false;
  std::int64_t next_step = INT64_MAX;
  const auto send_step = [&] {
    if (step < 4) door.End(kSteps[step]);
    next_step =
        door.MonotonicMilliseconds() +
        (step == 0 ? kCarrierGraceMilliseconds : kEndingStepMilliseconds);
    ++step;
    ending = true;
  };

  for (;;) {
    const DoorEvents events = door.Wait(ending ? next_step : deadline);
    if (events.door_exited) {
      first_process_exited = true;
      if (!outcome) {
        outcome = DoorOutcome{DoorEndReason::kByItself, events.door_status};
      } else if (ending && step == 1) {
        // Only the carrier has dropped: the door ended by itself on it.
        outcome->ended_on_carrier = true;
        outcome->door_status = events.door_status;
      }
    }
    // The first process may leave others of its group running, so its exit alone does not end the
    // watch; the ending steps then go to those left.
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
    if (!ending && ends_by_carrier &&
        outcome->reason != DoorEndReason::kByItself &&
        outcome->reason != DoorEndReason::kNeverConnected) {
      step = 0;
    }
    if (!ending || door.MonotonicMilliseconds() >= next_step) {
      // All four steps are sent and the last wait is over, so the watch stops.
      if (step == 4) break;
      send_step();
    }
  }
  return *outcome;
}

}  // namespace korvanex
