/*
 * Appends the 52 lines of the standard DOOR.SYS; the line numbers beside the calls must be kept in
 * step with the lists.
 */
#include "common/placeholder_phone.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

void RenderStandardDoorSys(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  // A local caller, on port 0, gets "COM0:".
  file.AddLine({"COM", request.port, ":"});  // 1
  file.AddLines({request.baud, "8", request.node, request.baud, "Y", "Y", "Y",
                 "Y"});          // 2-9
  AddCallerName(file, request);  // 10
  file.AddLines({"", kPlaceholderPhone, kPlaceholderPhone, "", request.security,
                 "1", "01/01/80"});    // 11-17
  file.AddLine(SecondsLeft(request));  // 18
  file.AddLines({MinutesLeft(request), GraphicsFlag(request, "GR", "NG"), "23",
                 "N", "1", "1", "01/01/99", "1", "Z", "0", "0", "0", "999999",
                 "01/01/80", "C:\\", "C:\\"});  // 19-34
  AddSysopName(file, input.board);              // 35
  AddCallerName(file, request);                 // 36
  file.AddLines({"00:00", "N", "N", "Y", "7", "0", "01/01/80", "00:00", "00:00",
                 "9999", "0", "0", "0", "None", "0", "0"});  // 37-52
}

}  // namespace korvanex
