#include "common/placeholder_phone.h"
#include "doorfiles/date_time_stamp.h"
#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {
namespace {

// The lines in which the two layouts of CALLINFO.BBS differ.
struct CallInfoFields {
  std::string_view speed_code;  // line 2
  std::string_view security;    // line 4
  std::string_view time_left;   // line 5
  std::string_view port_name;   // line 29
};

// Any speed other than 300 and 1200 shares code 0, 2400 and 38400 alike.
std::string_view ClassicSpeedCode(std::string_view baud) {
  if (baud == "300") return "1";
  if (baud == "1200") return "2";
  return "0";
}

// A local caller has a code of its own; a speed without one is 7.
std::string_view StandardSpeedCode(const DoorRequest& request) {
  // The port is tested before the speed, so a local caller at 2400 gets 5, not 0.
  if (request.port == "0") return "5";
  const std::string_view baud = request.baud;
  if (baud == "300") return "1";
  if (baud == "1200") return "2";
  if (baud == "2400") return "0";
  if (baud == "9600") return "3";
  if (baud == "19200") return "4";
  if (baud == "38400") return "6";
  return "7";
}

// Only "N" gives MONO; any other value counts as colour.
std::string_view GraphicsWord(std::string_view graphics) {
  return graphics == "N" ? "MONO" : "COLOR";
}

std::string_view ModeWord(std::string_view port) {
  return port == "0" ? "LOCAL" : "REMOTE";
}

// Local mode shows only in the mode word; its port name is still COM1.
std::string_view ClassicPortName(std::string_view port) {
  if (port == "2") return "COM2";
  if (port == "3") return "COM3";
  if (port == "4") return "COM4";
  return "COM1";
}

// Lines 2 to 30; line 1, the caller's name, is the caller's to add.
void AddCallInfoLines(const DoorFileInput& input, const CallInfoFields& fields,
                      DoorLineFile& file) {
  const DoorRequest& request = input.request;
  const ClockReading now = input.clock.Now();
  const std::string date = DateStamp(now);
  // A value added or dropped here shifts every line after it.
  file.AddLines({fields.speed_code, "Earth", fields.security, fields.time_left,
                 GraphicsWord(request.graphics), "\x03", "13", "20", "22:28",
                 "22:26", "ABCDEFGHYZ", "0", "1000", "9999", "9999",
                 kPlaceholderPhone});         // 2-17
  file.AddLine({date, " ", TimeStamp(now)});  // 18
  file.AddLines({"NOVICE", "N", date, "333", "23", "13", "3", "9999", "8",
                 ModeWord(request.port), fields.port_name,
                 "01/03/87"});  // 19-30
}

}  // namespace

void RenderCallInfo(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLine({request.first_name, " ", request.last_name});
  // This layout writes a fixed security of 100 and passes the time left on as the request holds
  // it.
  AddCallInfoLines(input,
                   {ClassicSpeedCode(request.baud), "100", request.time_left,
                    ClassicPortName(request.port)},
                   file);
}

void RenderStandardCallInfo(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  // CallInfoFields holds only a view of this text, so the string must outlive the call below. Port
  // 5 gives COM5 here, where ClassicPortName falls back to COM1.
  const std::string port_name = "COM" + std::string(request.port);
  AddCallerName(file, request);  // 1
  AddCallInfoLines(input,
                   {StandardSpeedCode(request), request.security,
                    MinutesLeft(request), port_name},
                   file);               // 2-30
  file.AddLine(SpeedOr(request, "0"));  // 31
}

}  // namespace korvanex
