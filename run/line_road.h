#ifndef KORVANEX_RUN_LINE_ROAD_H_
#define KORVANEX_RUN_LINE_ROAD_H_

#include "run/road_end.h"
#include "run/road_input.h"

namespace korvanex {

// The caller from the typed door line: the line is cut into the type's
// fields and checked by its rules, then the door file is written (and with
// --run the door run). A line off its rules is refused with the usage
// screen and its echo.
RoadEnd TakeTheDoorLine(const RoadInput& input);

}  // namespace korvanex

#endif  // KORVANEX_RUN_LINE_ROAD_H_
