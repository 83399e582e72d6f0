#ifndef KORVANEX_RUN_ROAD_END_H_
#define KORVANEX_RUN_ROAD_END_H_

#include <string>
#include <variant>

#include "common/exit_status.h"
#include "common/refusal.h"
#include "common/run_error.h"
#include "run/screens.h"

namespace korvanex {

// A fault a road could not get past (a file that failed, a field that could
// not be cut, memory that ran out), with what the line on standard error
// names before the message, and the board names the run was on: on the
// road of the built-in names the fault ends in the fatal report.
struct RunFault {
  RunError error;
  std::string subject;  // the file as named, or what the step worked on
  BoardNames names = BoardNames::kFromConfig;
};

// How a road ended: with the run's status once it did its work (the door
// file written and its screen shown, a text shown, the door's status), or
// refused, or on a fault. ConcludeRun turns the last two into the screen,
// the line and status 1.
using RoadEnd = std::variant<ExitStatus, Refusal, RunFault>;

}  // namespace korvanex

#endif  // KORVANEX_RUN_ROAD_END_H_
