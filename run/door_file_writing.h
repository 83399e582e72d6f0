#ifndef KORVANEX_RUN_DOOR_FILE_WRITING_H_
#define KORVANEX_RUN_DOOR_FILE_WRITING_H_

#include "boardfiles/board_file.h"
#include "common/door_request.h"
#include "doorfiles/door_type.h"
#include "run/road_end.h"
#include "run/road_input.h"

namespace korvanex {

// The common end of both ways in: reads the board names the type needs,
// writes its door file where the options place it, and shows the success
// screen, or with --run runs the door on the whole file. Without
// KORVANEX.CFG the names come from the board's file (from, nullptr for a
// typed line) where it carries them, and are built in otherwise.
RoadEnd WriteTheDoorFile(const DoorType& type, DoorRequest& request,
                         const RoadInput& input, const BoardFileCaller* from);

}  // namespace korvanex

#endif  // KORVANEX_RUN_DOOR_FILE_WRITING_H_
