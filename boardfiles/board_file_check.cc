#include "boardfiles/board_file_check.h"

#include <algorithm>
#include <charconv>

#include "boardfiles/board_file_lines.h"
#include "common/door_request.h"
#include "common/letter_case.h"

namespace korvanex {
namespace {

// The report being made: its lines and how many warnings it has.
class Report {
 public:
  // No label may be longer than this: the padding is an unsigned subtraction, which would wrap to
  // a huge fill.
  static constexpr std::size_t kLabelWidth = 10;

  // One value a door gets: its label in 10 columns, then the pieces.
  void Value(std::string_view label,
             std::initializer_list<std::string_view> pieces) {
    // The exact size is worked out first, label column plus line end plus pieces, because the
    // copies below write straight into the extended room with no further check. "node" with the
    // text "1" takes 10 + 1 + 1 = 12 bytes.
    std::size_t size = kLabelWidth + 1;
    for (const std::string_view piece : pieces) size += piece.size();
    char* at = text_.Extend(size);
    at = std::copy(label.begin(), label.end(), at);
    at = std::fill_n(at, kLabelWidth - label.size(), ' ');
    for (const std::string_view piece : pieces) {
      at = std::copy(piece.begin(), piece.end(), at);
    }
    *at = '\n';
  }

  // A value of free text from the file (a name), its bidirectional
  // controls shown as text: the line is made as any other's and made again
  // only when it holds the first byte of one.
  void TextValue(std::string_view label,
                 std::initializer_list<std::string_view> pieces) {
    const std::size_t start = text_.view().size();
    Value(label, pieces);
    const std::string_view line = text_.view().substr(start);
    if (line.find('\xe2') == std::string_view::npos) return;
    text_.DropLast(line.size());
    char* at = text_.Extend(kLabelWidth);
    at = std::copy(label.begin(), label.end(), at);
    std::fill_n(at, kLabelWidth - label.size(), ' ');
    for (const std::string_view piece : pieces) AppendShown(piece);
    text_.Append("\n");
  }

  void Warn(std::initializer_list<std::string_view> pieces) {
    Add("warning: ", pieces);
    ++warnings_;
  }

  // Unlike Warn, this leaves the warning count as it is.
  void Note(std::initializer_list<std::string_view> pieces) {
    Add("note: ", pieces);
  }

  void Append(std::string_view piece) { text_.Append(piece); }

  // The text in upper case, a to z as A to Z.
  void AppendUpperCase(std::string_view piece) {
    char* at = text_.Extend(piece.size());
    for (const char c : piece) *at++ = ToUpperAscii(c);
  }

  // Moves the text out, so it is the last call on a report.
  BoardFileReport Done() { return {std::move(text_), warnings_}; }

 private:
  // The piece as the sysop's terminal must show it: a bidirectional
  // control of UTF-8 (U+202A to U+202E, U+2066 to U+2069), which would
  // reorder the report's text around it, as "<U+202E>" and so on.
  void AppendShown(std::string_view piece) {
    for (std::size_t at = piece.find('\xe2'); at != std::string_view::npos;
         at = piece.find('\xe2')) {
      const auto byte = [&](std::size_t i) {
        return at + i < piece.size() ? static_cast<unsigned char>(piece[at + i])
                                     : 0U;
      };
      const bool embedding =
          byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE;
      const bool isolate =
          byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
      if (!embedding && !isolate) {
        text_.Append(piece.substr(0, at + 1));
        piece.remove_prefix(at + 1);
        continue;
      }
      text_.Append(piece.substr(0, at));
      constexpr char kHex[] = "0123456789ABCDEF";
      const unsigned code = (embedding ? 0x2000U : 0x2040U) | (byte(2) & 0x3FU);
      const char shown[] = {
          '<', 'U', '+', '2', '0', kHex[(code >> 4) & 0xF], kHex[code & 0xF],
          '>'};
      text_.Append(std::string_view(shown, sizeof shown));
      piece.remove_prefix(at + 3);
    }
    text_.Append(piece);
  }

  void Add(std::string_view head,
           std::initializer_list<std::string_view> pieces) {
    text_.Append(head);
    for (const std::string_view piece : pieces) text_.Append(piece);
    text_.Append("\n");
  }

