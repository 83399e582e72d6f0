// Feeds random and mutated drop files to --from over the fake platform: the
// first byte picks the file's name and the door type (DOORSYS or DORINFO),
// the rest are its bytes. A statement of the kinds below, written from the
// README's table and not from the readers, says for every file whether it
// must be refused and, when not, every value the door file holds (the
// seconds roads included). A refusal is status 1, one line on standard
// error, nothing on standard output and no door file; a good file refused
// is a finding as much as a bad one written.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_statement.h"
#include "fake_platform.h"
#include "utf8_statement.h"

namespace {

using korvanex::ExitStatus;
using korvanex::testing::FakeRun;

// What the run was given and said, shown when a check fails.
std::string_view current_name;
const std::string* current_errors = nullptr;

void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d on %.*s: %s\n", line,
               static_cast<int>(current_name.size()), current_name.data(),
               current_errors != nullptr ? current_errors->c_str() : "");
  std::abort();
}
#define Check(condition) CheckAt((condition), __LINE__)

// The file names tried: every kind, in either case, and names that are no
// kind.
constexpr std::string_view kNames[] = {
    "door32.sys",      "DOOR32.SYS",   "door.sys",       "DOOR.SYS",
    "dorinfo1.def",    "DORINFOA.DEF", "dorinfo012.def", "chain.txt",
    "CALLINFO.BBS",    "sfdoors.dat",  "TRIBBS.SYS",     "door.txt",
    "DORINFO1234.DEF", "bbsdev.drp",   "BBSDEV.DRP"};

// When the fake clock says the files are read: 1989-04-27T13:05:10Z.
constexpr std::time_t kNow = 609685510;

