/*
 * Appends the 12 lines of the standard DORINFO layout, with the last name trimmed and the minutes
 * capped.
 */
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

void RenderStandardDorInfo(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLines({input.board.board_name, input.board.sysop_first_name,
                 input.board.sysop_last_name});  // 1-3
  // Port 0 is written as "COM0", with no word of its own for a local caller.
  file.AddLine({"COM", request.port});           // 4
  file.AddLine({request.baud, " BAUD,N,8,1"});   // 5
  file.AddLines({"0", request.first_name, TrimmedLastName(request), "",
                 GraphicsFlag(request, "1", "0"), request.security,
                 MinutesLeft(request)});  // 6-12
}

}  // namespace korvanex