  InlineText<2048> text_;
  int warnings_ = 0;
};

// A number's digits, in room of their own.
class Digits {
 public:
  // to_chars writes no terminating zero, so end_ marks where the digits stop. It points into this
  // object's own room_, so the view holds only while this object lives, and a Digits is not to be
  // copied. The 24 bytes are enough for the 20 digits of the largest 64-bit value.
  explicit Digits(std::size_t value) {
    end_ = std::to_chars(room_, room_ + sizeof room_, value).ptr;
  }
  std::string_view view() const {
    return {room_, static_cast<std::size_t>(end_ - room_)};
  }

 private:
  char room_[24];
  char* end_;
};

// What the measured kits misread, for one kind: the file's lines, its
// line count and the caller read from it.
struct KindFile {
  BoardFileLines& lines;
  std::size_t count;
  const BoardFileCaller& caller;
  std::string_view base;  // the file's name without its directory
};

// Empty is tested apart because AllDigits takes an empty text as all digits.
bool IsWholeNumber(std::string_view text) {
  return !text.empty() && AllDigits(text);
}

// A whole number's value, as far as the comparisons here need it.
// The digits it starts with count, as a kit reads a number: a WWIV-style
// DOOR32.SYS's seconds of 72.0 are 72.
long long ValueOf(std::string_view digits) {
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    value = std::min(value * 10 + (c - '0'), 1'000'000'000'000LL);
  }
  return value;
}

// Goes through Untrimmed, not Text, so that a control byte in a line the reader never looked at
// causes no refusal here. A line the file does not have comes back empty.
std::string_view Line(KindFile& file, int line) {
  return BoardFileLines::Trimmed(file.lines.Untrimmed(line));
}

// RMDoor reads a number line that ends in a blank as 0.
void CheckNumberEnds(
    KindFile& file, Report& report,
    std::initializer_list<std::pair<int, std::string_view>> number_lines) {
  for (const auto& [line, what] : number_lines) {
    const std::string_view text = file.lines.Untrimmed(line);
    if (text.ends_with(' ') && IsWholeNumber(Line(file, line))) {
      report.Warn({"RMDoor reads the ", what, " on line ",
                   Digits(static_cast<std::size_t>(line)).view(),
                   " as 0: the line ends in a blank"});
    }
  }
}

// Both kits keep a name line's trailing blanks as part of the name.
void CheckNameEnd(KindFile& file, Report& report, int line) {
  if (line > 0 && file.lines.Untrimmed(line).ends_with(' ')) {
    report.Warn({"both kits keep the blanks at the end of line ",
                 Digits(static_cast<std::size_t>(line)).view(),
                 " as part of the caller's name"});
  }
}

// OpenDoors reads each line of CHAIN.TXT, TRIBBS.SYS and DOOR32.SYS into 34
// bytes: a line of 33 bytes or more leaves its rest for the next read, and
// every later line is read one line late. Only the lines of the layout, up
// to its last, count: a line after them shifts nothing the kit reads.
void CheckLineLengths(KindFile& file, Report& report, std::size_t layout) {
  constexpr std::size_t kMostBytes = 32;
  for (std::size_t line = 1; line <= std::min(file.count, layout); ++line) {
    const std::size_t size =
        file.lines.Untrimmed(static_cast<int>(line)).size();
    if (size > kMostBytes) {
      report.Warn({"OpenDoors reads lines of 32 bytes at most here: line ",
                   Digits(line).view(), " has ", Digits(size).view(),
                   ", and every line after it is read one line late"});
      return;
    }
  }
}

// OpenDoors takes a caller the file says is local for a remote one when
// the file gives a speed: only speed 0 is local to it.
void CheckLocalSpeed(KindFile& file, Report& report) {
  const BoardFileCaller& caller = file.caller;
  if (caller.port.text == "0" && caller.baud.text != "0" &&
      caller.baud.line > 0) {
    report.Warn({"OpenDoors takes the local caller for a remote one at ",
                 caller.baud.text, " baud (line ",
                 Digits(static_cast<std::size_t>(caller.baud.line)).view(),
                 "): only speed 0 is local to it"});
  }
}

// Line 36 is read first, after line 35 that the reader read last; the
// others then down the file from its start.
void CheckDoorSys(KindFile& file, Report& report) {
  const std::string_view alias = Line(file, 36);
  const std::string_view port = Line(file, 1);
  const std::string_view speed = Line(file, 5);
  const std::string_view password = Line(file, 14);
  const std::string_view seconds = Line(file, 18);
  const std::string_view minutes = Line(file, 19);
  const bool com_without_colon =
      port.size() > 3 && SameWordIgnoringCase(port.substr(0, 3), "COM") &&
      IsWholeNumber(port.substr(3));
  if (com_without_colon || SameWordIgnoringCase(port, "CON:")) {
    report.Warn({"OpenDoors takes a DOOR.SYS whose line 1 is ", port,
                 " (not COMn:) for its 5-line layout and misreads every "
                 "field"});
  }
  if (com_without_colon && file.caller.port.text != "0") {
    report.Warn({"RMDoor takes the remote caller on line 1 ", port,
                 " (without the colon) for a local one"});
  }
  if (file.count < 52 || alias.empty()) {
    const std::string why =
        file.count < 52
            ? "the file has " + std::to_string(file.count) + " lines, not 52"
            : std::string("line 36 is empty");
    report.Warn({"RMDoor reads no alias: ", why});
  }
  // OpenDoors reads the sysop from line 35 once line 36 is there, empty or
  // not.
  if (file.count < 36) {
    report.Warn({"OpenDoors reads no sysop name: the file has ",
                 std::to_string(file.count),
                 " lines, and line 36 must be there"});
  }
  // RMDoor falls back to 38400 for a line 5 that is no number: a misread
  // only when the caller's speed is another.
  if (!IsWholeNumber(speed) && Line(file, 2) != "38400") {
    report.Warn(
        {"RMDoor takes 38400 baud: line 5 (", speed, ") is not the speed"});
  }
  if (!IsWholeNumber(seconds)) {
    report.Warn({"RMDoor takes its time from line 18 alone, and ", seconds,
                 " is not the seconds"});
  } else if (IsWholeNumber(minutes) &&
             ValueOf(seconds) / 60 != ValueOf(minutes)) {
    const std::string read = std::to_string(ValueOf(seconds) / 60);
    report.Warn({"RMDoor takes its time from line 18 alone: ", seconds,
                 " seconds are ", read, " minutes, not the ", minutes,
                 " of line 19"});
  }
  CheckNumberEnds(file, report,
                  {{15, "security"}, {18, "seconds left"}, {19, "minutes"}});
  CheckNameEnd(file, report, file.caller.name.line);
  if (!password.empty()) {
    report.Note(
        {"line 14 is not empty: boards write the caller's password there "
         "in clear text; korvanex never shows it nor copies it"});
  }
}

void CheckDorInfo(KindFile& file, Report& report) {
  // One character stands for the node between DORINFO and .DEF.
  if (file.base.size() > std::string_view("DORINFOn.DEF").size()) {
    report.Warn({"OpenDoors refuses ", file.base,
                 ": it takes one character between DORINFO and .DEF"});
  }
  const std::string_view port = Line(file, 4);
  if (SameWordIgnoringCase(port, "Local")) {
    report.Warn({"OpenDoors reads line 4 ", port,
                 " as COM49, a remote caller: COM0 is local to it"});
  }
  if (port.ends_with(':') && file.caller.port.text != "0") {
    report.Warn({"RMDoor takes the remote caller on line 4 ", port,
                 " (with a colon) for a local one"});
  }
  constexpr std::string_view kLineSettings = " BAUD,N,8,1";
  if (const std::string_view speed = Line(file, 5);
      !(speed.size() >= kLineSettings.size() &&
        SameWordIgnoringCase(speed.substr(speed.size() - kLineSettings.size()),
                             kLineSettings)) &&
      file.caller.baud.text != "38400") {
    report.Warn({"RMDoor takes 38400 baud: line 5 (", speed,
                 ") does not end in", kLineSettings});
  }
  // A board of the RBBS layout writes something on line 9 (N/A when it
  // knows no more) and 1 for no graphics; the standard layout leaves line 9
  // empty and writes 1 for graphics on.
  const std::string_view graphics = Line(file, 10);
  if (graphics == "1" && !Line(file, 9).empty()) {
    report.Warn(
        {"both kits read graphics 1 (line 10) as ANSI on, where a file of "
         "the RBBS layout (line 9 not empty) means none"});
  }
  if (graphics != "0" && graphics != "1") {
    report.Warn({"RMDoor reads graphics ", graphics,
                 " (line 10) as off, only 1 being on to it, where OpenDoors "
                 "reads on"});
  }
  // The sysop's name is lines 2 and 3 joined, with a blank only when line
  // 3 is not empty.
  const std::size_t sysop =
      file.caller.sysop_first_name
          ? file.caller.sysop_first_name->size() +
                (file.caller.sysop_last_name->empty()
                     ? 0
                     : 1 + file.caller.sysop_last_name->size())
          : 0;
  if (sysop > 18) {
    report.Warn(
        {"OpenDoors keeps 18 characters of the sysop's name, which "
         "has ",
         std::to_string(sysop), " bytes"});
  }
  // The caller's name is lines 7 and 8 joined.
  if (const std::size_t name = file.caller.name.text.size(); name > 16) {
    report.Warn(
        {"OpenDoors keeps 16 characters of the caller's name, which "
         "has ",
         std::to_string(name), " bytes"});
  }
  CheckNumberEnds(file, report, {{11, "security"}, {12, "minutes"}});
  CheckNameEnd(file, report, Line(file, 8).empty() ? 7 : 8);
}

void CheckCallInfo(KindFile& file, Report& report) {
  report.Warn(
      {"RMDoor reads a CALLINFO.BBS as another game's layout: name, "
       "security, port, speed and graphics come out wrong"});
  CheckLocalSpeed(file, report);
  if (file.count < 31) {
    report.Warn({"OpenDoors refuses a CALLINFO.BBS of ",
                 std::to_string(file.count),
                 " lines: it reads 31, the speed on line 31"});
  }
}

void CheckTriBbs(KindFile& file, Report& report) {
  if (file.count < 20) {
    report.Warn({"OpenDoors refuses a TRIBBS.SYS of ",
                 std::to_string(file.count), " lines: it reads 20"});
  }
  CheckLineLengths(file, report, 20);
  CheckLocalSpeed(file, report);
}

void CheckChain(KindFile& file, Report& report) {
  CheckLineLengths(file, report, 31);
}

void CheckSfDoors(KindFile& file, Report& report) {
  CheckLocalSpeed(file, report);
}

void CheckDoor32(KindFile& file, Report& report) {
  const std::string_view comm = Line(file, 1);
  const std::string_view handle = Line(file, 2);
  const bool negative = handle.starts_with('-');
  const std::string_view digits = negative ? handle.substr(1) : handle;
  // A handle of -1 says the door is on its standard input and output,
  // which RMDoor takes as such.
  if (comm == "2" && negative) {
    report.Warn(
        {"OpenDoors runs the door with no output and hangs on comm "
         "type 2 with handle ",
         handle});
  } else if (comm == "2" && ValueOf(digits) == 0) {
    report.Warn({"OpenDoors refuses comm type 2 with handle ", handle,
                 " (\"Unable to access serial port\")"});
    report.Warn(
        {"RMDoor loses the door's output on comm type 2 with handle ", handle});
  }
  if (file.caller.seconds.line == 9) {
    report.Warn({"both kits read line 9's ", file.caller.seconds.text,
                 " seconds (a WWIV-style file) as ", file.caller.seconds.text,
                 " minutes"});
  }
  if (comm == "0" && (negative || ValueOf(digits) != 0)) {
    report.Warn({"OpenDoors refuses comm type 0 with handle ", handle,
                 " (\"Unable to use provided serial port handle.\")"});
  }
  if (comm == "1") {
    report.Warn(
        {"OpenDoors refuses comm type 1 or runs the door on standard "
         "input and output; RMDoor takes handle ",
         handle, " for a socket"});
  }
  CheckLineLengths(file, report, 11);
  CheckNumberEnds(file, report, {{8, "security"}, {9, "minutes"}});
  CheckNameEnd(file, report, file.caller.name.line);
}

// Fills the table's pointer, so the caller can run a check without testing for null.
void CheckNothing(KindFile&, Report&) {}

// The misreads measured for a kind, and whether it is one of the DOS era's:
// its minutes may overflow a door's 16 bits, and the kits search a
// directory for it by name.
struct KindCheck {
  // Must be spelled as in the table of board file kinds, small "n" included: a name that does not
  // match falls back to kDosEraKind without any error.
  std::string_view kind;
  void (*check)(KindFile& file, Report& report);
  bool dos_era;
};

// The kinds the kits misread in their own ways, and the one of today.
constexpr KindCheck kKindChecks[] = {
    {"DOOR32.SYS", CheckDoor32, true},    {"DOOR.SYS", CheckDoorSys, true},
    {"DORINFOn.DEF", CheckDorInfo, true}, {"CALLINFO.BBS", CheckCallInfo, true},
    {"TRIBBS.SYS", CheckTriBbs, true},    {"CHAIN.TXT", CheckChain, true},
    {"SFDOORS.DAT", CheckSfDoors, true},  {"BBSDEV.DRP", CheckNothing, false},
};
constexpr KindCheck kDosEraKind = {"", CheckNothing, true};

// The name a door that searches for the file itself looks for, where it
// looks only for lower case: all of it but DORINFO's node letter.
void CheckNameCase(std::string_view base, std::string_view kind,
                   Report& report) {
  // The search is for a small "n", which only the placeholder is; the capital N in CALLINFO or
  // DORINFO does not match.
  const std::size_t n_at = kind.find('n');
  // The placeholder is one character of the kind's name, so the difference in length plus one is
  // what stands for it. For DORINFO12.DEF that is 13 + 1 - 12 = 2, and DORINFOAB.DEF becomes
  // dorinfoAB.def.
  const std::size_t n_size = base.size() + 1 - kind.size();
  std::string lower(base);
  for (std::size_t at = 0; at < lower.size(); ++at) {
    if (n_at != std::string_view::npos && at >= n_at && at < n_at + n_size) {
      continue;
    }
    lower[at] = ToLowerAscii(lower[at]);
  }
  if (lower != base) {
    report.Note(
        {"OpenDoors, searching a directory by itself, finds only the "
         "lower-case name ",
         lower, " (a door given the path reads this one)"});
  }
}

}  // namespace

