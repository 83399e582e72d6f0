/*
 * Runs tables of bytes through the two filters on a caller's line, FromCaller towards the door and
 * ToCaller back to the caller, and compares what comes out. Each row picks telnet handling, UTF-8
 * conversion, both or neither. PassFromCaller keeps one FromCaller for all pieces of a row, so a
 * sequence cut between reads must be finished from what the filter remembers. Each row starts with
 * a new filter, so rows cannot affect one another.
 */
#include "platform/caller_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanex {
namespace {

using namespace std::string_literals;

// The caller's bytes, given to one FromCaller in the pieces listed, as the
// door gets them, and the window size last reported.
struct Passed {
  std::string to_door;
  // Stays "none" unless a report arrives, so a row without one also checks that no size was made
  // up.
  std::string window = "none";
};

Passed PassFromCaller(CallerLineRules rules,
                      const std::vector<std::string>& pieces) {
  FromCaller line(rules);
  Passed passed;
  for (const std::string& piece : pieces) {
    // Pass gets a bare pointer and no length, so the room must be there beforehand: the piece
    // itself plus what may still be held from earlier pieces.
    std::string out(piece.size() + FromCaller::kMostHeld, '\0');
    out.resize(line.Pass(piece, out.data()));
    passed.to_door += out;
    // Asked after each piece, since a report may end in any of them; a piece without one leaves
    // the earlier size in place.
    if (const auto size = line.TakeWindowSize()) {
      passed.window =
          std::to_string(size->columns) + "x" + std::to_string(size->rows);
    }
  }
  return passed;
}

// The buffer allows for every byte growing to its longest form: 0xDB, for one, becomes the three
// bytes E2 96 88 under UTF-8.
std::string PassToCaller(CallerLineRules rules, const std::string& bytes) {
  std::string out(bytes.size() * ToCaller::kMostPerByte, '\0');
  out.resize(ToCaller(rules).Pass(bytes, out.data()));
  return out;
}

constexpr CallerLineRules kTelnet{.telnet = true, .utf8 = false};
constexpr CallerLineRules kUtf8{.telnet = false, .utf8 = true};
constexpr CallerLineRules kTelnetUtf8{.telnet = true, .utf8 = true};
constexpr CallerLineRules kRaw{};

// CP437's bytes 128 to 255 as their characters.
const std::string kCp437Upper =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
    "\u00a0";

// Both ends are included. The counter is an int because an unsigned char could never pass 255 and
// the loop would not end.
std::string AllBytes(int from, int to) {
  std::string bytes;
  for (int byte = from; byte <= to; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(FromCallerTest, PassesWhatTheDoorGetsUnderEachRule) {
  // Window sizes come high byte first: 00 84 00 30 is 132 by 48, and in 00 FF FF 00 19 the doubled
  // FF counts once, giving 255 by 25. Literals holding a NUL need the s suffix, or the string
  // would end there; some are split so that a following letter is not read as part of the hex
  // escape.
  const struct {
    const char* what;
    CallerLineRules rules;
    std::vector<std::string> pieces;
    std::string to_door;
    std::string window = "none";
  } cases[] = {
      {"IAC IAC is one 0xFF",
       kTelnet,
       {"a\xff\xff"
        "b"},
       "a\xff"
       "b"},
      {"an option is removed whole", kTelnet, {"x\xff\xfb\x01y"}, "xy"},
      {"a command is removed", kTelnet, {"\xff\xf1z\xff\xf6"}, "z"},
      {"CR NUL is CR", kTelnet, {"\r\0a"s}, "\ra"},
      {"CR LF stays", kTelnet, {"\r\n"}, "\r\n"},
      {"runs of data around the rules",
       kTelnet,
       {"abc\r\0def\xff\xffghi\r"s, "\0jk"s},
       "abc\rdef\xffghi\rjk"},
      {"a NUL after another byte stays", kTelnet, {"a\0"s}, "a\0"s},
      {"CR NUL split between reads", kTelnet, {"\r", "\0b"s}, "\rb"},
      {"a window-size report is taken",
       kTelnet,
       {"\xff\xfa\x1f\x00\x84\x00\x30\xff\xf0k"s},
       "k",
       "132x48"},
      {"a doubled 0xFF inside the report",
       kTelnet,
       {"\xff\xfa\x1f\x00\xff\xff\x00\x19\xff\xf0"s},
       "",
       "255x25"},
      {"a report split over three reads",
       kTelnet,
       {"\xff", "\xfa\x1f\x00\x50"s, "\x00\x18\xff\xf0"s},
       "",
       "80x24"},
      {"another subnegotiation is removed",
       kTelnet,
       {"\xff\xfa\x18\x00XTERM-256COLOR\xff\xf0!"s},
       "!"},
      {"without telnet every byte passes",
       kRaw,
       {AllBytes(0, 255)},
       AllBytes(0, 255)},
      {"UTF-8 becomes CP437",
       kUtf8,
       {"é█A"},
       "\x82\xdb"
       "A"},
      {"a character CP437 lacks is ?", kUtf8, {"€"}, "?"},
      {"a character split between reads", kUtf8, {"\xe2\x96", "\x88"}, "\xdb"},
      {"a broken character is one ?",
       kUtf8,
       {"\xc3"
        "A"},
       "?A"},
      {"a lone continuation byte", kUtf8, {"\x80"}, "?"},
      {"an overlong form", kUtf8, {"\xe0\x80\x80"}, "???"},
      {"a surrogate", kUtf8, {"\xed\xa0\x80"}, "???"},
      {"controls pass", kUtf8, {"\x1b[0m\r\n\b\t"}, "\x1b[0m\r\n\b\t"},
      {"every CP437 character", kUtf8, {kCp437Upper}, AllBytes(128, 255)},
      {"a telnet 0xFF is no UTF-8",
       kTelnetUtf8,
       {"\xff\xff"
        "a"},
       "?a"},
  };
  for (const auto& c : cases) {
    const Passed passed = PassFromCaller(c.rules, c.pieces);
    EXPECT_EQ(passed.to_door, c.to_door) << c.what;
    EXPECT_EQ(passed.window, c.window) << c.what;
  }
}

// With both rules on, conversion must come before doubling: 0xFF becomes C2 A0, while doubling
// first would send that character twice.
TEST(ToCallerTest, PassesWhatTheCallerGetsUnderEachRule) {
  const struct {
    const char* what;
    CallerLineRules rules;
    std::string door;
    std::string caller;
  } cases[] = {
      {"telnet doubles 0xFF", kTelnet,
       "a\xff"
       "b",
       "a\xff\xff"
       "b"},
      {"every 0xFF of a run", kTelnet,
       "\xff"
       "ab\xff\xff"
       "cd\xff"s,
       "\xff\xff"
       "ab\xff\xff\xff\xff"
       "cd\xff\xff"s},
      {"without telnet every byte passes", kRaw, AllBytes(0, 255),
       AllBytes(0, 255)},
      {"CP437 becomes UTF-8", kUtf8, AllBytes(128, 255), kCp437Upper},
      {"controls and ANSI pass", kUtf8, "\x1b[1;33m\r\n\a\x0c\x7f",
       "\x1b[1;33m\r\n\a\x0c\x7f"},
      {"UTF-8 has no 0xFF to double", kTelnetUtf8, "\xff", "\xc2\xa0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassToCaller(c.rules, c.door), c.caller) << c.what;
  }
}

}  // namespace
}  // namespace korvanex
