#ifndef KORVANEX_RUN_CHECK_ROAD_H_
#define KORVANEX_RUN_CHECK_ROAD_H_

#include "run/road_end.h"
#include "run/road_input.h"

namespace korvanex {

// --check FILE: what a door reads from the board's file, on standard
// output; nothing is written. The status tells whether a measured door kit
// would misread it.
RoadEnd CheckTheBoardFile(const RoadInput& input);

}  // namespace korvanex

#endif  // KORVANEX_RUN_CHECK_ROAD_H_
