#include <algorithm>
#include <string>

#include "common/utc_time.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"
#include "platform/door_file_text.h"

namespace korvanex {
namespace {

// A name's pieces joined, as UTF-8.
std::string Utf8Name(const NamePieces& pieces) {
  std::string name(pieces[0].size() + pieces[1].size() + pieces[2].size(), ' ');
  char* at = name.data();
  for (const std::string_view piece : pieces) {
    at = std::copy(piece.begin(), piece.end(), at);
  }
  return AsUtf8(name);
}

std::string_view CommType(const DoorRequest& request) {
  if (!request.socket.empty()) return "socket";
  return request.port == "0" ? "local" : "stdio";
}

}  // namespace

// A remote caller on a serial port is on the door's standard input and
// output: korvanex holds no serial handle to name. The caller must leave
// TIMELEFT minutes after the run's second, uncapped, as a time cannot
// overflow.
void RenderBbsDevDrp(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  const std::string name = Utf8Name(CallerName(request));
  const std::string leave =
      UtcTimeText(input.clock.UtcSeconds() +
                  std::int64_t{WholeMinutes(request.time_left)} * 60);
  file.AddLines({"1.0", CommType(request), request.socket, name, name, "80",
                 "25", GraphicsFlag(request, "Y", "N"), "N", "", leave,
                 "IBM437", "en-US", "KORVANEX"});        // 1-14
  file.AddLine(AsUtf8(input.board.board_name));          // 15
  file.AddLine(Utf8Name(SysopName(input.board)));        // 16
  file.AddLines({request.security, request.node, "N"});  // 17-19
}

}  // namespace korvanex
