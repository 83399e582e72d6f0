// Feeds random and mutated drop files to --from over the fake platform: the
// first byte picks the file's name, the rest are its bytes. Every outcome
// must be a refusal (status 1, one line on standard error, nothing on
// standard output, no door file) or a DOOR.SYS whose fields are the ones
// the file gave, worked out by the statement of the kinds below, written
// from the README's table and not from the readers.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"

namespace {

using korvanex::ExitStatus;
using korvanex::testing::FakeRun;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The file names tried: every kind, in either case, and names that are no
// kind.
constexpr std::string_view kNames[] = {
    "door32.sys",     "DOOR32.SYS",   "door.sys",       "DOOR.SYS",
    "dorinfo1.def",   "DORINFOA.DEF", "dorinfo012.def", "chain.txt",
    "CALLINFO.BBS",   "sfdoors.dat",  "TRIBBS.SYS",     "door.txt",
    "DORINFO1234.DEF"};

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

// The lines of the file by the README's rules, each with its blanks at both
// ends dropped.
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
    const std::size_t first = line.find_first_not_of(' ');
    lines.push_back(
        first == std::string::npos
            ? std::string()
            : line.substr(first, line.find_last_not_of(' ') - first + 1));
    start = end + 1;
  }
  return lines;
}

// What a DOOR.SYS written from the file holds on lines 1, 2, 4, 10, 15, 19
// and 20 (the port, baud, node, NAME, security, minutes and graphics),
// where the kind reads the value from its lines; nullopt for a value the
// statement leaves to the type's rules.
struct Expected {
  std::optional<std::string> port, baud, node, name, security, minutes;
  std::optional<bool> graphics;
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

std::string NameOf(const std::string& name) {
  // NAME drops the last name's trailing blanks; the line has none.
  return name;
}

Expected Expect(std::string_view file, const std::vector<std::string>& l) {
  const auto at = [&l](std::size_t line) {
    return line <= l.size() ? l[line - 1] : std::string();
  };
  const auto either = [&](std::size_t a, std::size_t b) {
    return at(a).empty() ? at(b) : at(a);
  };
  Expected e;
  if (SameWord(file, "DOOR32.SYS")) {
    e.port = at(1) == "0" && at(3) == "0" ? "0" : "1";
    e.baud = at(3);
    e.node = at(11);
    e.name = either(6, 7);
    e.security = at(8);
    if (!SameWord(at(4).substr(0, 4), "WWIV")) e.minutes = at(9);
    e.graphics = at(10) != "0";
  } else if (SameWord(file, "DOOR.SYS")) {
    e.port =
        at(2) == "0" ? "0" : PortOf(at(1), {"COM0:", "COM0", "CON:", "LOCAL"});
    e.baud = at(2);
    e.node = at(4);
    e.name = either(10, 36);
    e.security = at(15);
    if (IsNumber(at(19))) e.minutes = at(19);
    e.graphics = !IsOneOf(at(20), {"NG", "NO", "7E"});
  } else if (SameWord(file.substr(0, 7), "DORINFO")) {
    const std::string speed = at(5);
    const bool local =
        speed.substr(0, speed.find_first_not_of("0123456789")) == "0";
    e.port = local ? "0" : PortOf(at(4), {"COM0", "0", "LOCAL"});
    e.name = at(8).empty() ? at(7) : at(7) + " " + at(8);
    e.security = at(11);
    e.minutes = at(12);
    e.graphics = at(10) != "0";
  } else if (SameWord(file, "CHAIN.TXT")) {
    e.port = at(15) == "0" || SameWord(at(20), "KB") ? "0" : at(21);
    e.node = "1";
    e.name = either(3, 2);
    e.security = at(11);
    e.graphics = at(14) != "0";
  } else if (SameWord(file, "CALLINFO.BBS")) {
    if (SameWord(at(28), "LOCAL") || at(2) == "5") {
      e.port = "0";
    } else {
      e.port = IsNumber(at(29)) ? at(29) : PortOf(at(29), {});
    }
    e.node = "1";
    e.name = at(1);
    e.security = at(4);
    e.minutes = at(5);
    if (!at(31).empty()) e.baud = at(31);
    e.graphics = !SameWord(at(6), "MONO");
  } else if (SameWord(file, "SFDOORS.DAT")) {
    e.port = at(5) == "0" ? "0" : at(6);
    e.baud = at(5);
    e.node = at(24);
    e.name = at(2);
    e.security = at(11);
    e.minutes = at(7);
    e.graphics = !SameWord(at(10), "FALSE");
  } else if (SameWord(file, "TRIBBS.SYS")) {
    e.port = at(13) == "0" ? "0" : at(12);
    e.baud = at(13);
    e.node = at(11);
    e.name = either(2, 19);
    e.security = at(4);
    e.minutes = at(7);
    e.graphics = !SameWord(at(6), "N");
  }
  if (e.name) e.name = NameOf(*e.name);
  return e;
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
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  FakeRun run;
  run.files.files[std::string(name)] = bytes;
  // The door file goes where the source is not, so both can be looked at.
  const ExitStatus status = run.Run(
      {"--from", std::string(name), "--out", "written.file"}, "DOORSYS");
  // The source is never changed.
  Check(run.files.Contents(std::string(name)) == bytes);
  if (status != ExitStatus::kDoorFileWritten) {
    Check(status == ExitStatus::kFailed);
    Check(run.console.output.empty());
    Check(run.console.errors.starts_with("korvanex: "));
    Check(run.console.errors.find('\n') == run.console.errors.size() - 1);
    Check(run.files.files.size() == 1);
    return 0;
  }
  Check(run.console.errors.empty());
  const auto door = run.files.Contents("written.file");
  Check(door.has_value());
  const std::vector<std::string> lines = DoorLines(*door);
  Check(lines.size() == 52);
  const std::vector<std::string> source = Lines(bytes);
  const Expected expected = Expect(name, source);
  if (expected.port) Check(lines[0] == "COM" + *expected.port + ":");
  if (expected.baud) Check(lines[1] == *expected.baud);
  if (expected.node) Check(lines[3] == *expected.node);
  if (expected.name) Check(lines[9] == *expected.name);
  if (expected.security) Check(lines[14] == *expected.security);
  if (expected.minutes) Check(lines[18] == *expected.minutes);
  if (expected.graphics) Check(lines[19] == (*expected.graphics ? "GR" : "NG"));
  // A door file's bytes are the file's, or the layout's: no control byte.
  for (const std::string& line : lines) {
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      Check(byte >= 32 && byte != 127);
    }
  }
  return 0;
}
