#include <algorithm>
#include <cstdint>
#include <string>

#include "boardfiles/board_file_lines.h"
#include "common/door_request.h"
#include "common/utc_time.h"

namespace korvanex {
namespace {

// "1." and one or more digits: 1.0, or a later minor version, whose added
// lines are not read.
bool IsVersionOne(std::string_view version) {
  return version.size() > 2 && version.starts_with("1.") &&
         AllDigits(version.substr(2));
}

// The port of a UART's parameter "HHHH,N", N an interrupt 0 to 15: the
// classic addresses of COM1 to COM4; nullopt for any other.
std::optional<std::string_view> PortOfUart(std::string_view parameter) {
  const std::size_t comma = parameter.find(',');
  if (comma != 4) return std::nullopt;
  const std::string_view irq = parameter.substr(comma + 1);
  if (irq.empty() || irq.size() > 2 || !AllDigits(irq) ||
      (irq.size() == 2 && (irq[0] != '1' || irq[1] > '5'))) {
    return std::nullopt;
  }
  constexpr std::pair<std::string_view, std::string_view> kAddresses[] = {
      {"03F8", "1"}, {"02F8", "2"}, {"03E8", "3"}, {"02E8", "4"}};
  for (const auto& [address, port] : kAddresses) {
    if (SameWordIgnoringCase(parameter.substr(0, 4), address)) return port;
  }
  return std::nullopt;
}

// Line 2's comm type and line 3's parameter as the port, and the socket
// for a telnet caller.
void ReadCommType(BoardFileLines& lines, BoardFileCaller& caller) {
  const std::string_view comm = lines.Text(2);
  const std::string_view parameter = lines.Text(3);
  if (lines.refused()) return;
  const auto word = [comm](std::string_view each) {
    return SameWordIgnoringCase(comm, each);
  };
  const auto no_parameter = [&](std::string_view port) {
    if (!parameter.empty()) {
      lines.Refuse(3, "the comm type " + std::string(comm) +
                          " takes no parameter, and the line holds " +
                          std::string(parameter));
      return;
    }
    caller.port = {port, 2};
  };
  if (word("local")) {
    no_parameter("0");
  } else if (word("stdio")) {
    no_parameter("1");
  } else if (word("socket")) {
    const auto socket =
        AllDigits(parameter) ? SocketOfDigits(parameter) : std::nullopt;
    if (!socket) {
      lines.Refuse(3, "the socket " + std::string(parameter) +
                          " is not a whole number from 1 to 2147483647");
      return;
    }
    caller.port = {"1", 2};
    caller.socket = *socket;
  } else if (word("fossil")) {
    if (parameter.size() != 1 || parameter[0] < '0' || parameter[0] > '3') {
      lines.Refuse(3, "the FOSSIL port " + std::string(parameter) +
                          " is none of 0 to 3");
      return;
    }
    constexpr std::string_view kPorts = "1234";
    caller.port = {
        kPorts.substr(static_cast<std::size_t>(parameter[0] - '0'), 1), 3};
  } else if (word("uart")) {
    if (const auto port = PortOfUart(parameter)) {
      caller.port = {*port, 3};
    } else {
      lines.Refuse(3, "the UART " + std::string(parameter) +
                          " is none of 03F8,4 02F8,3 03E8,4 02E8,3 (COM1 to "
                          "COM4, any interrupt 0 to 15)");
    }
  } else if (word("serial") || word("winserial")) {
    lines.Refuse(2, "the comm type " + std::string(comm) +
                        " passes a handle, which no other door file can");
  } else {
    lines.Refuse(2, "the comm type " + std::string(comm) +
                        " is none of local, stdio, socket, fossil, uart");
  }
  // The file names no speed: the highest the classic layouts list for a
  // remote caller, 0 for a local one.
  if (!lines.refused())
    caller.baud = {caller.port.text == "0" ? "0" : "38400", 2};
}

// Line 11: the time the caller must leave. Empty is no limit, which a door
// is told as the most minutes; a past time is refused.
void ReadMinutes(BoardFileLines& lines, std::int64_t now,
                 BoardFileCaller& caller) {
  const std::string_view leave = lines.Text(11);
  if (lines.refused()) return;
  std::int64_t minutes = kMostMinutes;
  if (!leave.empty()) {
    const std::optional<std::int64_t> at = ReadUtcTime(leave);
    if (!at) {
      lines.Refuse(11, "the time " + std::string(leave) +
                           (HasUtcTimeForm(leave)
                                ? " is no real date and time"
                                : " is not YYYY-MM-DDTHH:MM:SS and Z or "
                                  "+HH:MM"));
      return;
    }
    if (*at < now) {
      lines.Refuse(11, "the time " + std::string(leave) + " is already past");
      return;
    }
    minutes = std::min<std::int64_t>((*at - now) / 60, kMostMinutes);
  }
  caller.minutes = {caller.Keep(std::to_string(minutes)), 11};
}

// Line 17: a whole number, or the words of the DORINFO convention.
void ReadSecurity(BoardFileLines& lines, BoardFileCaller& caller) {
  const std::string_view security = lines.Text(17);
  if (lines.refused()) return;
  if (SameWordIgnoringCase(security, "sysop")) {
    caller.security = {"100", 17};
  } else if (SameWordIgnoringCase(security, "cosysop")) {
    caller.security = {"80", 17};
  } else if (!security.empty() && AllDigits(security)) {
    caller.security = {security, 17};
  } else {
    lines.Refuse(17, "security " + std::string(security) +
                         " is none of a whole number, sysop or cosysop");
  }
}

}  // namespace

// The lines are read in their order, so the first bad line is the one
// refused; the file is UTF-8 throughout, and a line of bytes that are not
// is refused where it stands in that order.
void ReadBbsDevDrp(BoardFileLines& lines, std::int64_t now,
                   BoardFileCaller& caller) {
  const int not_utf8 = lines.FirstLineNotUtf8();
  const auto utf8_before = [&](int line) {
    if (not_utf8 != 0 && not_utf8 <= line) {
      lines.Refuse(not_utf8, "the line is not valid UTF-8");
    }
  };
  utf8_before(1);
  const std::string_view version = lines.Text(1);
  if (!lines.refused() && !IsVersionOne(version)) {
    lines.Refuse(1, "the version " + std::string(version) +
                        " is not one korvanex reads (1.0, or 1. and digits)");
  }
  utf8_before(3);
  ReadCommType(lines, caller);
  utf8_before(4);
  caller.name = {lines.Text(4), 4};
  // Refused here, in line order, before any later line is looked at.
  if (!lines.refused() && caller.name.text.empty()) {
    lines.Refuse(4, "the caller's name is empty");
  }
  utf8_before(8);
  const std::string_view graphics = lines.Text(8);
  if (SameWordIgnoringCase(graphics, "Y")) {
    caller.graphics = {"C", 8};
  } else if (SameWordIgnoringCase(graphics, "N")) {
    caller.graphics = {"N", 8};
  } else if (!lines.refused()) {
    lines.Refuse(8,
                 "graphics " + std::string(graphics) + " is neither Y nor N");
  }
  utf8_before(11);
  ReadMinutes(lines, now, caller);
  utf8_before(16);
  SetBoard(caller, 15, lines.Text(15));
  SetSysop(caller, 16, lines.Text(16));
  utf8_before(17);
  ReadSecurity(lines, caller);
  utf8_before(18);
  caller.node = {lines.Number(18, "the node"), 18};
  if (not_utf8 != 0) lines.Refuse(not_utf8, "the line is not valid UTF-8");
}

}  // namespace korvanex
