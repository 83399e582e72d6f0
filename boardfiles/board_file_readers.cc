#include <optional>
#include <string>

#include "boardfiles/board_file_lines.h"

namespace korvanex {
namespace {

BoardFileValue At(int line, std::string_view text) { return {text, line}; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits the text starts with.
std::string_view LeadingDigits(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return text.substr(0, end);
}

// The first of two name lines that is not empty.
BoardFileValue Name(BoardFileLines& lines, int first, int second) {
  const std::string_view name = lines.Text(first);
  if (!name.empty()) return At(first, name);
  return At(second, lines.Text(second));
}

BoardFileValue Graphics(BoardFileLines& lines, int line,
                        std::initializer_list<std::string_view> none) {
  const std::string_view word = lines.Text(line);
  for (const std::string_view off : none) {
    if (SameWordIgnoringCase(word, off)) return At(line, "N");
  }
  return At(line, "C");
}

// A port word: COMn or COMn: is n, as it stands; the local words are port
// 0; nullopt for any other word.
std::optional<std::string_view> PortOfWord(
    std::string_view word, std::initializer_list<std::string_view> local) {
  if (word.size() >= 4 && SameWordIgnoringCase(word.substr(0, 3), "COM")) {
    std::string_view digits = word.substr(3);
    if (digits.ends_with(':')) digits.remove_suffix(1);
    if (!digits.empty() && AllDigits(digits)) {
      return digits;
    }
  }
  for (const std::string_view each : local) {
    if (SameWordIgnoringCase(word, each)) return "0";
  }
  return {};
}

BoardFileValue PortWord(BoardFileLines& lines, int line,
                        std::initializer_list<std::string_view> local) {
  const std::string_view word = lines.Text(line);
  if (lines.refused()) return {};
  if (auto port = PortOfWord(word, local)) return At(line, *port);
  lines.Refuse(line, "the port " + std::string(word) +
                         " is none of COMn, COMn: or a local "
                         "word");
  return {};
}

}  // namespace

void SetSysop(BoardFileCaller& caller, int line, std::string_view name) {
  if (name.empty()) return;
  caller.sysop_line = line;
  const std::size_t blank = name.find(' ');
  caller.sysop_first_name = name.substr(0, blank);
  caller.sysop_last_name = blank == std::string_view::npos
                               ? std::string_view()
                               : name.substr(blank + 1);
}

void SetBoard(BoardFileCaller& caller, int line, std::string_view name) {
  if (name.empty()) return;
  caller.board_name = name;
  caller.board_line = line;
}

namespace {

// Minutes from a line of seconds, refusing the line when it holds none.
BoardFileValue MinutesFromSeconds(BoardFileLines& lines, int line,
                                  BoardFileCaller& caller) {
  const std::string_view seconds = lines.Text(line);
  if (lines.refused()) return {};
  if (auto minutes = MinutesOfSeconds(seconds)) {
    caller.seconds = At(line, seconds);
    return At(line, caller.Keep(std::move(*minutes)));
  }
  lines.Refuse(line, "seconds left is not a whole number");
  return {};
}

}  // namespace

// Comm type 0 with speed 0 is a local caller, any other a remote one; comm
// type 2 with a handle of 1 to 2147483647 is a telnet caller on that
// socket, with one of 0 or below a caller on standard input and output.
// WWIV writes seconds where the others write minutes.
void ReadDoor32Sys(BoardFileLines& lines, BoardFileCaller& caller) {
  const std::string_view comm = lines.Number(1, "the comm type");
  const std::string_view handle = lines.Number(2, "the handle", true);
  caller.baud = At(3, lines.Number(3, "baud"));
  const bool wwiv = SameWordIgnoringCase(lines.Text(4).substr(0, 4), "WWIV");
  caller.name = Name(lines, 6, 7);
  caller.security = At(8, lines.Number(8, "security"));
  caller.minutes = wwiv ? MinutesFromSeconds(lines, 9, caller)
                        : At(9, lines.Number(9, "minutes left"));
  caller.graphics = Graphics(lines, 10, {"0"});
  caller.node = At(11, lines.Number(11, "the node"));
  if (lines.refused()) return;
  if (comm == "0") {
    caller.port = At(1, caller.baud.text == "0" ? "0" : "1");
  } else if (comm == "1" || comm == "2") {
    caller.port = At(1, "1");
  } else {
    lines.Refuse(1,
                 "the comm type " + std::string(comm) + " is none of 0, 1, 2");
  }
  const bool positive = !handle.starts_with('-') &&
                        handle.find_first_not_of('0') != std::string::npos;
  if (comm == "2" && positive) {
    if (const auto socket = SocketOfDigits(handle)) {
      caller.socket = *socket;
    } else {
      lines.Refuse(
          2, "the handle " + std::string(handle) + " is above 2147483647");
    }
  }
}

// Line 19 holds the minutes, line 18 the seconds when line 19 is no whole
// number; baud 0 is a local caller whatever line 1 says.
void ReadDoorSys(BoardFileLines& lines, BoardFileCaller& caller) {
  caller.port = PortWord(lines, 1, {"COM0:", "COM0", "CON:", "LOCAL"});
  caller.baud = At(2, lines.Number(2, "baud"));
  caller.node = At(4, lines.Number(4, "the node"));
  caller.name = Name(lines, 10, 36);
  caller.security = At(15, lines.Number(15, "security"));
  const std::string_view minutes = lines.Text(19);
  if (!minutes.empty() && AllDigits(minutes)) {
    caller.minutes = At(19, minutes);
  } else {
    caller.minutes = MinutesFromSeconds(lines, 18, caller);
  }
  caller.graphics = Graphics(lines, 20, {"NG", "NO", "7E"});
  SetSysop(caller, 35, lines.Text(35));
  if (caller.baud.text == "0") caller.port = At(2, "0");
}

// The node comes from the name: a digit is that node, A to Z are 10 to 35,
// more digits are that number, anything else node 1.
void ReadDorInfoDef(BoardFileLines& lines, std::string_view n,
                    BoardFileCaller& caller) {
  SetBoard(caller, 1, lines.Text(1));
  const std::string_view first_sysop = lines.Text(2);
  if (const std::string_view last = lines.Text(3); !last.empty()) {
    SetSysop(caller, 2,
             caller.Keep(std::string(first_sysop) + ' ' + std::string(last)));
  } else {
    SetSysop(caller, 2, first_sysop);
  }
  caller.port = PortWord(lines, 4, {"COM0", "0", "LOCAL"});
  const std::string_view speed = lines.Text(5);
  const std::string_view baud = LeadingDigits(speed);
  if (baud.empty() && !lines.refused()) {
    lines.Refuse(5, "baud is not a whole number");
  }
  caller.baud = At(5, baud);
  const std::string_view first = lines.Text(7);
  const std::string_view last = lines.Text(8);
  caller.name =
      At(7, last.empty()
                ? first
                : caller.Keep(std::string(first) + " " + std::string(last)));
  caller.graphics = Graphics(lines, 10, {"0"});
  caller.security = At(11, lines.Number(11, "security"));
  caller.minutes = At(12, lines.Number(12, "minutes left"));
  std::string_view node = "1";
  if (AllDigits(n)) {
    node = n.substr(std::min(n.find_first_not_of('0'), n.size() - 1));
  } else if (n.size() == 1) {
    const char letter =
        n[0] >= 'a' && n[0] <= 'z' ? static_cast<char>(n[0] - 'a' + 'A') : n[0];
    node = caller.Keep(std::to_string(letter - 'A' + 10));
  }
  caller.node = At(0, node);
  if (caller.baud.text == "0") caller.port = At(5, "0");
}

// The seconds on line 16 may end in a decimal part; "KB" is a local
// caller's speed. The file carries no node.
void ReadChainTxt(BoardFileLines& lines, BoardFileCaller& caller) {
  caller.name = Name(lines, 3, 2);
  caller.security = At(11, lines.Number(11, "security"));
  caller.graphics = Graphics(lines, 14, {"0"});
  const std::string_view remote = lines.Number(15, "the remote flag");
  caller.minutes = MinutesFromSeconds(lines, 16, caller);
  const bool kb = SameWordIgnoringCase(lines.Text(20), "KB");
  caller.baud = At(20, kb ? "0" : lines.Number(20, "baud"));
  caller.port = At(21, lines.Number(21, "the port"));
  if (remote == "0" || kb) caller.port = At(21, "0");
  SetBoard(caller, 22, lines.Text(22));
  SetSysop(caller, 23, lines.Text(23));
  caller.node = At(0, "1");
}

// The speed is line 31 when the file has it, else line 2's code; code 5 is
// a local caller. The file carries no node.
void ReadCallInfoBbs(BoardFileLines& lines, BoardFileCaller& caller) {
  caller.name = At(1, lines.Text(1));
  const std::string_view code = lines.Number(2, "the speed code");
  caller.security = At(4, lines.Number(4, "security"));
  caller.minutes = At(5, lines.Number(5, "minutes left"));
  caller.graphics = Graphics(lines, 6, {"MONO"});
  const bool local =
      SameWordIgnoringCase(lines.Text(28), "LOCAL") || code == "5";
  const std::string_view word = lines.Text(29);
  if (auto port = PortOfWord(word, {})) {
    caller.port = At(29, *port);
  } else if (!word.empty() && AllDigits(word)) {
    caller.port = At(29, word);
  } else if (!lines.refused()) {
    lines.Refuse(29, "the port " + std::string(word) + " is none of COMn or n");
  }
  if (!lines.Text(31).empty()) {
    caller.baud = At(31, lines.Number(31, "baud"));
  } else {
    constexpr std::pair<std::string_view, std::string_view> kSpeeds[] = {
        {"1", "300"},   {"2", "1200"},  {"0", "2400"}, {"3", "9600"},
        {"4", "19200"}, {"6", "38400"}, {"5", "0"}};
    for (const auto& [each, speed] : kSpeeds) {
      if (code == each) caller.baud = At(2, speed);
    }
    if (caller.baud.line == 0 && !lines.refused()) {
      lines.Refuse(2, "the speed code " + std::string(code) +
                          " names no speed and line 31 "
                          "is missing");
    }
  }
  if (local) caller.port = At(28, "0");
  caller.node = At(0, "1");
}

void ReadSfDoorsDat(BoardFileLines& lines, BoardFileCaller& caller) {
  caller.name = At(2, lines.Text(2));
  caller.baud = At(5, lines.Number(5, "baud"));
  caller.port = At(6, lines.Number(6, "the port"));
  caller.minutes = At(7, lines.Number(7, "minutes left"));
  caller.graphics = Graphics(lines, 10, {"FALSE"});
  caller.security = At(11, lines.Number(11, "security"));
  caller.node = At(24, lines.Number(24, "the node"));
  if (caller.baud.text == "0") caller.port = At(5, "0");
}

void ReadTriBbsSys(BoardFileLines& lines, BoardFileCaller& caller) {
  caller.name = Name(lines, 2, 19);
  caller.security = At(4, lines.Number(4, "security"));
  caller.graphics = Graphics(lines, 6, {"N"});
  caller.minutes = At(7, lines.Number(7, "minutes left"));
  caller.node = At(11, lines.Number(11, "the node"));
  caller.port = At(12, lines.Number(12, "the port"));
  caller.baud = At(13, lines.Number(13, "baud"));
  SetBoard(caller, 17, lines.Text(17));
  SetSysop(caller, 18, lines.Text(18));
  if (caller.baud.text == "0") caller.port = At(13, "0");
}

}  // namespace korvanex
