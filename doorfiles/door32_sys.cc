#include "doorfiles/renderers.h"
#include "doorfiles/standard_fields.h"

namespace korvanex {

// A telnet caller is comm type 2 on the socket the door inherits; any other
// caller is comm type 0 with no handle, on the door's standard input and
// output, and a local one at speed 0, which the kits read as local.
void RenderDoor32Sys(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  const bool telnet = !request.socket.empty();
  file.AddLines({telnet ? "2" : "0", telnet ? request.socket : "0",
                 telnet ? request.baud : SpeedOr(request, "0"), "KORVANEX",
                 "1"});               // 1-5
  AddShortCallerName(file, request);  // 6
  AddShortCallerName(file, request);  // 7
  file.AddLines({request.security, MinutesLeft(request),
                 GraphicsFlag(request, "1", "0"), request.node});  // 8-11
}

}  // namespace korvanex
