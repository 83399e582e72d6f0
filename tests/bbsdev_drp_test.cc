// BBSDEV.DRP read as a board's file, and the times it carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "board_file_text.h"
#include "boardfiles/board_file.h"
#include "common/utc_time.h"
#include "common/utf8_text.h"
#include "expected_screens.h"
#include "fake_platform.h"
#include "short_difference.h"

namespace korvanex {
namespace {

using testing::Describe;
using testing::Join;

// 2026-12-21T18:00:00Z, when the files are read.
constexpr std::int64_t kReadAt = 1797876000;

// A BBSDEV.DRP with the lines that decide the caller given, the others as
// a board writes them; extra lines follow line 19.
struct DrpLines {
  // Read as 1. followed by digits: 1.0 and 1.12 pass below, while 1., 1.0b and 2.0 are refused.
  // Cases name the fields in the order they stand here, as designated initializers require, so
  // line14 comes after node although it is an earlier line of the file.
  const char* version = "1.0";
  const char* comm = "socket";
  const char* parameter = "7";
  const char* name = "Mary Ann Jones";
  const char* key = "maryj";
  const char* graphics = "Y";
  // One hour after kReadAt, hence minutes[60] in the cases that keep it. An empty string means no
  // time limit.
  const char* leave = "2026-12-21T19:00:00Z";
  const char* board = "Kelp Forest";
  const char* sysop = "Ida Marsh";
  const char* security = "50";
  const char* node = "3";
  const char* line14 = "Board 0.9 \xc2\xbd";
  const char* end = "\r\n";
  std::vector<const char*> extra = {};
};

// Puts the fields at the lines the refusals count by: version is 1, name 4, graphics 8, leave 11,
// line14 14, board 15, sysop 16, security 17, node 18. The fixed values between them bring the
// total to 19, the fewest a file may have; leaving one out would make the file too short and shift
// the numbers after it.
std::string Drp(const DrpLines& l) {
  std::string bytes =
      Join({l.version, l.comm, l.parameter, l.name, l.key, "80", "25",
            l.graphics, "N", "", l.leave, "CP437", "en-US", l.line14, l.board,
            l.sysop, l.security, l.node, "N"},
           l.end);
  for (const char* line : l.extra) (bytes += line) += l.end;
  return bytes;
}

// The shapes two boards write, and each value the table of the kind gives.
TEST(ReadBbsDevDrpTest, ReadsTheShapesBoardsWrite) {
  // The ending shared by the cases that keep the board and the sysop. The sysop's name is split at
  // the blank into two parts, so Ida alone gives Ida, the bar and nothing after it. The last two
  // cases change these fields and spell out their own ending.
  const std::string rest = " board[Kelp Forest] sysop[Ida|Marsh]";
  // Minutes are rounded down and stop at 546. 20:30:59+01:00 is 19:30:59Z, 90 minutes and 59
  // seconds after kReadAt, and gives 90; 23:59-05:00 is 04:59Z the next day, 659 minutes away, and
  // gives 546, the same as no time limit. The port is the FOSSIL number plus one, or follows from
  // the UART's address alone, so 02E8 with interrupt 15 is still port 4.
  const struct {
    const char* shape;
    // One literal below is broken between \xb1 and ez because e is a hexadecimal digit and would
    // be read as part of the escape.
    std::string bytes;
    std::string caller;
  } cases[] = {
      {"a telnet caller", Drp({}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3] socket[7]" +
           rest},
      {"a local caller, no time limit",
       Drp({.comm = "local", .parameter = "", .graphics = "N", .leave = ""}),
       "name[Mary Ann Jones] port[0] baud[0] graphics[N] security[50] "
       "minutes[546] node[3]" +
           rest},
      {"standard input and output, the time in an offset east",
       Drp({.comm = "stdio",
            .parameter = "",
            .leave = "2026-12-21T20:30:59+01:00"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[90] node[3]" +
           rest},
      {"an offset west, across midnight UTC",
       Drp({.comm = "STDIO",
            .parameter = "",
            .leave = "2026-12-21T23:59:00-05:00"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[546] node[3]" +
           rest},
      {"FOSSIL port 2 is COM3", Drp({.comm = "fossil", .parameter = "2"}),
       "name[Mary Ann Jones] port[3] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3]" +
           rest},
      {"FOSSIL port 0 is COM1", Drp({.comm = "Fossil", .parameter = "0"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3]" +
           rest},
      {"a UART by its address", Drp({.comm = "uart", .parameter = "02f8,3"}),
       "name[Mary Ann Jones] port[2] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3]" +
           rest},
      {"COM4's address, another interrupt",
       Drp({.comm = "UART", .parameter = "02E8,15"}),
       "name[Mary Ann Jones] port[4] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3]" +
           rest},
      {"COM3's address", Drp({.comm = "uart", .parameter = "03E8,0"}),
       "name[Mary Ann Jones] port[3] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3]" +
           rest},
      {"LF line ends, the words in other letter cases",
       Drp({.comm = "Socket",
            .parameter = "0042",
            .graphics = "y",
            .security = "SYSOP",
            .end = "\n"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[100] "
       "minutes[60] node[3] socket[42]" +
           rest},
      {"a later minor version with a line more",
       Drp({.version = "1.12", .security = "cosysop", .extra = {"new"}}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[80] "
       "minutes[60] node[3] socket[7]" +
           rest},
      {"a 1.0 file with lines more", Drp({.extra = {"", "x"}}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3] socket[7]" +
           rest},
      {"leaving now", Drp({.leave = "2026-12-21T18:00:00Z"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[0] node[3] socket[7]" +
           rest},
      {"59 seconds are no minute", Drp({.leave = "2026-12-21T18:00:59Z"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[0] node[3] socket[7]" +
           rest},
      {"546 minutes and a second", Drp({.leave = "2026-12-22T03:06:01Z"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[546] node[3] socket[7]" +
           rest},
      {"545 minutes and 59 seconds", Drp({.leave = "2026-12-22T03:05:59Z"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[545] node[3] socket[7]" +
           rest},
      {"a far time, and the leap day of 2028",
       Drp({.leave = "2028-02-29T00:00:00Z"}),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[546] node[3] socket[7]" +
           rest},
      {"a UTF-8 name, a byte-order mark, a one-word sysop",
       "\xef\xbb\xbf" + Drp({.name = "Jos\xc3\xa9 \xc3\x91u\xc3\xb1"
                                     "ez",
                             .sysop = "Ida"}),
       "name[Jos\xc3\xa9 \xc3\x91u\xc3\xb1"
       "ez] port[1] baud[38400] graphics[C] "
       "security[50] minutes[60] node[3] socket[7] board[Kelp Forest] "
       "sysop[Ida|]"},
      {"no board, no sysop, a Ctrl-Z after the file",
       Drp({.board = "", .sysop = ""}) + "\x1agarbage\xff",
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[60] node[3] socket[7]"},
  };
  for (const auto& c : cases) {
    // A fresh caller for each case, so that a value one file leaves unset cannot show up from the
    // file before.
    BoardFileCaller caller;
    const auto refusal = ReadBoardFile("bbsdev.drp", c.bytes, kReadAt, caller);
    ASSERT_FALSE(refusal) << c.shape << ": line " << refusal->line << ": "
                          << refusal->why;
    EXPECT_EQ(Describe(caller), c.caller) << c.shape;
  }
}

TEST(ReadBbsDevDrpTest, RefusesEachBadLineWithItsNumber) {
  // An impossible time, such as 29 February 2027 or second 60, is told apart from one of the wrong
  // shape, such as a blank for the T or an offset without its colon. 18:59:59+01:00 is 17:59:59Z,
  // one second before kReadAt, and so is past, while 18:00:00Z itself is accepted above with 0
  // minutes. 2147483648 is the first socket number too large.
  const struct {
    std::string bytes;
    int line;
    const char* why;
  } cases[] = {
      {Drp({.version = "2.0"}), 1,
       "the version 2.0 is not one korvanex reads (1.0, or 1. and digits)"},
      {Drp({.version = "1."}), 1,
       "the version 1. is not one korvanex reads (1.0, or 1. and digits)"},
      {Drp({.version = "1.0b"}), 1,
       "the version 1.0b is not one korvanex reads (1.0, or 1. and digits)"},
      {Drp({.comm = "serial", .parameter = "3"}), 2,
       "the comm type serial passes a handle, which no other door file can"},
      {Drp({.comm = "WinSerial", .parameter = "300"}), 2,
       "the comm type WinSerial passes a handle, which no other door file can"},
      {Drp({.comm = "modem"}), 2,
       "the comm type modem is none of local, stdio, socket, fossil, uart"},
      {Drp({.comm = "stdio", .parameter = "5"}), 3,
       "the comm type stdio takes no parameter, and the line holds 5"},
      {Drp({.comm = "local"}), 3,
       "the comm type local takes no parameter, and the line holds 7"},
      {Drp({.parameter = ""}), 3,
       "the socket  is not a whole number from 1 to 2147483647"},
      {Drp({.parameter = "000"}), 3,
       "the socket 000 is not a whole number from 1 to 2147483647"},
      {Drp({.parameter = "2147483648"}), 3,
       "the socket 2147483648 is not a whole number from 1 to 2147483647"},
      {Drp({.parameter = "-1"}), 3,
       "the socket -1 is not a whole number from 1 to 2147483647"},
      {Drp({.comm = "fossil", .parameter = "4"}), 3,
       "the FOSSIL port 4 is none of 0 to 3"},
      {Drp({.comm = "fossil", .parameter = ""}), 3,
       "the FOSSIL port  is none of 0 to 3"},
      {Drp({.comm = "uart", .parameter = "0378,7"}), 3,
       "the UART 0378,7 is none of 03F8,4 02F8,3 03E8,4 02E8,3 (COM1 to COM4, "
       "any interrupt 0 to 15)"},
      {Drp({.comm = "uart", .parameter = "03F8,16"}), 3,
       "the UART 03F8,16 is none of 03F8,4 02F8,3 03E8,4 02E8,3 (COM1 to COM4, "
       "any interrupt 0 to 15)"},
      {Drp({.comm = "uart", .parameter = "03F8"}), 3,
       "the UART 03F8 is none of 03F8,4 02F8,3 03E8,4 02E8,3 (COM1 to COM4, "
       "any interrupt 0 to 15)"},
      {Drp({.graphics = "1"}), 8, "graphics 1 is neither Y nor N"},
      {Drp({.leave = "2026-12-21T17:59:59Z"}), 11,
       "the time 2026-12-21T17:59:59Z is already past"},
      {Drp({.leave = "2026-12-21T18:59:59+01:00"}), 11,
       "the time 2026-12-21T18:59:59+01:00 is already past"},
      {Drp({.leave = "2026-12-21 19:00:00Z"}), 11,
       "the time 2026-12-21 19:00:00Z is not YYYY-MM-DDTHH:MM:SS and Z or "
       "+HH:MM"},
      {Drp({.leave = "2027-02-29T19:00:00Z"}), 11,
       "the time 2027-02-29T19:00:00Z is no real date and time"},
      {Drp({.leave = "2026-12-21T19:00:60Z"}), 11,
       "the time 2026-12-21T19:00:60Z is no real date and time"},
      {Drp({.leave = "2026-12-21T19:00:00+24:00"}), 11,
       "the time 2026-12-21T19:00:00+24:00 is no real date and time"},
      {Drp({.leave = "2026-12-21T19:00:00.5Z"}), 11,
       "the time 2026-12-21T19:00:00.5Z is not YYYY-MM-DDTHH:MM:SS and Z or "
       "+HH:MM"},
      {Drp({.leave = "2026-12-21t19:00:00z"}), 11,
       "the time 2026-12-21t19:00:00z is not YYYY-MM-DDTHH:MM:SS and Z or "
       "+HH:MM"},
      {Drp({.leave = "2026-12-21T19:00:00"}), 11,
       "the time 2026-12-21T19:00:00 is not YYYY-MM-DDTHH:MM:SS and Z or "
       "+HH:MM"},
      {Drp({.leave = "2026-12-21T19:00:00+0100"}), 11,
       "the time 2026-12-21T19:00:00+0100 is not YYYY-MM-DDTHH:MM:SS and Z or "
       "+HH:MM"},
      {Drp({.security = "admin"}), 17,
       "security admin is none of a whole number, sysop or cosysop"},
      {Drp({.node = "x"}), 18, "the node is not a whole number"},
      // A control byte in a line that is read; one in a line that is not
      // read is no refusal (see below).
      {Drp({.name = "Mary\x1b[2J"}), 4, "holds a control byte"},
      {Drp({.sysop = "Ida \xc2\x9b"
                     "2J"}),
       16, "holds a control byte"},
      // Invalid UTF-8 anywhere, reported in line order.
      {Drp({.line14 = "Board \xbd"}), 14, "the line is not valid UTF-8"},
      {Drp({.version = "9", .name = "Jos\xe9"}), 1,
       "the version 9 is not one korvanex reads (1.0, or 1. and digits)"},
      {Drp({.key = "jos\xe9", .node = "x"}), 5, "the line is not valid UTF-8"},
      {Drp({.name = "Jos\xc3"}), 4, "the line is not valid UTF-8"},
      // An empty name is refused in line order, before a later bad line.
      {Drp({.name = "", .security = "12a"}), 4, "the caller's name is empty"},
      {Drp({.name = "", .line14 = "\xc3"}), 4, "the caller's name is empty"},
      {Join({"1.0", "local", "", "ANN", "ANN", "80", "25", "N", "N", "", "",
             "CP437", "en-US", "X", "B", "S", "10", "1"}),
       0, "has 18 lines, fewer than the 19 it needs"},
  };
  for (const auto& c : cases) {
    BoardFileCaller caller;
    const auto refusal = ReadBoardFile("BBSDEV.DRP", c.bytes, kReadAt, caller);
    ASSERT_TRUE(refusal) << c.why;
    EXPECT_EQ(refusal->line, c.line) << c.why;
    EXPECT_EQ(refusal->why, c.why);
  }
  // The key's value is not used, so the control byte 07 in it passes, though the same line is
  // refused above when it is not valid UTF-8.
  BoardFileCaller caller;
  EXPECT_FALSE(
      ReadBoardFile("bbsdev.drp", Drp({.key = "x\x07y"}), kReadAt, caller));
}

// Valid UTF-8 at each edge of its forms: the shortest form only, no
// surrogates, nothing above U+10FFFF; the length is where the first bad
// character starts.
TEST(Utf8TextTest, TakesOnlyCharactersInTheirShortestForm) {
  // The limits are met from both sides: e0 a0 80 is the first three-byte character and counts 3,
  // while e0 9f bf spends a byte too many on U+07FF, so only the a before it is valid and the
  // length is 1. A character cut off by the end of the text counts nothing: ab and a lone c3 give
  // 2. Where a bracket follows the second c3, the continuation byte is missing, which leaves the 2
  // bytes of the first character.
  const struct {
    std::string_view text;
    std::size_t valid;
  } cases[] = {
      {"", 0},
      {"ANN", 3},
      {"\x7f", 1},
      {"\xc2\x80", 2},
      {"\xc1\xbf", 0},  // U+007F in two bytes
      {"\xdf\xbf", 2},
      {"\xe0\xa0\x80", 3},
      {"a\xe0\x9f\xbf", 1},  // U+07FF in three bytes
      {"\xed\x9f\xbf", 3},
      {"\xed\xa0\x80", 0},  // U+D800, a surrogate
      {"\xee\x80\x80", 3},
      {"\xef\xbf\xbf", 3},
      {"\xf0\x90\x80\x80", 4},
      {"\xf0\x8f\xbf\xbf", 0},  // U+FFFF in four bytes
      {"\xf4\x8f\xbf\xbf", 4},
      {"\xf4\x90\x80\x80", 0},  // U+110000
      {"\xf5\x80\x80\x80", 0},
      {"ab\x80", 2},
      {"ab\xc3", 2},
      {"\xc3\xa9\xc3(", 2},
      {"\xe2\x82", 0},
      {"\xe2\x82\xac\xe2\x82\xac", 6},
      {"\xf0\x9f\x98", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValidUtf8Length(c.text), c.valid)
        << ::testing::PrintToString(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid == c.text.size());
  }
}

TEST(UtcTimeTest, WritesAndReadsTheSecondsOfATime) {
  // The pairs stand at the turns of the calendar. 2000 is divisible by 400 and so has a 29
  // February; 2100 is not a leap year, so the second after 23:59:59 on 28 February is already 1
  // March. The last row is the final second a four-digit year can write. Both directions are
  // checked for each pair.
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {609685510, "1989-04-27T13:05:10Z"},
      {951782400, "2000-02-29T00:00:00Z"},
      {1797897599, "2026-12-21T23:59:59Z"},
      {1797897600, "2026-12-22T00:00:00Z"},
      {4107542399, "2100-02-28T23:59:59Z"},
      {4107542400, "2100-03-01T00:00:00Z"},
      {253402300799, "9999-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UtcTimeText(c.seconds), c.text);
    EXPECT_EQ(ReadUtcTime(c.text), c.seconds) << c.text;
  }
  // The offset is subtracted to reach UTC: 01:30 at +01:30 is midnight, and 19:00 at -05:00 is
  // midnight of the next day, so both texts name the same second.
  EXPECT_EQ(ReadUtcTime("2026-12-22T01:30:00+01:30"), 1797897600);
  EXPECT_EQ(ReadUtcTime("2026-12-21T19:00:00-05:00"), 1797897600);
  // The first nine have the right shape but a value out of range, such as 31 April, hour 24 or
  // offset minute 60. The last four have the wrong shape: a blank where the offset's sign belongs,
  // a plus among the year's digits, a second Z, and no text at all.
  for (const char* refused :
       {"2100-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-00-01T00:00:00Z",
        "2026-04-31T00:00:00Z", "2026-12-00T00:00:00Z", "2026-12-21T24:00:00Z",
        "2026-12-21T23:60:00Z", "2026-12-21T00:00:00+24:00",
        "2026-12-21T00:00:00+01:60", "2026-12-21T00:00:00 01:00",
        "+026-12-21T00:00:00Z", "2026-12-21T00:00:00ZZ", ""}) {
    EXPECT_EQ(ReadUtcTime(refused), std::nullopt) << refused;
  }
}

// Through the run: what a door of another type gets from a BBSDEV.DRP,
// and what BBSDEV.DRP gets from another board's file. The fake clock reads
// 1989-04-27T13:05:10Z.
TEST(FromBbsDevDrpTest, GivesTheCallerToEveryRoad) {
  // One hour past the fake clock, so the files written from it hold 60 minutes; kReadAt plays no
  // part in these runs.
  const std::string drp = Drp({.leave = "1989-04-27T14:05:10Z"});
  // Socket 9, 30 minutes and node 4. In the BBSDEV.DRP made from it the minutes become a time,
  // 13:05:10 plus 30 minutes being 13:35:10, and the values DOOR32.SYS does not carry, such as the
  // sysop, are filled in from defaults, which the expected output mentions.
  const std::string door32_with_socket =
      Join({"2", "9", "19200", "X", "1", "Jos\xc3\xa9 Lee", "jl", "20", "30",
            "1", "4"});
  const testing::BoardFileRun cases[] = {
      {{"--from", "bbsdev.drp"},
       "DOOR32",
       {{"bbsdev.drp", drp}},
       testing::Success("DOOR32.SYS"),
       "",
       {{"bbsdev.drp", drp},
        {"DOOR32.SYS",
         "2\r\n7\r\n38400\r\nKORVANEX\r\n1\r\nMary Ann Jones\r\n"
         "Mary Ann Jones\r\n50\r\n60\r\n1\r\n3\r\n"}}},
      {{"--from", "bbsdev.drp"},
       "DORINFO",
       {{"bbsdev.drp", drp}},
       testing::Success("DORINFO3.DEF"),
       "",
       {{"bbsdev.drp", drp},
        {"DORINFO3.DEF",
         "Kelp Forest\r\nIda\r\nMarsh\r\nCOM1\r\n38400 BAUD,N,8,1\r\n0\r\n"
         "Mary\r\nAnn Jones\r\n\r\n1\r\n50\r\n60\r\n"}}},
      // The classic speeds stop at 2400.
      {{"--from", "bbsdev.drp"},
       "GAP",
       {{"bbsdev.drp", drp}},
       "",
       "korvanex: bbsdev.drp line 2: baud 38400 is not one GAP takes (300, "
       "1200, 2400)\n",
       {{"bbsdev.drp", drp}}},
      {{"--from", "bbsdev.drp"},
       "DOORSYS",
       {{"bbsdev.drp", Drp({.leave = "1989-04-27T13:05:09Z"})}},
       "",
       "korvanex: bbsdev.drp line 11: the time 1989-04-27T13:05:09Z is "
       "already past\n",
       {{"bbsdev.drp", Drp({.leave = "1989-04-27T13:05:09Z"})}}},
      // DOOR32.SYS's socket passes on to BBSDEV, as to DOOR32.
      {{"--from", "door32.sys"},
       "BBSDEV",
       {{"door32.sys", door32_with_socket}},
       testing::kDefaultsNotice + testing::Success("BBSDEV.DRP"),
       "",
       {{"door32.sys", door32_with_socket},
        {"BBSDEV.DRP",
         "1.0\r\nsocket\r\n9\r\nJos\xc3\xa9 Lee\r\nJos\xc3\xa9 Lee\r\n80\r\n"
         "25\r\nY\r\nN\r\n\r\n1989-04-27T13:35:10Z\r\nIBM437\r\nen-US\r\n"
         "KORVANEX\r\nBrindlemoor\r\nSystem Administrator\r\n20\r\n4\r\n"
         "N\r\n"}}},
#ifndef _WIN32
      // A name of another code page has no place in a UTF-8 file (on
      // Windows it is converted from the OEM code page).
      {{"--from", "door32.sys"},
       "BBSDEV",
       {{"door32.sys",
         Join({"0", "0", "0", "X", "1", "Jos\xe9", "", "20", "30", "1", "4"})}},
       "",
       "korvanex: door32.sys line 6: the caller's name is not valid UTF-8, "
       "which BBSDEV.DRP holds\n",
       {{"door32.sys", Join({"0", "0", "0", "X", "1", "Jos\xe9", "", "20", "30",
                             "1", "4"})}}},
      {{"--from", "chain.txt"},
       "BBSDEV",
       {{"chain.txt",
         Join({"1",  "ANN", "ANN", "",     "21", "M",       "0",       "",
               "80", "24",  "50",  "0",    "0",  "1",       "1",       "1800",
               "",   "",    "",    "2400", "1",  "Caf\xe9", "Jane Doe"})}},
       "",
       "korvanex: chain.txt line 22: the board's name is not valid UTF-8, "
       "which BBSDEV.DRP holds\n",
       {{"chain.txt",
         Join({"1",  "ANN", "ANN", "",     "21", "M",       "0",       "",
               "80", "24",  "50",  "0",    "0",  "1",       "1",       "1800",
               "",   "",    "",    "2400", "1",  "Caf\xe9", "Jane Doe"})}}},
#endif
  };
  testing::ExpectBoardFileRuns(cases);
}

}  // namespace
}  // namespace korvanex
