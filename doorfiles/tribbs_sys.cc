/*
 * Writes TRIBBS.SYS strictly in line order, since a line's position alone tells a door what it
 * means.
 */
#include "common/placeholder_phone.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

void RenderTriBbsSys(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLine("1");                  // 1
  AddShortCallerName(file, request);  // 2
  file.AddLines({"", request.security, "N", GraphicsFlag(request, "Y", "N"),
                 MinutesLeft(request), kPlaceholderPhone, "", "01/01/80",
                 request.node, request.port, SpeedOr(request, "0"),
                 SpeedOr(request, "0"), "Y", "N",
                 ShortLine(input.board.board_name)});  // 3-17
  AddShortSysopName(file, input.board);                // 18
  AddShortCallerName(file, request);                   // 19
  // OpenDoors reads 20 lines and refuses a shorter file, so this one must stay.
  file.AddLine("N");                                   // 20
}

}  // namespace korvanex
