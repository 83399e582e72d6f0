#include "doorfiles/call_info.h"

#include "common/placeholder_phone.h"
#include "doorfiles/date_time_stamp.h"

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

DoorLineFile RenderCallInfo(const DoorRequest& request,
                            const ClockReading& now) {
  const std::string date = DateStamp(now);
  DoorLineFile file{std::string(kCallInfoName)};
  file.AddLine(FullName(request));
  file.AddLine(SpeedCode(request.baud));
  file.AddLine("Earth");
  file.AddLine("100");
  file.AddLine(request.time_left);
  file.AddLine(GraphicsWord(request.graphics));
  file.AddLine("\x03");
  for (std::string_view fixed : {"13", "20", "22:28", "22:26", "ABCDEFGHYZ",
                                 "0", "1000", "9999", "9999"}) {
    file.AddLine(fixed);
  }
  file.AddLine(kPlaceholderPhone);
  file.AddLine(date + ' ' + TimeStamp(now));
  file.AddLine("NOVICE");
  file.AddLine("N");
  file.AddLine(date);
  for (std::string_view fixed : {"333", "23", "13", "3", "9999", "8"}) {
    file.AddLine(fixed);
  }
  file.AddLine(ModeWord(request.port));
  file.AddLine(PortName(request.port));
  file.AddLine("01/03/87");
  return file;
}

void WriteCallInfo(const DoorRequest& request, Clock& clock,
                   FileSystem& files) {
  RenderCallInfo(request, clock.Now()).WriteTo(files);
}

}  // namespace korvanex
