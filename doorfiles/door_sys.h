#ifndef KORVANEX_DOORFILES_DOOR_SYS_H_
#define KORVANEX_DOORFILES_DOOR_SYS_H_

#include "common/door_request.h"
#include "doorfiles/door_line_file.h"
#include "platform/file_system.h"

namespace korvanex {

inline constexpr std::string_view kDoorSysName = "DOOR.SYS";

// Lays out "DOOR.SYS" for door type "GAP": 32 lines. The security and node
// fields are not part of it.
DoorLineFile RenderDoorSys(const DoorRequest& request);

// Writes "DOOR.SYS" to the current directory.
void WriteDoorSys(const DoorRequest& request, FileSystem& files);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_DOOR_SYS_H_
