/*
 * Appends the 12 lines of the RBBS layout to the file it is given, board and sysop first, then the
 * connection, then the caller.
 */
#include "doorfiles/renderers.h"

namespace korvanex {
namespace {

// Port "0", like anything outside 1 to 4, becomes "Local".
std::string_view PortText(std::string_view port) {
  if (port == "1") return "COM1";
  if (port == "2") return "COM2";
  if (port == "3") return "COM3";
  if (port == "4") return "COM4";
  return "Local";
}

std::string_view GraphicsCode(std::string_view graphics) {
  if (graphics == "C") return "3";
  if (graphics == "M") return "2";
  return "1";
}

}  // namespace

// Line 8 is the last name as cut: one blank for a one-word name.
void RenderRbbsDorInfo(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLines({input.board.board_name, input.board.sysop_first_name,
                 input.board.sysop_last_name, PortText(request.port)});
  file.AddLine({request.baud, " BAUD,N,8,1"});
  file.AddLines({"0", request.first_name, request.last_name, "N/A",
                 GraphicsCode(request.graphics), request.security,
                 request.time_left});
}

}  // namespace korvanex