std::variant<BoardFileReport, BoardFileRefusal> CheckBoardFile(
    const BoardFileToCheck& file) {
  BoardFileCaller caller;
  BoardFileLines lines(file.bytes);
  if (auto refusal = ReadBoardFileLines(file.name, lines, file.now, caller)) {
    return *refusal;
  }
  if (caller.name.text.empty()) {
    return BoardFileRefusal{caller.name.line, "the caller's name is empty"};
  }
  const std::size_t count = lines.CountAll();
  const std::string_view base = BaseNameOf(file.name);

  Report report;
  report.Append(file.shown);
  report.Append(": ");
  report.AppendUpperCase(base);
  report.Append(", ");
  report.Append(Digits(count).view());
  report.Append(count == 1 ? " line\n" : " lines\n");
  report.TextValue("name", {caller.name.text});
  const bool local = caller.port.text == "0";
  const bool socket = !caller.socket.empty();
  report.Value("caller", {local ? "local, COM" : "remote, COM",
                          caller.port.text, ", ", caller.baud.text, " baud",
                          socket ? ", socket " : "", caller.socket});
  report.Value("graphics", {caller.graphics.text == "N" ? "off" : "on"});
  report.Value("security", {caller.security.text});
  // A WWIV-style DOOR32.SYS holds seconds on line 9, which both kits read
  // as minutes: the report shows what a door gets.
  const std::string_view minutes =
      caller.seconds.line == 9 && caller.kind == "DOOR32.SYS"
          ? caller.seconds.text
          : caller.minutes.text;
  report.Value("minutes", {minutes});
  report.Value("node", {caller.node.text});
  constexpr std::string_view kNotInFile = "(not in the file)";
  report.TextValue("board",
                   {caller.board_name ? *caller.board_name : kNotInFile});
  if (caller.sysop_first_name) {
    const bool last = !caller.sysop_last_name->empty();
    report.TextValue("sysop", {*caller.sysop_first_name, last ? " " : "",
                               *caller.sysop_last_name});
  } else {
    report.Value("sysop", {kNotInFile});
  }
  report.Value("socket", {socket ? caller.socket : "none"});

  const auto* found = std::find_if(
      std::begin(kKindChecks), std::end(kKindChecks),
      [&caller](const KindCheck& each) { return each.kind == caller.kind; });
  const KindCheck* check =
      found == std::end(kKindChecks) ? &kDosEraKind : found;
  KindFile kind_file{lines, count, caller, base};
  check->check(kind_file, report);
  if (check->dos_era && ValueOf(minutes) > kMostMinutes) {
    report.Warn({"doors of the DOS era keep seconds in 16 bits and read ",
                 minutes, " minutes as a negative time: boards write at most ",
                 kMostMinutesText});
  }
  if (check->dos_era && file.found_names == FoundNameCase::kLowerCase) {
    CheckNameCase(base, caller.kind, report);
  }
  return report.Done();
}

}  // namespace korvanex
