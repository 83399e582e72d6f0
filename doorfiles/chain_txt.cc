/*
 * Appends 31 unlabelled lines in strict order, mixing fixed texts with request and board values,
 * so adding or dropping one shifts every later field.
 */
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

void RenderChainTxt(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLine("1");                  // 1
  AddShortCallerName(file, request);  // 2
  AddShortCallerName(file, request);  // 3
  file.AddLines({"", "21", "M", "0", "01/01/80", "80", "24", request.security,
                 "0", "0", GraphicsFlag(request, "1", "0"),
                 request.port == "0" ? "0" : "1"});  // 4-15
  // Minutes are capped before being multiplied by 60: 45 gives 2700.
  file.AddLine(SecondsLeft(request));                // 16
  file.AddLines({"C:\\", "C:\\", "NODE.LOG", SpeedOr(request, "KB"),
                 request.port, ShortLine(input.board.board_name)});    // 17-22
  AddShortSysopName(file, input.board);                                // 23
  file.AddLines({"0", "0", "0", "0", "0", "0", "8N1", request.baud});  // 24-31
}

}  // namespace korvanex
