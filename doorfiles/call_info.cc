#include "common/placeholder_phone.h"
#include "doorfiles/date_time_stamp.h"
#include "doorfiles/renderers.h"

namespace korvanex {
namespace {

std::string_view SpeedCode(std::string_view baud) {
  if (baud == "300") return "1";
  if (baud == "1200") return "2";
  return "0";
}

std::string_view GraphicsWord(std::string_view graphics) {
  return graphics == "N" ? "MONO" : "COLOR";
}

std::string_view ModeWord(std::string_view port) {
  return port == "0" ? "LOCAL" : "REMOTE";
}

// Local mode shows only in the mode word; its port name is still COM1.
std::string_view PortName(std::string_view port) {
  if (port == "2") return "COM2";
  if (port == "3") return "COM3";
  if (port == "4") return "COM4";
  return "COM1";
}

}  // namespace

void RenderCallInfo(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  const ClockReading now = input.clock.Now();
  const std::string date = DateStamp(now);
  file.AddLine({request.first_name, " ", request.last_name});
  file.AddLine(SpeedCode(request.baud));
  file.AddLines({"Earth", "100"});
  file.AddLine(request.time_left);
  file.AddLine(GraphicsWord(request.graphics));
  file.AddLines({"\x03", "13", "20", "22:28", "22:26", "ABCDEFGHYZ", "0",
                 "1000", "9999", "9999", kPlaceholderPhone});
  file.AddLine({date, " ", TimeStamp(now)});
  file.AddLines({"NOVICE", "N", date, "333", "23", "13", "3", "9999", "8"});
  file.AddLine(ModeWord(request.port));
  file.AddLine(PortName(request.port));
  file.AddLine("01/03/87");
}

}  // namespace korvanex
