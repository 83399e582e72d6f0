#ifndef KORVANEX_FUZZ_DOOR_LAYOUTS_H_
#define KORVANEX_FUZZ_DOOR_LAYOUTS_H_

// Every door file's layout as data, written from the README's layout tables
// and never from the renderers: one text per line, either the line's
// literal or "$" and the field the line holds. The fuzzers check each line
// a run writes against it, so that a renderer that puts a wrong byte
// anywhere is caught, not only one that changes the file's shape.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/board_info.h"
#include "common/door_request.h"
#include "platform/clock.h"

namespace korvanex::fuzzing {

// One row of the table. The string_views point at string literals, so they stay valid for the
// whole run.
struct DoorLayout {
  // Must be spelled exactly as in kDoorFileShapes, whose keywords are used to look rows up.
  std::string_view keyword;
  // Entry i is line i + 1 of the file. An empty text is still a line and counts towards the total,
  // which CheckLines compares with the shape's line count.
  std::vector<std::string_view> lines;
};

// A short name for use inside the table only; it is undefined again below so that it does not leak
// into the fuzzers that include this header.
#define PHONE KORVANEX_PLACEHOLDER_PHONE

inline const DoorLayout kDoorLayouts[] = {
    {"GAP", {"$com-or-con", "$baud",
             "8",           "1",
             "N",           "Y",
             "N",           "Y",
             "Y",           "$full-name",
             " ",           PHONE,
             PHONE,         "KLAXONBRIDGE",
             "0",           "0",
             "01/01/80",    "3480",
             "$time",       "$gr-no",
             "23",          "N",
             "1",           "1",
             "01/01/99",    "2",
             "N",           "0",
             "0",           "0",
             "999999",      " "}},
    {"WILDCAT", {"$full-name",  "$classic-speed-code",
                 "Earth",       "100",
                 "$time",       "$color-mono",
                 "\x03",        "13",
                 "20",          "22:28",
                 "22:26",       "ABCDEFGHYZ",
                 "0",           "1000",
                 "9999",        "9999",
                 PHONE,         "$date-time",
                 "NOVICE",      "N",
                 "$date",       "333",
                 "23",          "13",
                 "3",           "9999",
                 "8",           "$local-remote",
                 "$com1-for-0", "01/03/87"}},
    {"RBBS",
     {"$board", "$sysop-first", "$sysop-last", "$local-or-com", "$baud-line",
      "0", "$first", "$last", "N/A", "$rbbs-graphics", "$security", "$time"}},
    {"DOORSYS",
     {"$com-colon", "$baud",    "8",         "$node", "$baud",    "Y",
      "Y",          "Y",        "Y",         "$name", "",         PHONE,
      PHONE,        "",         "$security", "1",     "01/01/80", "$seconds",
      "$minutes",   "$gr-ng",   "23",        "N",     "1",        "1",
      "01/01/99",   "1",        "Z",         "0",     "0",        "0",
      "999999",     "01/01/80", "C:\\",      "C:\\",  "$sysop",   "$name",
      "00:00",      "N",        "N",         "Y",     "7",        "0",
      "01/01/80",   "00:00",    "00:00",     "9999",  "0",        "0",
      "0",          "None",     "0",         "0"}},
    {"DORINFO",
     {"$board", "$sysop-first", "$sysop-last", "$com", "$baud-line", "0",
      "$first", "$trimmed-last", "", "$one-zero", "$security", "$minutes"}},
    {"CHAIN",
     {"1",        "$name32",     "$name32",     "",         "21",        "M",
      "0",        "01/01/80",    "80",          "24",       "$security", "0",
      "0",        "$one-zero",   "$remote-one", "$seconds", "C:\\",      "C:\\",
      "NODE.LOG", "$baud-or-kb", "$port",       "$board32", "$sysop32",  "0",
      "0",        "0",           "0",           "0",        "0",         "8N1",
      "$baud"}},
    {"SFDOORS",
     {"1",        "$name",    "",      "$first",      "$baud-or-0", "$port",
      "$minutes", "0",        "C:\\",  "$true-false", "$security",  "0",
      "0",        "$minutes", "0",     "0",           "FALSE",      "FALSE",
      "FALSE",    "$baud",    "FALSE", "0",           "0",          "$node",
      "0",        "0",        "0",     "0",           "0",          "0",
      PHONE,      ""}},
    {"TRIBBS", {"1",     "$name32",  "",           "$security",  "N",
                "$y-n",  "$minutes", PHONE,        "",           "01/01/80",
                "$node", "$port",    "$baud-or-0", "$baud-or-0", "Y",
                "N",     "$board32", "$sysop32",   "$name32",    "N"}},
    {"CALLINFO", {"$name",     "$standard-speed-code",
                  "Earth",     "$security",
                  "$minutes",  "$color-mono",
                  "\x03",      "13",
                  "20",        "22:28",
                  "22:26",     "ABCDEFGHYZ",
                  "0",         "1000",
                  "9999",      "9999",
                  PHONE,       "$date-time",
                  "NOVICE",    "N",
                  "$date",     "333",
                  "23",        "13",
                  "3",         "9999",
                  "8",         "$local-remote",
                  "$com",      "01/03/87",
                  "$baud-or-0"}},
    {"DOOR32",
     {"$comm-type", "$handle", "$door32-baud", "KORVANEX", "1", "$name32",
      "$name32", "$security", "$minutes", "$one-zero", "$node"}},
    {"BBSDEV",
     {"1.0", "$bbsdev-comm", "$socket", "$name", "$name", "80", "25", "$y-n",
      "N", "", "$leave", "IBM437", "en-US", "KORVANEX", "$board", "$sysop",
      "$security", "$node", "N"}},
};

#undef PHONE

// Matches the keyword exactly, case included, and gives null when there is no such row. The
// command tail fuzzer dereferences the result at once, so every keyword in kDoorFileShapes needs a
// row here.
inline const DoorLayout* FindLayout(std::string_view keyword) {
  for (const DoorLayout& layout : kDoorLayouts) {
    if (layout.keyword == keyword) return &layout;
  }
  return nullptr;
}

// What a run is for: the request's fields, the board names and the clock
// reading.
struct LayoutInput {
  // These are references, not copies: the request, board and reading must outlive the call that
  // uses them.
  const DoorRequest& request;
  const BoardInfo& board;
  const ClockReading& now;
};

// The value of one "$" field, by the README's rules.
// A name on a line of CHAIN.TXT, TRIBBS.SYS or DOOR32.SYS, which OpenDoors
// reads into 34 bytes: at most 32 bytes. A longer one keeps its first 32,
// less the start of a UTF-8 character that reaches past them when every
// character up to there is whole UTF-8, and then loses its trailing blanks.
inline std::string ShortLineOf(std::string text) {
  constexpr std::size_t kMost = 32;
  if (text.size() <= kMost) return text;
  std::size_t keep = kMost;
  std::size_t at = 0;
  while (at < kMost) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = lead < 0x80                   ? 1
                             : lead >= 0xc2 && lead < 0xe0 ? 2
                             : lead >= 0xe0 && lead < 0xf0 ? 3
                             : lead >= 0xf0 && lead < 0xf5 ? 4
                                                           : 0;
    bool whole = size > 0 && at + size <= text.size();
    for (std::size_t k = 1; whole && k < size; ++k) {
      whole = (static_cast<unsigned char>(text[at + k]) & 0xc0) == 0x80;
    }
    if (!whole) break;
    if (at + size > kMost) {
      keep = at;
      break;
    }
    at += size;
  }
  text.resize(keep);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

inline std::string FieldValue(std::string_view field, const LayoutInput& in) {
  // A field ending in 32 is that field as a line of CHAIN.TXT, TRIBBS.SYS
  // or DOOR32.SYS holds it.
  if (field.ends_with("32")) {
    return ShortLineOf(FieldValue(field.substr(0, field.size() - 2), in));
  }
  const DoorRequest& r = in.request;
  std::string port(r.port);
  std::string baud(r.baud);
  const bool local = r.port == "0";
  const bool graphics = r.graphics != "N";
  std::string last(r.last_name);
  while (!last.empty() && last.back() == ' ') last.pop_back();
  std::string name = last.empty() ? std::string(r.first_name)
                                  : std::string(r.first_name) + " " + last;
  const auto two = [](int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return std::string(text);
  };
  std::string date =
      two(in.now.month) + "/" + two(in.now.day) + "/" + two(in.now.year);
  if (field == "baud") return baud;
  if (field == "port") return port;
  if (field == "node") return std::string(r.node);
  if (field == "security") return std::string(r.security);
  if (field == "time") return std::string(r.time_left);
  if (field == "first") return std::string(r.first_name);
  if (field == "last") return std::string(r.last_name);
  if (field == "trimmed-last") return last;
  if (field == "name") return name;
  if (field == "full-name") {
    return std::string(r.first_name) + " " + std::string(r.last_name);
  }
  // The standard types tell a door at most 546 minutes.
  // (The classic types' time left may be any text: it is read as a number
  // only for these fields.)
  const auto minutes_of = [&r] { return std::stol(std::string(r.time_left)); };
  if (field == "minutes") {
    return minutes_of() > 546 ? std::string("546") : std::string(r.time_left);
  }
  if (field == "seconds") {
    return std::to_string(std::min(minutes_of(), 546L) * 60);
  }
  if (field == "bbsdev-comm") {
    return !r.socket.empty() ? "socket" : local ? "local" : "stdio";
  }
  if (field == "socket") return std::string(r.socket);
  if (field == "leave") {
    // The clock's reading taken as UTC, as the fake clock gives it, and the
    // minutes after it, by the C library's calendar.
    std::tm reading{};
    reading.tm_year = in.now.year - 1900;
    reading.tm_mon = in.now.month - 1;
    reading.tm_mday = in.now.day;
    reading.tm_hour = in.now.hour;
    reading.tm_min = in.now.minute;
    reading.tm_sec = in.now.second;
    const std::time_t leave = ::timegm(&reading) + minutes_of() * 60;
    std::tm utc{};
    ::gmtime_r(&leave, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
  }
  if (field == "com-or-con") return local ? "CON:" : "COM" + port + ":";
  if (field == "com-colon") return "COM" + port + ":";
  if (field == "com") return "COM" + port;
  if (field == "local-or-com") return local ? "Local" : "COM" + port;
  if (field == "com1-for-0") return local ? "COM1" : "COM" + port;
  if (field == "local-remote") return local ? "LOCAL" : "REMOTE";
  if (field == "remote-one") return local ? "0" : "1";
  if (field == "baud-line") return baud + " BAUD,N,8,1";
  if (field == "baud-or-0") return local ? "0" : baud;
  if (field == "baud-or-kb") return local ? "KB" : baud;
  if (field == "gr-no") return graphics ? "GR" : "NO";
  if (field == "gr-ng") return graphics ? "GR" : "NG";
  if (field == "color-mono") return graphics ? "COLOR" : "MONO";
  if (field == "one-zero") return graphics ? "1" : "0";
  if (field == "true-false") return graphics ? "TRUE" : "FALSE";
  if (field == "y-n") return graphics ? "Y" : "N";
  if (field == "rbbs-graphics") {
    return r.graphics == "C" ? "3" : r.graphics == "M" ? "2" : "1";
  }
  if (field == "classic-speed-code") {
    return baud == "300" ? "1" : baud == "1200" ? "2" : "0";
  }
  if (field == "standard-speed-code") {
    if (local) return "5";
    for (const auto& [speed, code] :
         {std::pair{"300", "1"}, std::pair{"1200", "2"}, std::pair{"2400", "0"},
          std::pair{"9600", "3"}, std::pair{"19200", "4"},
          std::pair{"38400", "6"}}) {
      if (baud == speed) return code;
    }
    return "7";
  }
  if (field == "board") return in.board.board_name;
  if (field == "sysop-first") return in.board.sysop_first_name;
  if (field == "sysop-last") return in.board.sysop_last_name;
  if (field == "sysop") {
    // The first name alone when there is no last name: no blank after it.
    if (in.board.sysop_last_name.empty()) return in.board.sysop_first_name;
    return in.board.sysop_first_name + " " + in.board.sysop_last_name;
  }
  if (field == "date") return date;
  if (field == "date-time") {
    // Rounded to the nearest second; the hour is not wrapped.
    const long seconds = in.now.hour * 3600L + in.now.minute * 60L +
                         in.now.second + (in.now.hundredths >= 50 ? 1 : 0);
    return date + " " + two(static_cast<int>(seconds / 3600)) + ":" +
           two(static_cast<int>(seconds / 60 % 60));
  }
  if (field == "comm-type") return r.socket.empty() ? "0" : "2";
  if (field == "handle") return r.socket.empty() ? "0" : std::string(r.socket);
  if (field == "door32-baud") return local && r.socket.empty() ? "0" : baud;
  std::abort();  // a field this table does not know
}

// The lines of the door file the type writes for the input.
inline std::vector<std::string> ExpectedLines(const DoorLayout& layout,
                                              const LayoutInput& in) {
  std::vector<std::string> lines;
  // Order matters, as CheckLines compares by position. The texts carry no CR LF, because it strips
  // the line ends before comparing.
  for (const std::string_view line : layout.lines) {
    // The "$" is cut off before the lookup: with baud 38400, "$baud-line" becomes "38400
    // BAUD,N,8,1".
    lines.push_back(line.starts_with('$') ? FieldValue(line.substr(1), in)
                                          : std::string(line));
  }
  return lines;
}

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_DOOR_LAYOUTS_H_
