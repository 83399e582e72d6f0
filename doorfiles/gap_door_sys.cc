#include "common/placeholder_phone.h"
#include "doorfiles/renderers.h"

namespace korvanex {
namespace {

std::string_view PortText(std::string_view port) {
  if (port == "1") return "COM1:";
  if (port == "2") return "COM2:";
  if (port == "3") return "COM3:";
  if (port == "4") return "COM4:";
  return "CON:";
}

std::string_view GraphicsText(std::string_view graphics) {
  return graphics == "N" ? "NO" : "GR";
}

}  // namespace

// Line 10 is the first name, one blank and the last name, so a one-word
// name, whose last name is one blank, ends in two blanks.
void RenderGapDoorSys(const DoorFileInput& input, DoorLineFile& file) {
  const DoorRequest& request = input.request;
  file.AddLine(PortText(request.port));
  file.AddLine(request.baud);
  file.AddLines({"8", "1", "N", "Y", "N", "Y", "Y"});
  file.AddLine({request.first_name, " ", request.last_name});
  file.AddLines({" ", kPlaceholderPhone, kPlaceholderPhone, "KLAXONBRIDGE", "0",
                 "0", "01/01/80", "3480"});
  file.AddLine(request.time_left);
  file.AddLine(GraphicsText(request.graphics));
  file.AddLines({"23", "N", "1", "1", "01/01/99", "2", "N", "0", "0", "0",
                 "999999", " "});
}

}  // namespace korvanex
