#include <string>

#include "common/utc_time.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"
#include "platform/door_file_text.h"

namespace korvanex {
namespace {

// The standard NAME as UTF-8: the first name, and one blank and the
// trimmed last name when there is one.
std::string CallerName(const DoorRequest& request) {
  const std::string_view last = TrimmedLastName(request);
  std::string name(request.first_name);
  if (!last.empty()) {
    name += ' ';
    name += last;
  }
  return AsUtf8(name);
}

std::string SysopName(const BoardInfo& board) {
  std::string name = board.sysop_first_name;
  if (!board.sysop_last_name.empty()) {
    name += ' ';
    name += board.sysop_last_name;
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
  std::int64_t minutes = 0;
  for (const char digit : request.time_left) {
    minutes = minutes * 10 + (digit - '0');
  }
  const std::string name = CallerName(request);
  const std::string leave =
      UtcTimeText(input.clock.UtcSeconds() + minutes * 60);
  file.AddLines({"1.0", CommType(request), request.socket, name, name, "80",
                 "25", GraphicsFlag(request, "Y", "N"), "N", "", leave,
                 "IBM437", "en-US", "KORVANEX"});        // 1-14
  file.AddLine(AsUtf8(input.board.board_name));          // 15
  file.AddLine(SysopName(input.board));                  // 16
  file.AddLines({request.security, request.node, "N"});  // 17-19
}

}  // namespace korvanex
