#include "run/board_file_road.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "boardfiles/board_file.h"
#include "cmdline/door_command_line.h"
#include "platform/command_tail.h"
#include "platform/tail_cut.h"
#include "run/board_file_bytes.h"
#include "run/door_file_writing.h"
#include "run/door_type_rules.h"
#include "session/door_run_plan.h"

namespace korvanex {
namespace {

constexpr RefusalScreen kLineOnly = RefusalScreen::kNone;

// The board file's values as a classic type cuts them from a typed line
// (one character of port, graphics and node), but never upper-cased nor
// cut at 126 bytes. The fields are a few bytes each, so the room for the
// line is made at once; the request views line.
std::optional<DoorRequest> CutAsTyped(const DoorType& type,
                                      const BoardFileCaller& caller,
                                      InlineText<512>& line) {
  const std::initializer_list<std::string_view> fields = {
      caller.port.text,     caller.baud.text,    caller.graphics.text,
      caller.security.text, caller.minutes.text, caller.node.text,
      caller.name.text};
  std::size_t size = type.keyword.size();
  for (const std::string_view field : fields) size += 1 + field.size();
  char* out = line.Extend(size);
  out = std::copy(type.keyword.begin(), type.keyword.end(), out);
  for (const std::string_view field : fields) {
    *out++ = ' ';
    out = std::copy(field.begin(), field.end(), out);
  }
  return ParseDoorCommandLine(line.view(), type.field_rules);
}

// The board file's values as a standard type takes them from a typed
// line, whole words: every value but the name is one word (digits, or
// C or N), so each is its field as it stands, and the name is cut at its
// first blank into first and last name, as the line's would be.
DoorRequest RequestOfTheFile(const DoorType& type,
                             const BoardFileCaller& caller) {
  DoorRequest request;
  request.door_type = type.keyword;
  request.port = caller.port.text;
  request.baud = caller.baud.text;
  request.graphics = caller.graphics.text;
  request.security = caller.security.text;
  request.time_left = caller.minutes.text;
  request.node = caller.node.text;
  const std::string_view name = caller.name.text;
  const std::size_t blank = name.find(' ');
  request.first_name = name.substr(0, blank);
  request.last_name =
      blank == std::string_view::npos ? " " : name.substr(blank + 1);
  return request;
}

// The value of the board's file a refused field came from.
const BoardFileValue& SourceOf(DoorField field, const BoardFileCaller& caller) {
  switch (field) {
    case DoorField::kPort:
      return caller.port;
    case DoorField::kBaud:
      return caller.baud;
    case DoorField::kGraphics:
      return caller.graphics;
    case DoorField::kNode:
      return caller.node;
    case DoorField::kSecurity:
      return caller.security;
    case DoorField::kTimeLeft:
      return caller.minutes;
    case DoorField::kFirstName:
      break;
  }
  return caller.name;
}

// "door.sys line 4: " for a value the file holds on a line, "door.sys: "
// for one it does not.
std::string Where(std::string_view file, const BoardFileValue& value) {
  std::string head(file);
  if (value.line != 0) (head += " line ") += std::to_string(value.line);
  return head += ": ";
}

Refusal FieldOfTheFileOffItsRule(const FieldRefusal& refusal,
                                 const DoorType& type,
                                 const BoardFileCaller& caller,
                                 std::string_view file) {
  const std::string head = Where(file, SourceOf(refusal.which, caller));
  // Minutes worked out from seconds are named with the seconds the file
  // holds.
  if (refusal.which == DoorField::kTimeLeft && caller.seconds.line != 0) {
    return Refusal({head, "seconds left ", caller.seconds.text, " make ",
                    refusal.value, " minutes, not a time left ", type.keyword,
                    " takes (", refusal.accepted, ")"});
  }
  return FieldOffItsRule(refusal, type.keyword, head, kLineOnly);
}

}  // namespace

RoadEnd TakeTheBoardFile(const RoadInput& input) {
  const DoorOptions& options = input.options;
  const std::string_view file = options.from->shown;
  if (input.tail.empty()) {
    return Refusal("--from needs the door type after the options");
  }
  if (input.tail_has_control_bytes ||
      input.tail.find(' ') != std::string_view::npos) {
    return Refusal("with --from the door line is the door type alone");
  }
  const DoorType* type = FindDoorType(input.tail);
  if (type == nullptr) return UnknownDoorType(input.tail, kLineOnly);
  if (auto refusal = RefuseOptionsForType(*type, options))
    return std::move(*refusal);

  // Read whole and closed before the door file is opened, so the board's
  // own file may be rewritten in place.
  BoardFileBytes bytes;
  if (auto refusal = ReadBoardFileBytes(input.platform.files, *options.from,
                                        LaterWrites::kAllowed, bytes)) {
    return std::move(*refusal);
  }
  BoardFileCaller caller;
  if (const auto refusal =
          ReadBoardFile(options.from->text, bytes.view(),
                        input.platform.clock.UtcSeconds(), caller)) {
    return BoardFileRefusalLine(file, *refusal);
  }
  if (caller.name.text.empty()) {
    return Refusal({Where(file, caller.name), "the caller's name is empty"});
  }
  // A name longer than a typed line could carry is cut as the line would
  // be, never inside a character, and without the blanks the cut leaves at
  // its end, as every value of the file is.
  std::string_view name = caller.name.text;
  name = name.substr(0, Utf8CutLength(name, kMaxCommandTailLength));
  while (name.ends_with(' ')) name.remove_suffix(1);
  caller.name.text = name;
  // The door line a classic type's values make, which the request views.
  InlineText<512> typed_line;
  std::optional<DoorRequest> parsed =
      type->field_rules == FieldRules::kStandard
          ? RequestOfTheFile(*type, caller)
          : CutAsTyped(*type, caller, typed_line);
  if (!parsed) {
    return Refusal({file, ": the caller's fields cannot be cut"});
  }
  if (auto refusal = ValidateDoorRequest(*parsed, type->field_rules)) {
    return FieldOfTheFileOffItsRule(*refusal, *type, caller, file);
  }
  DoorRequest& request = *parsed;
  if (options.socket) {
    if (auto refusal =
            RefuseTheSocket(options, request.baud, input.platform.doors)) {
      return std::move(*refusal);
    }
  }
  // The file's telnet socket is the caller: the door's own with a type
  // that takes one, or the one DOSBox's bridge or the door's terminal
  // relays.
  if (type->modern.socket == TelnetSocket::kTaken || options.dosbox ||
      options.pty) {
    request.socket = options.socket ? options.socket->text : caller.socket;
  }
  if (!CallerNamesFit(*type, request)) {
    return CallerNamesOffTheType(*type, Where(file, caller.name), kLineOnly);
  }
  // The command was taken on the chance of a socket the file passes on.
  if (options.run && (request.socket.empty() || request.socket == "0")) {
    if (auto refusal = RecheckCommandWithoutSocket(options))
      return std::move(*refusal);
  }
  return WriteTheDoorFile(*type, request, input, &caller);
}

}  // namespace korvanex
