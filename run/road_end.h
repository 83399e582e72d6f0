#ifndef KORVANEX_RUN_ROAD_END_H_
#define KORVANEX_RUN_ROAD_END_H_

#include <initializer_list>
#include <string_view>
#include <variant>

#include "common/exit_status.h"
#include "common/inline_text.h"
#include "common/refusal.h"
#include "common/run_error.h"
#include "run/screens.h"

namespace korvanex {

// A fault a road could not get past (a file that failed, a field that could
// not be cut, memory that ran out), with what the line on standard error
// names before the message, and the board names the run was on: on the
// road of the built-in names the fault ends in the fatal report.
struct RunFault {
  RunFault(RunError fault, std::initializer_list<std::string_view> pieces,
           BoardNames on = BoardNames::kFromConfig)
      : error(fault), names(on) {
    for (const std::string_view piece : pieces) subject.Append(piece);
  }

  RunError error;
  // The file as named, or what the step worked on; in room of its own, so
  // a fault's line takes nothing from the heap.
  InlineText<256> subject;
  BoardNames names;
};

// How a road ended: with the run's status once it did its work (the door
// file written and its screen shown, a text shown, the door's status), or
// refused, or on a fault. ConcludeRun turns the last two into the screen,
// the line and status 1.
using RoadEnd = std::variant<ExitStatus, Refusal, RunFault>;

}  // namespace korvanex

#endif  // KORVANEX_RUN_ROAD_END_H_
