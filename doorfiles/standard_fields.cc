#include "doorfiles/standard_fields.h"

namespace korvanex {

std::string_view TrimmedLastName(const DoorRequest& request) {
  std::string_view last = request.last_name;
  const std::size_t end = last.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view()
                                       : last.substr(0, end + 1);
}

NamePieces CallerName(const DoorRequest& request) {
  const std::string_view last = TrimmedLastName(request);
  return {request.first_name, last.empty() ? "" : " ", last};
}

NamePieces SysopName(const BoardInfo& board) {
  const std::string_view last = board.sysop_last_name;
  return {board.sysop_first_name, last.empty() ? "" : " ", last};
}

void AddCallerName(DoorLineFile& file, const DoorRequest& request) {
  const NamePieces name = CallerName(request);
  file.AddLine({name[0], name[1], name[2]});
}

void AddSysopName(DoorLineFile& file, const BoardInfo& board) {
  const NamePieces name = SysopName(board);
  file.AddLine({name[0], name[1], name[2]});
}

long WholeMinutes(std::string_view digits) {
  long minutes = 0;
  for (const char digit : digits) minutes = minutes * 10 + (digit - '0');
  return minutes;
}

std::string_view MinutesLeft(const DoorRequest& request) {
  return WholeMinutes(request.time_left) > kMostMinutes ? kMostMinutesText
                                                        : request.time_left;
}

std::string SecondsLeft(const DoorRequest& request) {
  return std::to_string(WholeMinutes(MinutesLeft(request)) * 60);
}

}  // namespace korvanex
