#include "doorfiles/standard_fields.h"

#include "common/inline_text.h"
#include "platform/door_file_text.h"

namespace korvanex {

std::string_view TrimmedLastName(const DoorRequest& request) {
  std::string_view last = request.last_name;
  const std::size_t end = last.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view()
                                       : last.substr(0, end + 1);
}

namespace {

// The blank between a first and a last name, when there is a last name.
std::string_view BlankBefore(std::string_view last) {
  return last.empty() ? std::string_view() : std::string_view(" ", 1);
}

}  // namespace

NamePieces CallerName(const DoorRequest& request) {
  const std::string_view last = TrimmedLastName(request);
  return {request.first_name, BlankBefore(last), last};
}

NamePieces SysopName(const BoardInfo& board) {
  const std::string_view last = board.sysop_last_name;
  return {board.sysop_first_name, BlankBefore(last), last};
}

namespace {

// A one-word name is one piece, the line a door file's most common.
void AddName(DoorLineFile& file, const NamePieces& name) {
  if (name[2].empty()) {
    file.AddLine(name[0]);
  } else {
    file.AddLine({name[0], name[1], name[2]});
  }
}

}  // namespace

std::string_view ShortLine(std::string_view text) {
  if (text.size() <= kMostShortLineBytes) return text;
  text = text.substr(0, DoorFileTextCutLength(text, kMostShortLineBytes));
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view()
                                       : text.substr(0, end + 1);
}

namespace {

// A name longer than the line may be is joined and then cut as a whole, so
// that a character that spans the cut is told as the line's own.
void AddShortName(DoorLineFile& file, const NamePieces& name) {
  if (name[0].size() + name[1].size() + name[2].size() <= kMostShortLineBytes) {
    AddName(file, name);
    return;
  }
  InlineText<256> line;
  for (const std::string_view piece : name) line.Append(piece);
  file.AddLine(ShortLine(line.view()));
}

}  // namespace

void AddShortCallerName(DoorLineFile& file, const DoorRequest& request) {
  AddShortName(file, CallerName(request));
}

void AddShortSysopName(DoorLineFile& file, const BoardInfo& board) {
  AddShortName(file, SysopName(board));
}

void AddCallerName(DoorLineFile& file, const DoorRequest& request) {
  AddName(file, CallerName(request));
}

void AddSysopName(DoorLineFile& file, const BoardInfo& board) {
  AddName(file, SysopName(board));
}

std::string_view MinutesLeft(const DoorRequest& request) {
  return WholeMinutes(request.time_left) > kMostMinutes ? kMostMinutesText
                                                        : request.time_left;
}

std::string SecondsLeft(const DoorRequest& request) {
  return std::to_string(WholeMinutes(MinutesLeft(request)) * 60);
}

}  // namespace korvanex
