#ifndef KORVANEX_FUZZ_DOOR_LINE_RULES_H_
#define KORVANEX_FUZZ_DOOR_LINE_RULES_H_

// Which door lines each type accepts and what their fields are, written
// again from the README ("Usage", "The standard layouts") and not from the
// program's cutter and checks, so that a fuzzer can tell a line refused in
// error, or a field cut wrong, from the program's own answer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/door_request.h"
#include "utf8_statement.h"

namespace korvanex::fuzzing {

struct DoorLineVerdict {
  enum class Road { kUsage, kCutError, kAccepted } road;
  // For kAccepted: the fields, views of the tail; the type's keyword, and
  // whether it is one of the three classic types.
  DoorRequest request{};
  std::string_view keyword{};
  bool classic = false;
  std::string file_name{};
};

namespace line_rules {

inline constexpr std::string_view kClassic[] = {"GAP", "WILDCAT", "RBBS"};
inline constexpr std::string_view kStandard[] = {
    "DOORSYS", "DORINFO",  "CHAIN",  "SFDOORS",
    "TRIBBS",  "CALLINFO", "DOOR32", "BBSDEV"};

// The classic rule of the boards: a field is the text from a 1-based
// position for a length; past the end it is empty.
inline std::string_view Mid(std::string_view text, std::size_t start,
                            std::size_t length) {
  if (start > text.size()) return {};
  return text.substr(start - 1, length);
}

inline bool Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A whole number without a leading zero, from lowest to highest.
inline bool Between(std::string_view text, long lowest, long highest) {
  if (!Digits(text, 6) || (text.size() > 1 && text[0] == '0')) return false;
  const long number = std::stol(std::string(text));
  return number >= lowest && number <= highest;
}

}  // namespace line_rules

// The verdict on a normalised tail (no leading blank, upper case, no
// control byte) by the README's rules:
//  - the type is the text before the first blank; the line needs six
//    blanks at least, or it cannot be cut (the parameter-error screen);
//  - a classic type takes one character after the first, third and sixth
//    blanks as port, graphics and node, the text between the second and
//    third blanks as baud, between the fourth and fifth as security,
//    between the fifth and sixth as time left;
//  - a standard type takes whole words between the blanks, the node being
//    everything after the sixth blank when there is no seventh;
//  - the first name runs from the seventh blank to the eighth (or the
//    end); the last name is the rest after the eighth, or one blank;
//  - classic: port 0 to 4, baud 300, 1200 or 2400, graphics C, M or N,
//    node 0 to 9, a first name; standard: port 0 to 4, baud 300 to 999999
//    without a leading zero or 0 with port 0, graphics C, M or N, node 0
//    to 255 without a leading zero, a first name, security and time left
//    of 1 to 5 digits. An unknown type, or a field off its rule, is the
//    usage screen.
inline DoorLineVerdict JudgeDoorLine(std::string_view tail) {
  using namespace line_rules;
  using Road = DoorLineVerdict::Road;
  std::vector<std::size_t> blanks;  // 1-based positions
  for (std::size_t i = 0; i < tail.size() && blanks.size() < 8; ++i) {
    if (tail[i] == ' ') blanks.push_back(i + 1);
  }
  if (blanks.size() < 6) return {Road::kCutError};
  const auto blank = [&blanks](std::size_t k) {
    return k <= blanks.size() ? blanks[k - 1] : 0;
  };
  const auto between = [&](std::size_t from, std::size_t to) {
    return Mid(tail, blank(from) + 1, blank(to) - blank(from) - 1);
  };
  DoorLineVerdict verdict{Road::kAccepted};
  DoorRequest& r = verdict.request;
  r.tail = tail;
  r.door_type = tail.substr(0, blank(1) - 1);
  bool known = false;
  for (const std::string_view each : kClassic) {
    if (r.door_type == each) known = verdict.classic = true;
  }
  for (const std::string_view each : kStandard) {
    if (r.door_type == each) known = true;
  }
  verdict.keyword = r.door_type;
  const bool classic = verdict.classic;
  r.port = classic ? Mid(tail, blank(1) + 1, 1) : between(1, 2);
  r.baud = between(2, 3);
  r.graphics = classic ? Mid(tail, blank(3) + 1, 1) : between(3, 4);
  r.security = between(4, 5);
  r.time_left = between(5, 6);
  if (classic) {
    r.node = Mid(tail, blank(6) + 1, 1);
  } else if (blank(7) != 0) {
    r.node = between(6, 7);
  } else {
    r.node = tail.substr(blank(6));
  }
  if (blank(7) != 0) {
    const std::size_t end = blank(8) != 0 ? blank(8) : tail.size() + 1;
    r.first_name = Mid(tail, blank(7) + 1, end - blank(7) - 1);
  }
  r.last_name = blank(8) != 0 ? tail.substr(blank(8)) : std::string_view(" ");
  if (!known) return {Road::kUsage};

  const bool port = r.port.size() == 1 && r.port[0] >= '0' && r.port[0] <= '4';
  const bool graphics =
      r.graphics == "C" || r.graphics == "M" || r.graphics == "N";
  bool fields = port && graphics && !r.first_name.empty();
  if (classic) {
    fields = fields &&
             (r.baud == "300" || r.baud == "1200" || r.baud == "2400") &&
             r.node.size() == 1 && r.node[0] >= '0' && r.node[0] <= '9';
  } else {
    fields =
        fields &&
        ((r.baud == "0" && r.port == "0") || Between(r.baud, 300, 999999)) &&
        Between(r.node, 0, 255) && Digits(r.security, 5) &&
        Digits(r.time_left, 5);
  }
  if (!fields) return {Road::kUsage};
  // BBSDEV.DRP is UTF-8: a name of other bytes is refused on Linux.
  if (r.door_type == "BBSDEV" &&
      (!IsUtf8(r.first_name) || !IsUtf8(r.last_name))) {
    return {Road::kUsage};
  }

  // The file: DORINFO's node as a digit, A to Z for 10 to 35, 1 above;
  // RBBS's node digit; the type's own name otherwise.
  const int node = std::stoi(std::string(r.node));
  if (r.door_type == "RBBS") {
    verdict.file_name = "DORINFO" + std::string(r.node) + ".DEF";
  } else if (r.door_type == "DORINFO") {
    const char n = node < 10   ? static_cast<char>('0' + node)
                   : node < 36 ? static_cast<char>('A' + node - 10)
                               : '1';
    verdict.file_name = std::string("DORINFO") + n + ".DEF";
  } else if (r.door_type == "GAP" || r.door_type == "DOORSYS") {
    verdict.file_name = "DOOR.SYS";
  } else if (r.door_type == "WILDCAT" || r.door_type == "CALLINFO") {
    verdict.file_name = "CALLINFO.BBS";
  } else if (r.door_type == "CHAIN") {
    verdict.file_name = "CHAIN.TXT";
  } else if (r.door_type == "SFDOORS") {
    verdict.file_name = "SFDOORS.DAT";
  } else if (r.door_type == "TRIBBS") {
    verdict.file_name = "TRIBBS.SYS";
  } else if (r.door_type == "BBSDEV") {
    verdict.file_name = "BBSDEV.DRP";
  } else {
    verdict.file_name = "DOOR32.SYS";
  }
  return verdict;
}

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_DOOR_LINE_RULES_H_
