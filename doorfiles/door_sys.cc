/*
 * Builds a 32-line door file in memory from one request and writes it in one go. The lines carry
 * no labels, so the order of the AddLine calls is the format: one call more or less shifts every
 * field after it.
 */
#include "doorfiles/door_sys.h"

#include "common/placeholder_phone.h"

namespace korvanex {
namespace {

// Any port other than 1 to 4, "0" included, gives "CON:".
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

DoorLineFile RenderDoorSys(const DoorRequest& request) {
  DoorLineFile file{std::string(kDoorSysName)};
  file.AddLine(PortText(request.port));
  file.AddLine(request.baud);
  for (std::string_view fixed : {"8", "1", "N", "Y", "N", "Y", "Y"}) {
    file.AddLine(fixed);
  }
  file.AddLine(FullName(request));
  file.AddLine(" ");
  file.AddLine(kPlaceholderPhone);
  file.AddLine(kPlaceholderPhone);
  for (std::string_view fixed :
       {"KLAXONBRIDGE", "0", "0", "01/01/80", "3480"}) {
    file.AddLine(fixed);
  }
  file.AddLine(request.time_left);
  file.AddLine(GraphicsText(request.graphics));
  for (std::string_view fixed : {"23", "N", "1", "1", "01/01/99", "2", "N", "0",
                                 "0", "0", "999999", " "}) {
    file.AddLine(fixed);
  }
  return file;
}

void WriteDoorSys(const DoorRequest& request, FileSystem& files) {
  RenderDoorSys(request).WriteTo(files);
}

}  // namespace korvanex