bool IsNumber(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto up = [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The lines of the file by the README's rules: a byte-order mark skipped,
// Ctrl-Z ending the file, each line up to its LF with the CR before it
// dropped; a last line without a line end counts.
std::vector<std::string> Lines(std::string bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.erase(0, 3);
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The caller a file gives, by the README's table of kinds: every value a
// door file written from it holds, or nullopt when the file must be
// refused (a line it reads holds a control byte, a number line is no whole
// number, a word is none the kind knows, too few lines).
struct Expected {
  std::string port, baud, node, name, security, minutes;
  bool graphics = true;
  // What --check shows as the minutes, when the kits read other minutes
  // than --from takes (a WWIV-style DOOR32.SYS: its seconds as minutes).
  std::string checked_minutes;
};

// The number of a port word COMn or COMn:, any letter case; the local
// words are port 0.
std::optional<std::string> PortOf(
    std::string word, std::initializer_list<std::string_view> local) {
  for (const std::string_view each : local) {
    if (SameWord(word, each)) return "0";
  }
  if (word.size() < 4 || !SameWord(word.substr(0, 3), "COM")) return {};
  word.erase(0, 3);
  if (word.ends_with(':')) word.pop_back();
  if (!IsNumber(word)) return {};
  return word;
}

bool IsOneOf(const std::string& word,
             std::initializer_list<std::string_view> words) {
  for (const std::string_view each : words) {
    if (SameWord(word, each)) return true;
  }
  return false;
}

// Whole minutes of a seconds line: digits, perhaps a point and more digits.
std::optional<std::string> MinutesOf(const std::string& seconds) {
  const std::size_t point = seconds.find('.');
  const std::string whole = seconds.substr(0, point);
  if (!IsNumber(whole)) return {};
  if (point != std::string::npos) {
    const std::string part = seconds.substr(point + 1);
    if (!IsNumber(part)) return {};
  }
  if (whole.size() > 15) return std::string(15, '9');
  return std::to_string(std::stoull(whole) / 60);
}

// The kind of a file name, or empty.
std::string KindOf(std::string_view name) {
  for (const std::string_view kind :
       {"DOOR32.SYS", "DOOR.SYS", "CHAIN.TXT", "CALLINFO.BBS", "SFDOORS.DAT",
        "TRIBBS.SYS", "BBSDEV.DRP"}) {
    if (SameWord(name, kind)) return std::string(kind);
  }
  if (name.size() >= 12 && name.size() <= 14 &&
      SameWord(name.substr(0, 7), "DORINFO") &&
      SameWord(name.substr(name.size() - 4), ".DEF")) {
    for (const char c : name.substr(7, name.size() - 11)) {
      if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    }
    return "DORINFO";
  }
  return {};
}

// A time YYYY-MM-DDTHH:MM:SS and Z, +HH:MM or -HH:MM, as seconds since 1970;
// nullopt for a text of another form or a date or time that is not real.
std::optional<std::time_t> TimeOf(const std::string& text) {
  const std::string form =
      text.size() == 20 ? "dddd-dd-ddTdd:dd:ddZ" : "dddd-dd-ddTdd:dd:dd+dd:dd";
  if (text.size() != form.size()) return {};
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (form[i] == 'd'   ? !digit
        : form[i] == '+' ? text[i] != '+' && text[i] != '-'
                         : text[i] != form[i]) {
      return {};
    }
  }
  const auto field = [&text](std::size_t at, std::size_t length) {
    return std::stoi(text.substr(at, length));
  };
  std::tm parts{};
  parts.tm_year = field(0, 4) - 1900;
  parts.tm_mon = field(5, 2) - 1;
  parts.tm_mday = field(8, 2);
  parts.tm_hour = field(11, 2);
  parts.tm_min = field(14, 2);
  parts.tm_sec = field(17, 2);
  const std::tm asked = parts;
  std::time_t seconds = ::timegm(&parts);
  // timegm carries a day, hour or second out of its range over: a date or
  // time that is not real comes back changed.
  if (parts.tm_year != asked.tm_year || parts.tm_mon != asked.tm_mon ||
      parts.tm_mday != asked.tm_mday || parts.tm_hour != asked.tm_hour ||
      parts.tm_min != asked.tm_min || parts.tm_sec != asked.tm_sec) {
    return {};
  }
  if (text.size() == 25) {
    const std::time_t hours = field(20, 2);
    const std::time_t minutes = field(23, 2);
    if (hours > 23 || minutes > 59) return {};
    const std::time_t offset = (hours * 60 + minutes) * 60;
    seconds += text[19] == '+' ? -offset : offset;
  }
  return seconds;
}

std::optional<Expected> Expect(std::string_view file,
                               const std::vector<std::string>& raw_lines,
                               bool utf8) {
  const std::string kind = KindOf(file);
  if (kind.empty()) return {};
  bool refused = false;
  // Reads a line as the kind does: blanks at both ends dropped, a control
  // byte a refusal.
  const auto at = [&](std::size_t line) {
    if (line > raw_lines.size()) return std::string();
    const std::string& text = raw_lines[line - 1];
    if (korvanex::fuzzing::HasControl(text)) refused = true;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  // A number line: digits, when the file has the line.
  const auto number = [&](std::size_t line, bool negative = false) {
    std::string text = at(line);
    if (line > raw_lines.size()) return text;
    const std::string digits =
        negative && text.starts_with('-') ? text.substr(1) : text;
    if (!IsNumber(digits)) refused = true;
    return text;
  };
  const auto either = [&](std::size_t a, std::size_t b) {
    const std::string first = at(a);
    return first.empty() ? at(b) : first;
  };
  const auto seconds = [&](std::size_t line) {
    const auto minutes = MinutesOf(at(line));
    if (!minutes) refused = true;
    return minutes.value_or("");
  };
  const auto port_word = [&](std::size_t line,
                             std::initializer_list<std::string_view> local) {
    const auto port = PortOf(at(line), local);
    if (!port) refused = true;
    return port.value_or("");
  };
  std::size_t needed = 0;
  Expected e;
  if (kind == "DOOR32.SYS") {
    needed = 11;
    const std::string comm = number(1);
    const std::string handle = number(2, true);
    e.baud = number(3);
    const bool wwiv = SameWord(at(4).substr(0, 4), "WWIV");
    e.name = either(6, 7);
    e.security = number(8);
    e.minutes = wwiv ? seconds(9) : number(9);
    if (wwiv) e.checked_minutes = at(9);
    e.graphics = at(10) != "0";
    e.node = number(11);
    if (comm != "0" && comm != "1" && comm != "2") refused = true;
    e.port = comm == "0" && e.baud == "0" ? "0" : "1";
    const std::size_t digit = handle.find_first_not_of('0');
    if (comm == "2" && !handle.starts_with('-') && digit != std::string::npos) {
      const std::string digits = handle.substr(digit);
      if (digits.size() > 10 ||
          (digits.size() == 10 && digits > "2147483647")) {
        refused = true;
      }
    }
  } else if (kind == "DOOR.SYS") {
    needed = 20;
    e.port = port_word(1, {"COM0:", "COM0", "CON:", "LOCAL"});
    e.baud = number(2);
    e.node = number(4);
    e.name = either(10, 36);
    e.security = number(15);
    const std::string minutes = at(19);
    e.minutes = IsNumber(minutes) ? minutes : seconds(18);
    e.graphics = !IsOneOf(at(20), {"NG", "NO", "7E"});
    at(35);
    if (e.baud == "0") e.port = "0";
  } else if (kind == "DORINFO") {
    needed = 12;
    at(1);
    at(2);
    at(3);
    e.port = port_word(4, {"COM0", "0", "LOCAL"});
    const std::string speed = at(5);
    e.baud = speed.substr(0, speed.find_first_not_of("0123456789"));
    if (e.baud.empty()) refused = true;
    const std::string first = at(7);
    const std::string last = at(8);
    e.name = last.empty() ? first : first + " " + last;
    e.graphics = at(10) != "0";
    e.security = number(11);
    e.minutes = number(12);
    // The node from the name: digits are that number, one letter A to Z
    // is 10 to 35, anything else node 1.
    const std::string n(file.substr(7, file.size() - 11));
    if (IsNumber(n)) {
      e.node = std::to_string(std::stoi(n));
    } else if (n.size() == 1) {
      e.node = std::to_string(std::toupper(static_cast<unsigned char>(n[0])) -
                              'A' + 10);
    } else {
      e.node = "1";
    }
    if (e.baud == "0") e.port = "0";
  } else if (kind == "CHAIN.TXT") {
    needed = 21;
    e.name = either(3, 2);
    e.security = number(11);
    e.graphics = at(14) != "0";
    const std::string remote = number(15);
    e.minutes = seconds(16);
    const bool kb = SameWord(at(20), "KB");
    e.baud = kb ? "0" : number(20);
    e.port = number(21);
    if (remote == "0" || kb) e.port = "0";
    at(22);
    at(23);
    e.node = "1";
  } else if (kind == "CALLINFO.BBS") {
    needed = 30;
    e.name = at(1);
    const std::string code = number(2);
    e.security = number(4);
    e.minutes = number(5);
    e.graphics = !SameWord(at(6), "MONO");
    const bool local = SameWord(at(28), "LOCAL") || code == "5";
    const std::string word = at(29);
    if (const auto port = PortOf(word, {})) {
      e.port = *port;
    } else if (IsNumber(word)) {
      e.port = word;
    } else {
      refused = true;
    }
    if (!at(31).empty()) {
      e.baud = number(31);
    } else {
      for (const auto& [each, speed] :
           {std::pair{"1", "300"}, std::pair{"2", "1200"},
            std::pair{"0", "2400"}, std::pair{"3", "9600"},
            std::pair{"4", "19200"}, std::pair{"6", "38400"},
            std::pair{"5", "0"}}) {
        if (code == each) e.baud = speed;
      }
      if (e.baud.empty()) refused = true;
    }
    if (local) e.port = "0";
    e.node = "1";
  } else if (kind == "SFDOORS.DAT") {
    needed = 24;
    e.name = at(2);
    e.baud = number(5);
    e.port = number(6);
    e.minutes = number(7);
    e.graphics = !SameWord(at(10), "FALSE");
    e.security = number(11);
    e.node = number(24);
    if (e.baud == "0") e.port = "0";
  } else if (kind == "BBSDEV.DRP") {
    needed = 19;
    if (!utf8) refused = true;
    const std::string version = at(1);
    if (version.size() < 3 || !version.starts_with("1.") ||
        !IsNumber(version.substr(2))) {
      refused = true;
    }
    const std::string comm = at(2);
    const std::string parameter = at(3);
    e.baud = "38400";
    e.port = "1";
    if (SameWord(comm, "local") || SameWord(comm, "stdio")) {
      if (!parameter.empty()) refused = true;
      if (SameWord(comm, "local")) e.port = e.baud = "0";
    } else if (SameWord(comm, "socket")) {
      const std::size_t digit = parameter.find_first_not_of('0');
      const std::string digits =
          digit == std::string::npos ? "" : parameter.substr(digit);
      if (!IsNumber(parameter) || digits.empty() || digits.size() > 10 ||
          (digits.size() == 10 && digits > "2147483647")) {
        refused = true;
      }
    } else if (SameWord(comm, "fossil")) {
      if (parameter.size() != 1 || parameter[0] < '0' || parameter[0] > '3') {
        refused = true;
      } else {
        e.port = std::string(1, static_cast<char>(parameter[0] + 1));
      }
    } else if (SameWord(comm, "uart")) {
      const std::string irq = parameter.size() > 5 ? parameter.substr(5) : "";
      const bool irq_ok =
          IsNumber(irq) && irq.size() <= 2 && std::stoi(irq) <= 15;
      e.port.clear();
      const std::string address = parameter.substr(0, 4);
      for (const auto& [each, port] :
           {std::pair{"03F8", "1"}, std::pair{"02F8", "2"},
            std::pair{"03E8", "3"}, std::pair{"02E8", "4"}}) {
        if (SameWord(address, each)) e.port = port;
      }
      if (parameter.size() < 6 || parameter[4] != ',' || !irq_ok ||
          e.port.empty()) {
        refused = true;
      }
    } else {
      refused = true;
    }
    e.name = at(4);
    const std::string graphics = at(8);
    if (!SameWord(graphics, "Y") && !SameWord(graphics, "N")) refused = true;
    e.graphics = SameWord(graphics, "Y");
    const std::string leave = at(11);
    if (leave.empty()) {
      e.minutes = "546";
    } else if (const auto at_time = TimeOf(leave);
               at_time && *at_time >= kNow) {
      e.minutes =
          std::to_string(std::min<std::time_t>((*at_time - kNow) / 60, 546));
    } else {
      refused = true;
    }
    at(15);
    at(16);
    const std::string security = at(17);
    e.security = SameWord(security, "sysop")     ? "100"
                 : SameWord(security, "cosysop") ? "80"
                                                 : number(17);
    e.node = number(18);
  } else if (kind == "TRIBBS.SYS") {
    needed = 19;
    e.name = either(2, 19);
    e.security = number(4);
    e.graphics = !SameWord(at(6), "N");
    e.minutes = number(7);
    e.node = number(11);
    e.port = number(12);
    e.baud = number(13);
    at(17);
    at(18);
    if (e.baud == "0") e.port = "0";
  }
  if (refused || raw_lines.size() < needed) return {};
  return e;
}

// Whether DOORSYS (or DORINFO: the same rules) takes the caller, by its
// field rules in the README, the name being cut as a typed one is: a first
// name up to its first blank, which must not be empty.
bool DoorSysTakes(const Expected& e) {
  const auto between = [](const std::string& text, long lowest, long highest) {
    if (!IsNumber(text) || text.size() > 6 ||
        (text.size() > 1 && text[0] == '0')) {
      return false;
    }
    const long value = std::stol(text);
    return value >= lowest && value <= highest;
  };
  const auto digits = [](const std::string& text) {
    return IsNumber(text) && text.size() <= 5;
  };
  return e.port.size() == 1 && e.port[0] >= '0' && e.port[0] <= '4' &&
         ((e.baud == "0" && e.port == "0") || between(e.baud, 300, 999999)) &&
         between(e.node, 0, 255) && digits(e.security) && digits(e.minutes) &&
         !e.name.empty() && e.name[0] != ' ';
}

// A name at most 126 bytes long, as a typed line's, never inside a
// character: walking the name by the form of each character's bytes, a
// character the 126th byte is inside moves the cut back to its start; a
// byte of no character's form before that leaves the cut at 126.
std::string CutAsALine(const std::string& name) {
  constexpr std::size_t kLine = 126;
  if (name.size() <= kLine) return name;
  std::size_t at = 0;
  while (at < kLine) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const std::size_t size = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    if (size == 0 || at + size > name.size()) break;
    bool whole = true;
    for (std::size_t i = 1; i < size; ++i) {
      whole =
          whole && (static_cast<unsigned char>(name[at + i]) & 0xC0) == 0x80;
    }
    if (!whole) break;
    if (at + size > kLine) return name.substr(0, at);
    at += size;
  }
  return name.substr(0, kLine);
}

// The minutes a standard type tells a door: at most 546.
std::string Told(const std::string& minutes) {
  return std::stol(minutes) > 546 ? "546" : minutes;
}

// The warnings --check gives for a file the statement takes, by the
// README's table of warnings, written from that table and never from the
// check: one line for each row the file meets, in any order. A number of
// more than 12 digits (leading zeros aside) is shown as the check counts
// it, which the table does not say: the time row is then left out of the
// comparison.
std::vector<std::string> StatedWarnings(std::string_view name,
                                        const std::vector<std::string>& raw,
                                        const Expected& e) {
  const std::string kind = KindOf(name);
  const std::size_t count = raw.size();
  const auto untrimmed = [&raw](std::size_t line) {
    return line <= raw.size() ? raw[line - 1] : std::string();
  };
  const auto at = [&](std::size_t line) {
    const std::string text = untrimmed(line);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  const auto n = [](std::size_t value) { return std::to_string(value); };
  std::vector<std::string> w;
  const auto number_ends =
      [&](std::initializer_list<std::pair<std::size_t, const char*>> lines) {
        for (const auto& [line, what] : lines) {
          if (untrimmed(line).ends_with(' ') && IsNumber(at(line))) {
            w.push_back(std::string("RMDoor reads the ") + what + " on line " +
                        n(line) + " as 0: the line ends in a blank");
          }
        }
      };
  const auto name_end = [&](std::size_t line) {
    if (untrimmed(line).ends_with(' ')) {
      w.push_back("both kits keep the blanks at the end of line " + n(line) +
                  " as part of the caller's name");
    }
  };
  const auto long_lines = [&](std::size_t layout) {
    for (std::size_t line = 1; line <= std::min(count, layout); ++line) {
      if (raw[line - 1].size() > 32) {
        w.push_back("OpenDoors reads lines of 32 bytes at most here: line " +
                    n(line) + " has " + n(raw[line - 1].size()) +
                    ", and every line after it is read one line late");
        return;
      }
    }
  };
  const auto local_speed = [&](std::size_t line) {
    if (e.port == "0" && e.baud != "0") {
      w.push_back("OpenDoors takes the local caller for a remote one at " +
                  e.baud + " baud (line " + n(line) +
                  "): only speed 0 is local to it");
    }
  };
  // A number's digits without its leading zeros, and its value, for
  // numbers of at most 12 such digits.
  const auto significant = [](const std::string& digits) {
    return digits.substr(
        std::min(digits.find_first_not_of('0'), digits.size()));
  };
  const auto value = [&significant](const std::string& digits) {
    const std::string kept = significant(digits);
    return kept.empty() ? 0ULL : std::stoull(kept);
  };
  if (kind == "DOOR.SYS") {
    const std::string port = at(1);
    const bool no_colon = port.size() > 3 &&
                          SameWord(port.substr(0, 3), "COM") &&
                          IsNumber(port.substr(3));
    if (no_colon || SameWord(port, "CON:")) {
      w.push_back("OpenDoors takes a DOOR.SYS whose line 1 is " + port +
                  " (not COMn:) for its 5-line layout and misreads every "
                  "field");
    }
    if (no_colon && e.port != "0") {
      w.push_back("RMDoor takes the remote caller on line 1 " + port +
                  " (without the colon) for a local one");
    }
    if (count < 52) {
      w.push_back("RMDoor reads no alias: the file has " + n(count) +
                  " lines, not 52");
    } else if (at(36).empty()) {
      w.push_back("RMDoor reads no alias: line 36 is empty");
    }
    if (count < 36) {
      w.push_back("OpenDoors reads no sysop name: the file has " + n(count) +
                  " lines, and line 36 must be there");
    }
    if (!IsNumber(at(5)) && at(2) != "38400") {
      w.push_back("RMDoor takes 38400 baud: line 5 (" + at(5) +
                  ") is not the speed");
    }
    const std::string seconds = at(18);
    const std::string minutes = at(19);
    if (!IsNumber(seconds)) {
      w.push_back("RMDoor takes its time from line 18 alone, and " + seconds +
                  " is not the seconds");
    } else if (IsNumber(minutes) && (significant(seconds).size() > 12 ||
                                     significant(minutes).size() > 12)) {
      w.push_back("<time row?>");
    } else if (IsNumber(minutes) && value(seconds) / 60 != value(minutes)) {
      w.push_back("RMDoor takes its time from line 18 alone: " + seconds +
                  " seconds are " + std::to_string(value(seconds) / 60) +
                  " minutes, not the " + minutes + " of line 19");
    }
    number_ends({{15, "security"}, {18, "seconds left"}, {19, "minutes"}});
    name_end(at(10).empty() ? 36 : 10);
  } else if (kind == "DORINFO") {
    if (name.size() > 12) {
      w.push_back("OpenDoors refuses " + std::string(name) +
                  ": it takes one character between DORINFO and .DEF");
    }
    const std::string port = at(4);
    if (SameWord(port, "Local")) {
      w.push_back("OpenDoors reads line 4 " + port +
                  " as COM49, a remote caller: COM0 is local to it");
    }
    if (port.ends_with(':') && e.port != "0") {
      w.push_back("RMDoor takes the remote caller on line 4 " + port +
                  " (with a colon) for a local one");
    }
    const std::string speed = at(5);
    const std::string settings = " BAUD,N,8,1";
    if (!(speed.size() >= settings.size() &&
          SameWord(speed.substr(speed.size() - settings.size()), settings)) &&
        e.baud != "38400") {
      w.push_back("RMDoor takes 38400 baud: line 5 (" + speed +
                  ") does not end in BAUD,N,8,1");
    }
    const std::string graphics = at(10);
    if (graphics == "1" && !at(9).empty()) {
      w.push_back(
          "both kits read graphics 1 (line 10) as ANSI on, where a file of "
          "the RBBS layout (line 9 not empty) means none");
    }
    if (graphics != "0" && graphics != "1") {
      w.push_back("RMDoor reads graphics " + graphics +
                  " (line 10) as off, only 1 being on to it, where OpenDoors "
                  "reads on");
    }
    const std::string sysop = at(3).empty() ? at(2) : at(2) + " " + at(3);
    if (sysop.size() > 18) {
      w.push_back(
          "OpenDoors keeps 18 characters of the sysop's name, which "
          "has " +
          n(sysop.size()) + " bytes");
    }
    if (e.name.size() > 16) {
      w.push_back(
          "OpenDoors keeps 16 characters of the caller's name, which "
          "has " +
          n(e.name.size()) + " bytes");
    }
    number_ends({{11, "security"}, {12, "minutes"}});
    name_end(at(8).empty() ? 7 : 8);
  } else if (kind == "DOOR32.SYS") {
    const std::string comm = at(1);
    const std::string handle = at(2);
    const bool negative = handle.starts_with('-');
    const std::string digits = negative ? handle.substr(1) : handle;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (comm == "2" && negative) {
      w.push_back(
          "OpenDoors runs the door with no output and hangs on comm "
          "type 2 with handle " +
          handle);
    } else if (comm == "2" && zero) {
      w.push_back("OpenDoors refuses comm type 2 with handle " + handle +
                  " (\"Unable to access serial port\")");
      w.push_back("RMDoor loses the door's output on comm type 2 with handle " +
                  handle);
    }
    if (!e.checked_minutes.empty()) {
      w.push_back("both kits read line 9's " + e.checked_minutes +
                  " seconds (a WWIV-style file) as " + e.checked_minutes +
                  " minutes");
    }
    if (comm == "0" && (negative || !zero)) {
      w.push_back("OpenDoors refuses comm type 0 with handle " + handle +
                  " (\"Unable to use provided serial port handle.\")");
    }
    if (comm == "1") {
      w.push_back(
          "OpenDoors refuses comm type 1 or runs the door on standard "
          "input and output; RMDoor takes handle " +
          handle + " for a socket");
    }
    long_lines(11);
    number_ends({{8, "security"}, {9, "minutes"}});
    name_end(at(6).empty() ? 7 : 6);
  } else if (kind == "CALLINFO.BBS") {
    w.push_back(
        "RMDoor reads a CALLINFO.BBS as another game's layout: name, "
        "security, port, speed and graphics come out wrong");
    local_speed(at(31).empty() ? 2 : 31);
    if (count < 31) {
      w.push_back("OpenDoors refuses a CALLINFO.BBS of " + n(count) +
                  " lines: it reads 31, the speed on line 31");
    }
  } else if (kind == "TRIBBS.SYS") {
    if (count < 20) {
      w.push_back("OpenDoors refuses a TRIBBS.SYS of " + n(count) +
                  " lines: it reads 20");
    }
    long_lines(20);
    local_speed(13);
  } else if (kind == "CHAIN.TXT") {
    long_lines(31);
  } else if (kind == "SFDOORS.DAT") {
    local_speed(5);
  }
  const std::string& minutes =
      e.checked_minutes.empty() ? e.minutes : e.checked_minutes;
  // The minutes as the kits read them: the digits they start with.
  const std::string leading = minutes.substr(
      0, std::min(minutes.find_first_not_of("0123456789"), minutes.size()));
  if (kind != "BBSDEV.DRP" &&
      (significant(leading).size() > 12 || value(leading) > 546)) {
    w.push_back("doors of the DOS era keep seconds in 16 bits and read " +
                minutes +
                " minutes as a negative time: boards write at most "
                "546");
  }
  return w;
}

// The warning lines of a report, in the order of the statement's where the
// time row is compared by its start alone.
std::vector<std::string> Warnings(const std::string& report) {
  std::vector<std::string> warnings;
  constexpr std::string_view kHead = "\nwarning: ";
  for (std::size_t at = report.find(kHead); at != std::string::npos;
       at = report.find(kHead, at + 1)) {
    const std::size_t start = at + kHead.size();
    warnings.push_back(report.substr(start, report.find('\n', start) - start));
  }
  return warnings;
}

// A name as --check shows it: each bidirectional control of UTF-8 (U+202A
// to U+202E, U+2066 to U+2069) as "<U+202E>" and so on, every other byte as
// it is.
std::string Shown(const std::string& name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = [&name, i](std::size_t k) -> unsigned {
      return i + k < name.size() ? static_cast<unsigned char>(name[i + k]) : 0U;
    };
    unsigned code = 0;
    if (byte(0) == 0xE2 && byte(1) == 0x80 && byte(2) >= 0xAA &&
        byte(2) <= 0xAE) {
      code = 0x2000U + (byte(2) - 0x80U);
    } else if (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 &&
               byte(2) <= 0xA9) {
      code = 0x2040U + (byte(2) - 0x80U);
    }
    if (code == 0) {
      shown += name[i];
      continue;
    }
    char text[16];
    std::snprintf(text, sizeof text, "<U+%04X>", code);
    shown += text;
    i += 2;
  }
  return shown;
}

// --check reads every file as --from does: a file the statement takes
// shows its values, one it refuses is refused, and nothing is written.
void CheckWhatCheckReads(std::string_view name, const std::string& bytes,
                         const std::optional<Expected>& expected) {
  FakeRun run;
  run.files.files[std::string(name)] = bytes;
  const ExitStatus status = run.Run({"--check", std::string(name)}, "");
  Check(run.files.files.size() == 1);
  if (!expected || expected->name.empty()) {
    Check(status == ExitStatus::kFailed);
    Check(run.console.output.empty());
    return;
  }
  Check(status == ExitStatus::kFileChecked ||
        status == ExitStatus::kFileCheckedWithWarnings);
  const Expected& e = *expected;
  const std::string& report = run.console.output;
  const auto shows = [&report](const std::string& line) {
    return report.find("\n" + line + "\n") != std::string::npos;
  };
  Check(shows("name      " + Shown(e.name)));
  Check(report.find("\ncaller    " +
                    (e.port == "0" ? std::string("local, COM0, ")
                                   : "remote, COM" + e.port + ", ") +
                    e.baud + " baud") != std::string::npos);
  Check(shows(std::string("graphics  ") + (e.graphics ? "on" : "off")));
  Check(shows("security  " + e.security));
  Check(shows("minutes   " +
              (e.checked_minutes.empty() ? e.minutes : e.checked_minutes)));
  Check(shows("node      " + e.node));
  Check((status == ExitStatus::kFileCheckedWithWarnings) ==
        (report.find("\nwarning: ") != std::string::npos));
  std::vector<std::string> stated = StatedWarnings(name, Lines(bytes), e);
  std::vector<std::string> given = Warnings(report);
  if (const auto open_row =
          std::find(stated.begin(), stated.end(), "<time row?>");
      open_row != stated.end()) {
    stated.erase(open_row);
    std::erase_if(given, [](const std::string& warning) {
      return warning.starts_with("RMDoor takes its time from line 18 alone: ");
    });
  }
  std::sort(stated.begin(), stated.end());
  std::sort(given.begin(), given.end());
  if (stated != given) {
    for (const std::string& each : stated) {
      std::fprintf(stderr, "stated: %s\n", each.c_str());
    }
    for (const std::string& each : given) {
      std::fprintf(stderr, "given:  %s\n", each.c_str());
    }
  }
  Check(stated == given);
}

std::vector<std::string> DoorLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    Check(end != std::string::npos);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::string_view name = kNames[data[0] % std::size(kNames)];
  // DORINFO as the door type as well, whose two name lines show a name
  // that DOOR.SYS's one line hides.
  const bool to_dorinfo = (data[0] / std::size(kNames)) % 2 == 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  FakeRun run;
  current_name = name;
  current_errors = &run.console.errors;
  run.files.files[std::string(name)] = bytes;
  // The door file goes where the source is not, so both can be looked at.
  const ExitStatus status =
      run.Run({"--from", std::string(name), "--out", "written.file"},
              to_dorinfo ? "DORINFO" : "DOORSYS");
  // The source is never changed.
  Check(run.files.Contents(std::string(name)) == bytes);
  std::string text =
      bytes.starts_with("\xef\xbb\xbf") ? bytes.substr(3) : bytes;
  text = text.substr(0, text.find('\x1a'));
  const std::optional<Expected> expected =
      Expect(name, Lines(bytes), korvanex::fuzzing::IsUtf8(text));
  CheckWhatCheckReads(name, bytes, expected);
  // A file the statement takes is written, and only such a file: a
  // refusal of a good file is a finding as much as a bad file written.
  const bool taken = expected && DoorSysTakes(*expected);
  if (status != ExitStatus::kDoorFileWritten) {
    Check(!taken);
    Check(status == ExitStatus::kFailed);
    Check(run.console.output.empty());
    Check(run.console.errors.starts_with("korvanex: "));
    Check(run.console.errors.find('\n') == run.console.errors.size() - 1);
    Check(run.files.files.size() == 1);
    return 0;
  }
  Check(taken);
  Check(run.console.errors.empty());
  const auto door = run.files.Contents("written.file");
  Check(door.has_value());
  const std::vector<std::string> lines = DoorLines(*door);
  // The README: a caller's name longer than a typed line could carry is
  // cut to 126 bytes, never inside a UTF-8 character, and a value has no
  // blank at its end.
  Expected e = *expected;
  e.name = CutAsALine(e.name);
  while (!e.name.empty() && e.name.back() == ' ') e.name.pop_back();
  if (to_dorinfo) {
    // DORINFOn.DEF: the port word, the speed line, the name split at its
    // first blank, graphics, security and minutes.
    Check(lines.size() == 12);
    Check(lines[3] == (e.port == "0" ? "COM0" : "COM" + e.port));
    Check(lines[4] == e.baud + " BAUD,N,8,1");
    const std::size_t blank = e.name.find(' ');
    Check(lines[6] == e.name.substr(0, blank));
    std::string last =
        blank == std::string::npos ? std::string() : e.name.substr(blank + 1);
    while (!last.empty() && last.back() == ' ') last.pop_back();
    Check(lines[7] == last);
    Check(lines[9] == (e.graphics ? "1" : "0"));
    Check(lines[10] == e.security);
    Check(lines[11] == Told(e.minutes));
  } else {
    Check(lines.size() == 52);
    Check(lines[0] == "COM" + e.port + ":");
    Check(lines[1] == e.baud);
    Check(lines[3] == e.node);
    Check(lines[9] == e.name);
    Check(lines[14] == e.security);
    Check(lines[17] == std::to_string(std::stol(Told(e.minutes)) * 60));
    Check(lines[18] == Told(e.minutes));
    Check(lines[19] == (e.graphics ? "GR" : "NG"));
  }
  // A door file's bytes are the file's, or the layout's: no control byte.
  for (const std::string& line : lines)
    Check(!korvanex::fuzzing::HasControl(line));
  return 0;
}
