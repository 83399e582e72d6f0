/*
 * Lays out the 12 lines of a DORINFO file from the caller's request and the board's names, then
 * writes it under a name that contains the node. The name is made during rendering and travels
 * with the lines, so the name returned is the one written to.
 */
#include "doorfiles/dor_info.h"

namespace korvanex {
namespace {

std::string_view PortText(std::string_view port) {
  if (port == "1") return "COM1";
  if (port == "2") return "COM2";
  if (port == "3") return "COM3";
  if (port == "4") return "COM4";
  return "Local";
}

// Anything other than "C" or "M" falls through to "1".
std::string_view GraphicsCode(std::string_view graphics) {
  if (graphics == "C") return "3";
  if (graphics == "M") return "2";
  return "1";
}

}  // namespace

DoorLineFile RenderDorInfo(const DoorRequest& request, const BoardInfo& board) {
  // The node text goes in whole: node "3" gives "DORINFO3.DEF".
  DoorLineFile file{"DORINFO" + request.node + ".DEF"};
  file.AddLine(board.board_name);
  file.AddLine(board.sysop_first_name);
  file.AddLine(board.sysop_last_name);
  file.AddLine(PortText(request.port));
  file.AddLine(request.baud + " BAUD,N,8,1");
  file.AddLine("0");
  file.AddLine(request.first_name);
  file.AddLine(request.last_name);
  file.AddLine("N/A");
  file.AddLine(GraphicsCode(request.graphics));
  file.AddLine(request.security);
  file.AddLine(request.time_left);
  return file;
}

std::string WriteDorInfo(const DoorRequest& request, const BoardInfo& board,
                         FileSystem& files) {
  const DoorLineFile file = RenderDorInfo(request, board);
  file.WriteTo(files);
  return file.name();
}

}  // namespace korvanex
