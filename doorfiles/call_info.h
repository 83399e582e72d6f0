#ifndef KORVANEX_DOORFILES_CALL_INFO_H_
#define KORVANEX_DOORFILES_CALL_INFO_H_

#include "common/door_request.h"
#include "doorfiles/door_line_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace korvanex {

inline constexpr std::string_view kCallInfoName = "CALLINFO.BBS";

// Lays out "CALLINFO.BBS" for door type "WILDCAT": 30 lines, stamped with the
// given date and time. The security and node fields are not part of it.
DoorLineFile RenderCallInfo(const DoorRequest& request,
                            const ClockReading& now);

// Reads the clock once and writes "CALLINFO.BBS" to the current directory.
void WriteCallInfo(const DoorRequest& request, Clock& clock, FileSystem& files);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_CALL_INFO_H_
