#include "run/door_type_rules.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/door_file_text.h"

namespace korvanex {

Refusal UnknownDoorType(std::string_view word, RefusalScreen screen) {
  return Refusal({"door type ", word,
                  " is not one korvanex knows (korvanex --help lists them)"},
                 screen);
}

Refusal FieldOffItsRule(const FieldRefusal& refusal, std::string_view keyword,
                        std::string_view head, RefusalScreen screen) {
  const bool empty = refusal.value.empty();
  if (empty && refusal.which == DoorField::kFirstName) {
    return Refusal({head, "the door line has no caller's name after the node"},
                   screen);
  }
  return Refusal({head, empty ? "an empty " : "", refusal.field,
                  empty ? "" : " ", refusal.value, " is not one ", keyword,
                  " takes (", refusal.accepted, ")"},
                 screen);
}

std::optional<Refusal> RefuseOptionsForType(const DoorType& type,
                                            const DoorOptions& options) {
  const bool takes_socket = type.modern.socket == TelnetSocket::kTaken;
  if (options.dosbox && takes_socket) {
    return Refusal({"--dosbox takes no ", type.keyword,
                    " door: a DOS door does not read ", type.file_name});
  }
  // Relayed, the socket is the caller's for any type.
  if (options.socket && !takes_socket && !options.dosbox && !options.pty) {
    // The types that take a socket, as the table has them: "DOOR32 and
    // BBSDEV".
    std::vector<std::string_view> pieces = {"--socket is for door types "};
    std::size_t named = 0;
    for (const DoorType& each : DoorTypes()) {
      if (each.modern.socket != TelnetSocket::kTaken) continue;
      if (named++ > 0) pieces.push_back(" and ");
      pieces.push_back(each.keyword);
    }
    pieces.push_back(" only");
    return Refusal(std::span<const std::string_view>(pieces));
  }
  return std::nullopt;
}

std::optional<Refusal> RefuseTheSocket(const DoorOptions& options,
                                       std::string_view baud,
                                       DoorProcess& doors) {
  if (baud == "0") return Refusal("--socket needs a speed other than 0");
  const std::string_view text = options.socket->text;
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  if (!doors.HoldsSocket(number)) {
    return Refusal({"--socket ", text, " is no open socket"});
  }
  return std::nullopt;
}

bool CallerNamesFit(const DoorType& type, const DoorRequest& request) {
  return type.modern.names != NameText::kUtf8 ||
         (CanWriteAsUtf8(request.first_name) &&
          CanWriteAsUtf8(request.last_name));
}

Refusal CallerNamesOffTheType(const DoorType& type, std::string_view head,
                              RefusalScreen screen) {
  return Refusal({head, "the caller's name is not valid UTF-8, which ",
                  type.file_name, " holds"},
                 screen);
}

}  // namespace korvanex
