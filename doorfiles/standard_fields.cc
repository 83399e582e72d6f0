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

namespace {

long WholeMinutes(std::string_view digits) {
  long minutes = 0;
  for (const char digit : digits) minutes = minutes * 10 + (digit - '0');
  return minutes;
}

}  // namespace

std::string_view MinutesLeft(const DoorRequest& request) {
  return WholeMinutes(request.time_left) > WholeMinutes(kMostMinutes)
             ? kMostMinutes
             : request.time_left;
}

std::string SecondsLeft(const DoorRequest& request) {
  return std::to_string(WholeMinutes(MinutesLeft(request)) * 60);
}

}  // namespace korvanex
