#ifndef KORVANEX_RUN_BOARD_FILE_ROAD_H_
#define KORVANEX_RUN_BOARD_FILE_ROAD_H_

#include "run/road_end.h"
#include "run/road_input.h"

namespace korvanex {

// The caller from the door file the board wrote (--from): the door line is
// the type alone, and the file's values become the line's fields, checked
// by the type's own rules as if the board had typed them. Every refusal is
// one line on standard error, naming the file and the line.
RoadEnd TakeTheBoardFile(const RoadInput& input);

}  // namespace korvanex

#endif  // KORVANEX_RUN_BOARD_FILE_ROAD_H_
