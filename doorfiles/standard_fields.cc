#include "doorfiles/standard_fields.h"

namespace korvanex {

std::string_view TrimmedLastName(const DoorRequest& request) {
  std::string_view last = request.last_name;
  const std::size_t end = last.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view()
                                       : last.substr(0, end + 1);
}

void AddCallerName(DoorLineFile& file, const DoorRequest& request) {
  const std::string_view last = TrimmedLastName(request);
  if (last.empty()) {
    file.AddLine(request.first_name);
  } else {
    file.AddLine({request.first_name, " ", last});
  }
}

void AddSysopName(DoorLineFile& file, const BoardInfo& board) {
  if (board.sysop_last_name.empty()) {
    file.AddLine(board.sysop_first_name);
  } else {
    file.AddLine({board.sysop_first_name, " ", board.sysop_last_name});
  }
}

std::string SecondsLeft(const DoorRequest& request) {
  long minutes = 0;
  for (const char digit : request.time_left) {
    minutes = minutes * 10 + (digit - '0');
  }
  return std::to_string(minutes * 60);
}

}  // namespace korvanex
