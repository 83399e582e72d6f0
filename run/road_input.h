#ifndef KORVANEX_RUN_ROAD_INPUT_H_
#define KORVANEX_RUN_ROAD_INPUT_H_

#include <string_view>

#include "cmdline/door_options.h"
#include "run/korvanex_run.h"
#include "session/door_session.h"

namespace korvanex {

// What every road of a run is given: the system's services, the options
// as read, and the door line after them, normalised (upper-cased, cut at
// 126 bytes), which the screens echo.
struct RoadInput {
  const Platform& platform;
  const DoorOptions& options;
  std::string_view tail;
  bool tail_has_control_bytes = false;

  SessionServices session() const {
    return {platform.doors, platform.dos_box, platform.files, platform.console};
  }
};

}  // namespace korvanex

#endif  // KORVANEX_RUN_ROAD_INPUT_H_
