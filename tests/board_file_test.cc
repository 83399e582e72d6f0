#include "boardfiles/board_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "board_file_text.h"
#include "boardfiles/board_file_lines.h"
#include "expected_screens.h"
#include "fake_platform.h"
#include "short_difference.h"

namespace korvanex {
namespace {

using testing::Describe;
using testing::FakeRun;
using testing::Join;

// 2026-12-21T18:00:00Z, when the files are read.
constexpr std::int64_t kReadAt = 1797876000;

// That the file is read, and the caller it gives; what names the case.
void ExpectCaller(std::string_view what, std::string_view name,
                  const std::string& bytes, std::string_view expected) {
  // ReadBoardFile fills this in and returns only the refusal, if there is one. A new caller for
  // each case keeps the values of one file out of the next.
  BoardFileCaller caller;
  const auto refusal = ReadBoardFile(name, bytes, kReadAt, caller);
  // refusal->why is evaluated only when the check fails, that is when there is a refusal.
  // ASSERT_FALSE leaves this function alone, so the loop that called it goes on with the next
  // case.
  ASSERT_FALSE(refusal) << what << ": " << refusal->why;
  // Describe puts the caller in one string, and fields the file does not give, such as a socket or
  // a board name, do not appear in it. One comparison therefore also catches a value that should
  // have been absent.
  EXPECT_EQ(Describe(caller), expected) << what;
}

// Files as boards write them, each read as the board meant it.
TEST(ReadBoardFileTest, ReadsTheCallerBoardsWrite) {
  const struct {
    const char* name;
    std::string bytes;
    const char* caller;
  } cases[] = {
      // Synchronet, a telnet node.
      {"door32.sys",
       Join({"2", "7", "38400", "Synchronet BBS for Linux  Version 3.20", "12",
             "Mary Ann Jones", "MaryJ", "50", "30", "1", "2"},
            "\n"),
       "name[Mary Ann Jones] port[1] baud[38400] graphics[C] security[50] "
       "minutes[30] node[2] socket[7]"},
      // WWIV on Linux: LF line ends, seconds on line 9.
      {"door32.sys",
       Join({"0", "0", "115200", "WWIV 5.8.0", "1", "John Smith", "JohnS",
             "100", "3600", "1", "3"},
            "\n"),
       "name[John Smith] port[1] baud[115200] graphics[C] security[100] "
       "minutes[60] node[3]"},
      // A board that cannot pass its socket: 2 and -1, a caller on standard
      // input and output; the handle name when the name line is empty.
      {"DOOR32.SYS",
       Join({"2", "-1", "57600", "Some BBS", "1", "", "ANN", "10", "20", "0",
             "4"}),
       "name[ANN] port[1] baud[57600] graphics[N] security[10] minutes[20] "
       "node[4]"},
      // Mystic on Windows: a Winsock handle, no line end after the last line.
      {"DOOR32.SYS",
       Join({"2", "1564", "115200", "Mystic BBS", "1", "Bob Lee", "Bob", "20",
             "45", "4"}) +
           "7",
       "name[Bob Lee] port[1] baud[115200] graphics[C] security[20] "
       "minutes[45] node[7] socket[1564]"},
      // A local caller.
      {"door32.sys",
       Join({"0", "0", "0", "X", "1", "Sysop", "Sysop", "255", "60", "1", "1"}),
       "name[Sysop] port[0] baud[0] graphics[C] security[255] minutes[60] "
       "node[1]"},
      // WWIV's DOOR.SYS: COM1 without the colon, lower case, 52 lines.
      {"door.sys",
       Join({"COM1",   "38400", "8",        "5",    "38400", "Y",   "Y",
             "Y",      "Y",     "Jane Roe", "Town", "555",   "555", "",
             "80",     "3",     "01/01/26", "2700", "45",    "GR",  "24",
             "Y",      "",      "",         "",     "1",     "",    "0",
             "0",      "0",     "0",        "",     "",      "",    "Sam Sysop",
             "Jane R", "00:00", "Y",        "N",    "Y",     "7",   "0",
             "",       "",      "",         "0",    "0",     "0",   "",
             "0",      "0",     "0"}),
       "name[Jane Roe] port[1] baud[38400] graphics[C] security[80] "
       "minutes[45] node[5] sysop[Sam|Sysop]"},
      // Synchronet's 31 lines and 21 empty ones; a local caller at COM0:,
      // graphics 7E, minutes from the seconds when line 19 is no number.
      {"DOOR.SYS",
       Join({"COM0:", "0",  "8",  "2", "0", "Y", "Y", "Y",          "Y",
             "AL",    "X",  "1",  "1", "",  "5", "1", "12-31-2026", "330",
             "n/a",   "7E", "24", "N", "",  "",  "",  "",           "",
             "",      "",   "",   "",  "",  "",  "",  "",           "",
             "",      "",   "",   "",  "",  "",  "",  "",           "",
             "",      "",   "",   "",  "",  "",  ""}),
       "name[AL] port[0] baud[0] graphics[N] security[5] minutes[5] node[2]"},
      // WWIV's DORINFO1.DEF: the sysop's whole name on line 2.
      {"DORINFO1.DEF",
       Join({"The Cave", "Sam Sysop", "", "COM2", "19200 BAUD,N,8,1", "0",
             "MARY", "ANN JONES", "", "1", "50", "30"}),
       "name[MARY ANN JONES] port[2] baud[19200] graphics[C] security[50] "
       "minutes[30] node[1] board[The Cave] sysop[Sam|Sysop]"},
      // The bare speed and graphics 2; node 10 from the letter.
      {"dorinfoa.def",
       Join({"B", "Jane", "Doe", "COM1:", "57600", "0", "ANN", "", "", "2",
             "10", "20", "-1"}),
       "name[ANN] port[1] baud[57600] graphics[C] security[10] minutes[20] "
       "node[10] board[B] sysop[Jane|Doe]"},
      // A local caller's DORINFO, node 12 from the digits.
      {"DORINFO012.DEF",
       Join({"B", "Jane", "Doe", "LOCAL", "0 BAUD,N,8,1", "0", "ANN", "LEE", "",
             "0", "10", "20"}),
       "name[ANN LEE] port[0] baud[0] graphics[N] security[10] minutes[20] "
       "node[12] board[B] sysop[Jane|Doe]"},
      // WWIV's CHAIN.TXT: seconds padded and ending .00, KB for a local
      // caller, more than 31 lines.
      {"chain.txt",
       Join({"1",         "ALIAS",      "Al Real",    "",         "21",
             "M",         "0",          "01/01/80",   "80",       "24",
             "50",        "0",          "0",          "1",        "1",
             "  3600.00", "C:\\",       "C:\\",       "NODE.LOG", "KB",
             "0",         "WWIV Board", "Sysop Name", "0",        "0",
             "0",         "0",          "0",          "0",        "8N1",
             "0",         "extra",      "extra"}),
       "name[Al Real] port[0] baud[0] graphics[C] security[50] minutes[60] "
       "node[1] board[WWIV Board] sysop[Sysop|Name]"},
      // A local caller by the remote flag alone: 0 on line 15 with a speed
      // and port 1.
      {"CHAIN.TXT",
       Join({"1",        "ANN",  "ANN",  "",     "21",       "F",     "0",
             "01/01/80", "80",   "24",   "10",   "0",        "0",     "0",
             "0",        "1800", "C:\\", "C:\\", "NODE.LOG", "38400", "1"}),
       "name[ANN] port[0] baud[38400] graphics[N] security[10] minutes[30] "
       "node[1]"},
      // Synchronet's CALLINFO.BBS: 36 lines, the speed on line 31.
      {"CALLINFO.BBS",
       Join({"MARY JONES", "7",  "Earth", "40",     "25",   "COLOR",
             "x",          "13", "20",    "",       "",     "",
             "",           "",   "",      "",       "555",  "",
             "",           "",   "",      "",       "23",   "",
             "",           "",   "",      "REMOTE", "COM3", "",
             "57600",      "",   "",      "",       "",     ""}),
       "name[MARY JONES] port[3] baud[57600] graphics[C] security[40] "
       "minutes[25] node[1]"},
      // WWIV's 31 lines with a bare port; the classic byte 3 on line 7.
      {"callinfo.bbs",
       Join({"BOB", "0", "Earth", "40",     "25", "MONO", "\x03", "13",
             "20",  "",  "",      "",       "",   "",     "",     "",
             "555", "",  "",      "",       "",   "",     "23",   "",
             "",    "",  "",      "REMOTE", "2",  "",     ""}),
       "name[BOB] port[2] baud[2400] graphics[N] security[40] minutes[25] "
       "node[1]"},
      // SFDOORS.DAT of a local caller: speed 0 on the node's port 1.
      {"SFDOORS.DAT",
       Join({"1", "ANN LEE", "",      "ANN",   "0",     "1",   "99",
             "0", "C:\\",    "FALSE", "007",   "0",     "0",   "99",
             "0", "0",       "FALSE", "FALSE", "FALSE", "300", "FALSE",
             "0", "0",       "5",     "0"}),
       "name[ANN LEE] port[0] baud[0] graphics[N] security[007] minutes[99] "
       "node[5]"},
      // Synchronet's TRIBBS.SYS: 19 lines.
      {"tribbs.sys",
       Join({"1", "BOB LEE", "", "200", "N", "Y", "45", "555", "", "01/01/80",
             "3", "4", "1200", "1200", "Y", "N", "My Board", "Jane Doe",
             "BOB LEE"}),
       "name[BOB LEE] port[4] baud[1200] graphics[C] security[200] "
       "minutes[45] node[3] board[My Board] sysop[Jane|Doe]"},
      // Its local caller: speed 0 on the node's port 2.
      {"TRIBBS.SYS",
       Join({"1", "ANN", "", "10", "N", "N", "30", "555", "", "01/01/80", "2",
             "2", "0", "0", "Y", "N", "", "", "ANN"}),
       "name[ANN] port[0] baud[0] graphics[N] security[10] minutes[30] "
       "node[2]"},
  };
  // The file name counts as much as the bytes: it picks the layout and, for DORINFO, gives the
  // node, 012 being 12 and the letter a being 10.
  for (const auto& c : cases) ExpectCaller(c.name, c.name, c.bytes, c.caller);
}

// Each rule a reader applies, shown by a fixture that differs from an
// ordinary file in exactly the value the rule decides on.
TEST(ReadBoardFileTest, EachRuleDecidesOnItsOwnValue) {
  // DOOR.SYS of 20 lines: COM1, 38400, node 5, JANE, security 80, 2700
  // seconds and 45 minutes, GR.
  const auto door_sys = [](const char* port, const char* baud,
                           const char* seconds, const char* minutes,
                           const char* graphics) {
    return Join({port, baud, "8",    "5",     baud,    "Y",     "Y",
                 "Y",  "Y",  "JANE", "",      "",      "",      "",
                 "80", "3",  "",     seconds, minutes, graphics});
  };
  const auto tribbs = [](const char* name, const char* alias) {
    return Join({"1", name, "", "200", "N", "Y", "45", "555", "", "01/01/80",
                 "3", "4", "1200", "1200", "Y", "N", "B", "J D", alias});
  };
  const auto door32 = [](const char* comm, const char* handle) {
    return Join(
        {comm, handle, "2400", "X", "1", "ANN", "A", "10", "5", "1", "7"});
  };
  // These bytes carry no node, so the three rows that use them differ in the file name alone:
  // digit 0 gives node 0, the letter z gives 35 (a is 10 and 25 letters follow), and AB, being two
  // letters, gives node 1.
  const auto dorinfo = Join(
      {"B", "J", "D", "COM1", "2400", "0", "ANN", "", "", "1", "10", "20"});
  const auto callinfo = [](const char* graphics, const char* code = "0") {
    return Join({"BOB", code, "x", "40", "25", graphics, "",     "", "", "", "",
                 "",    "",   "",  "",   "",   "",       "",     "", "", "", "",
                 "",    "",   "",  "",   "",   "REMOTE", "COM2", "", ""});
  };
  const auto sfdoors = [](const char* graphics) {
    return Join({"1",     "ANN",    "",      "ANN", "2400",  "1",  "99", "0",
                 "C:\\",  graphics, "7",     "0",   "0",     "99", "0",  "0",
                 "FALSE", "FALSE",  "FALSE", "300", "FALSE", "0",  "0",  "5"});
  };
  // rule is printed when a row fails. COM1: with baud 0 gives port 0, the port of a local caller.
  // The row with a backslash directory has the same bytes and result as the one before it, so the
  // directory has no effect.
  const struct {
    const char* rule;
    const char* name;
    std::string bytes;
    const char* caller;
  } cases[] = {
      {"TRIBBS: the name on line 2", "TRIBBS.SYS", tribbs("BOB", "BOBBY"),
       "name[BOB] port[4] baud[1200] graphics[C] security[200] minutes[45] "
       "node[3] board[B] sysop[J|D]"},
      {"TRIBBS: the alias when line 2 is empty", "TRIBBS.SYS",
       tribbs("", "BOBBY"),
       "name[BOBBY] port[4] baud[1200] graphics[C] security[200] "
       "minutes[45] node[3] board[B] sysop[J|D]"},
      {"DOOR.SYS: baud 0 is local whatever the port", "DOOR.SYS",
       door_sys("COM1:", "0", "2700", "45", "GR"),
       "name[JANE] port[0] baud[0] graphics[C] security[80] minutes[45] "
       "node[5]"},
      {"DOOR.SYS: minutes from seconds / 60, rounded down", "DOOR.SYS",
       door_sys("COM1:", "38400", "3599", "", "GR"),
       "name[JANE] port[1] baud[38400] graphics[C] security[80] minutes[59] "
       "node[5]"},
      {"DOOR.SYS: ng is graphics off", "DOOR.SYS",
       door_sys("COM1:", "38400", "2700", "45", "ng"),
       "name[JANE] port[1] baud[38400] graphics[N] security[80] minutes[45] "
       "node[5]"},
      {"DOOR.SYS: no is graphics off", "DOOR.SYS",
       door_sys("COM1:", "38400", "2700", "45", "no"),
       "name[JANE] port[1] baud[38400] graphics[N] security[80] minutes[45] "
       "node[5]"},
      {"CALLINFO.BBS: mono is graphics off", "CALLINFO.BBS", callinfo("mono"),
       "name[BOB] port[2] baud[2400] graphics[N] security[40] minutes[25] "
       "node[1]"},
      {"CALLINFO.BBS: speed code 5 is local though line 28 says REMOTE",
       "CALLINFO.BBS", callinfo("COLOR", "5"),
       "name[BOB] port[0] baud[0] graphics[C] security[40] minutes[25] "
       "node[1]"},
      {"SFDOORS.DAT: false is graphics off", "SFDOORS.DAT", sfdoors("false"),
       "name[ANN] port[1] baud[2400] graphics[N] security[7] minutes[99] "
       "node[5]"},
      {"DOOR32.SYS: comm type 1 passes no socket", "DOOR32.SYS",
       door32("1", "5"),
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[5] "
       "node[7]"},
      {"DOOR32.SYS: comm type 2 passes its handle", "DOOR32.SYS",
       door32("2", "5"),
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[5] "
       "node[7] socket[5]"},
      {"DOOR32.SYS: a backslash directory is dropped",
       "C:\\BBS\\NODE1\\DOOR32.SYS", door32("2", "5"),
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[5] "
       "node[7] socket[5]"},
      {"DORINFO: node 0 from its digit", "DORINFO0.DEF", dorinfo,
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[20] "
       "node[0] board[B] sysop[J|D]"},
      {"DORINFO: two letters are node 1", "DORINFOAB.DEF", dorinfo,
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[20] "
       "node[1] board[B] sysop[J|D]"},
      {"DORINFO: a lower-case letter is its node", "dorinfoz.def", dorinfo,
       "name[ANN] port[1] baud[2400] graphics[C] security[10] minutes[20] "
       "node[35] board[B] sysop[J|D]"},
  };
  for (const auto& c : cases) ExpectCaller(c.rule, c.name, c.bytes, c.caller);
}

TEST(ReadBoardFileTest, RefusesWhatNoBoardMeant) {
  const std::string door32 =
      Join({"0", "0", "2400", "X", "1", "ANN", "ANN", "10", "5", "1", "1"});
  const struct {
    const char* name;
    std::string bytes;
    int line;
    const char* why;
  } cases[] = {
      {"door.txt", door32, 0,
       "is no door file korvanex reads (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF, "
       "CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS, BBSDEV.DRP)"},
      {"DORINFO1234.DEF", door32, 0,
       "is no door file korvanex reads (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF, "
       "CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS, BBSDEV.DRP)"},
      {"DORINFO.DEF", door32, 0,
       "is no door file korvanex reads (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF, "
       "CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS, BBSDEV.DRP)"},
      {"door32.sys", "", 0, "has 0 lines, fewer than the 11 it needs"},
      {"door32.sys", door32.substr(0, door32.size() - 3), 0,
       "has 10 lines, fewer than the 11 it needs"},
      {"door.sys", door32, 0, "has 11 lines, fewer than the 20 it needs"},
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANN", "ANN", "10", "5x", "1", "1"}),
       9, "minutes left is not a whole number"},
      {"door32.sys",
       Join({"3", "0", "2400", "X", "1", "ANN", "ANN", "10", "5", "1", "1"}), 1,
       "the comm type 3 is none of 0, 1, 2"},
      {"door32.sys",
       Join({"2", "2147483648", "2400", "X", "1", "ANN", "ANN", "10", "5", "1",
             "1"}),
       2, "the handle 2147483648 is above 2147483647"},
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANN\x1b[2J", "ANN", "10", "5", "1",
             "1"}),
       6, "holds a control byte"},
      {"door32.sys",
       std::string("0\n0\n2400\nX\n1\nA\0N\nANN\n10\n5\n1\n1\n", 30), 6,
       "holds a control byte"},
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANN\302\2332J", "ANN", "10", "5", "1",
             "1"}),
       6, "holds a control byte"},
      // A control byte inside the eight bytes looked at once.
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANNABELLE LE\x1b[2J", "ANN", "10",
             "5", "1", "1"}),
       6, "holds a control byte"},
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANN\177ABELLE LEE", "ANN", "10", "5",
             "1", "1"}),
       6, "holds a control byte"},
      {"door32.sys",
       Join({"0", "0", "-2400", "X", "1", "ANN", "ANN", "10", "5", "1", "1"}),
       3, "baud is not a whole number"},
      {"door.sys",
       Join({"LPT1", "2400", "8", "1", "2400", "Y", "Y", "Y",   "Y",  "A",
             "",     "",     "",  "",  "10",   "1", "",  "600", "10", "GR"}),
       1, "the port LPT1 is none of COMn, COMn: or a local word"},
      {"door.sys",
       Join({"COM1:", "2400", "8", "1", "2400", "Y", "Y", "Y",   "Y",   "A",
             "",      "",     "",  "",  "10",   "1", "",  "six", "ten", "GR"}),
       18, "seconds left is not a whole number"},
      {"DORINFO1.DEF",
       Join({"B", "S", "O", "COM1", "FAST", "0", "A", "", "", "1", "1", "1"}),
       5, "baud is not a whole number"},
      {"CALLINFO.BBS",
       Join({"A", "7", "", "1", "2", "MONO", "", "",       "",     "",
             "",  "",  "", "",  "",  "",     "", "",       "",     "",
             "",  "",  "", "",  "",  "",     "", "REMOTE", "COM1", ""}),
       2, "the speed code 7 names no speed and line 31 is missing"},
      {"chain.txt",
       Join({"1", "A", "A", "",  "",      "", "", "", "",     "", "1",
             "",  "",  "1", "1", "3600.", "", "", "", "2400", "1"}),
       16, "seconds left is not a whole number"},
      // A name letter that is neither letter nor digit names no kind.
      {"DORINFO_.DEF", door32, 0,
       "is no door file korvanex reads (DOOR32.SYS, DOOR.SYS, DORINFOn.DEF, "
       "CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS, BBSDEV.DRP)"},
      // A CR without its LF ending the last line is part of that line.
      {"door32.sys",
       Join({"0", "0", "2400", "X", "1", "ANN", "ANN", "10", "5", "1"}) + "7\r",
       11, "holds a control byte"},
      {"door32.sys",
       Join({"2", "", "2400", "X", "1", "ANN", "ANN", "10", "5", "1", "1"}), 2,
       "the handle is not a whole number"},
  };
  for (const auto& c : cases) {
    BoardFileCaller caller;
    const auto refusal = ReadBoardFile(c.name, c.bytes, kReadAt, caller);
    ASSERT_TRUE(refusal) << c.why;
    EXPECT_EQ(refusal->line, c.line) << c.why;
    EXPECT_EQ(refusal->why, c.why);
  }
}

// The lines as a reader finds them, in the order given, whatever the bytes
// around them: line ends on either side of each eighth byte, bytes from
// 128 that hold 0x0a in their low bits, a CR alone, a Ctrl-Z, no line end
// at the end, and reads that go back up the file.
TEST(BoardFileLinesTest, FindsEachLineWhereverItsEndFalls) {
  const struct {
    std::string bytes;
    std::vector<int> reads;
    const char* lines;  // each line read, in brackets; "-" for none
    std::size_t count;  // the lines counted up to 40
  } cases[] = {
      {"", {1}, "-", 0},
      {"\n", {1, 2}, "[]-", 1},
      {"1234567\n1234567\r\n12345678\n12345678",
       {1, 2, 3, 4, 5},
       "[1234567][1234567][12345678][12345678]-",
       4},
      {"12345678\r\n123456\r\n\n\nA\n",
       {4, 1, 5, 2, 3, 6},
       "[][12345678][A][123456][]-",
       5},
      {"\x8a\x8a\x8a\x8a\x8a\x8a\x8a\x8a"
       "B\nC",
       {2, 1},
       "[C][\x8a\x8a\x8a\x8a\x8a\x8a\x8a\x8a"
       "B]",
       2},
      {"  A B  \r\nC\rD\nE", {1, 3}, "[A B][E]", 3},
      {"A\n\x0b\nB\nC\nD", {4}, "[C]", 5},
      {"A\nB\x1a\nC\nD", {2, 3}, "[B]-", 2},
      {"A\n\x1a\nB", {1, 2}, "[A]-", 1},
      {"\xef\xbb\xbf"
       "1\n2\n",
       {1},
       "[1]",
       2},
      {std::string(40, '\n') + "X\n", {40, 41}, "[]-", 40},
  };
  for (const auto& c : cases) {
    BoardFileLines lines(c.bytes);
    std::string found;
    for (const int line : c.reads) {
      // Text is asked for only after Has has found the line. A missing line becomes "-", which
      // keeps it apart from an empty one, "[]".
      if (lines.Has(line)) {
        ((found += '[') += lines.Text(line)) += ']';
      } else {
        found += '-';
      }
    }
    EXPECT_EQ(found, c.lines) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(lines.CountUpTo(40), c.count)
        << ::testing::PrintToString(c.bytes);
    // Asking for a line that is not there is no refusal: the rows with "-" want refused() to be
    // false as well.
    EXPECT_FALSE(lines.refused()) << lines.refusal().why;
  }
}

// A telnet caller with handle 7 on node 2. It has to stay above kLongestDoor32, which is built
// from it, as these objects are initialised in the order of their definitions. The padding there
// is 65536 minus the size of this text, so one more "\n" goes over the limit.
const std::string kSynchronetDoor32 =
    Join({"2", "7", "38400", "Synchronet BBS for Linux  Version 3.20", "12",
          "Mary Ann Jones", "MaryJ", "50", "30", "1", "2"},
         "\n");

// Synchronet's DOOR32.SYS padded with empty lines to 64 KiB.
const std::string kLongestDoor32 =
    kSynchronetDoor32 + std::string(65536 - kSynchronetDoor32.size(), '\n');

// A DOOR.SYS of 20 lines with its time as seconds alone, 100000 minutes
// worth.
const std::string kSecondsOnly =
    Join({"COM1:", "38400", "8", "5", "38400", "Y", "Y", "Y",       "Y", "JANE",
          "",      "",      "",  "",  "80",    "3", "",  "6000000", "",  "GR"});

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A DOOR32.SYS of a remote caller named 201 bytes of UTF-8.
const std::string kLongNameDoor32 = "0\r\n0\r\n38400\r\nX\r\n1\r\nA" +
                                    Repeat("\xc3\xa9", 100) +
                                    "\r\n\r\n10\r\n30\r\n0\r\n2\r\n";

// A caller the file gives off the type's rules, on the file's lines.
const std::string kNodeTooHigh =
    Join({"COM1:", "38400", "8", "300", "38400", "Y", "Y", "Y",   "Y", "JANE",
          "",      "",      "",  "",    "80",    "3", "",  "600", "",  "GR"});
const std::string kComFive =
    Join({"COM5:", "38400", "8", "3", "38400", "Y", "Y", "Y",   "Y", "JANE",
          "",      "",      "",  "",  "80",    "3", "",  "600", "",  "GR"});

// The run from a board's file: the values pass the type's own rules, and
// every refusal is one line on standard error and nothing else.
TEST(FromBoardFileTest, WritesTheDoorFileTheDoorWants) {
  const testing::BoardFileRun cases[] = {
      {{"--from", "door32.sys"},
       "dorinfo",
       {{"door32.sys", kSynchronetDoor32}},
       testing::kDefaultsNotice + testing::Success("DORINFO2.DEF"),
       "",
       {{"door32.sys", kSynchronetDoor32},
        {"DORINFO2.DEF",
         "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n38400 "
         "BAUD,N,8,1\r\n"
         "0\r\nMary\r\nAnn Jones\r\n\r\n1\r\n50\r\n30\r\n"}}},
      // The board's own file rewritten in place.
      {{"--from", "door32.sys", "--out", "door32.sys"},
       "DOOR32",
       {{"door32.sys", kSynchronetDoor32}},
       testing::Success("door32.sys"),
       "",
       {{"door32.sys",
         "2\r\n7\r\n38400\r\nKORVANEX\r\n1\r\nMary Ann Jones\r\nMary Ann "
         "Jones\r\n50\r\n30\r\n1\r\n2\r\n"}}},
      // --socket stands over the file's handle.
      {{"--socket", "9", "--from", "door32.sys"},
       "DOOR32",
       {{"door32.sys", kSynchronetDoor32}},
       testing::Success("DOOR32.SYS"),
       "",
       {{"door32.sys", kSynchronetDoor32},
        {"DOOR32.SYS",
         "2\r\n9\r\n38400\r\nKORVANEX\r\n1\r\nMary Ann Jones\r\nMary Ann "
         "Jones\r\n50\r\n30\r\n1\r\n2\r\n"}}},
      // Names from the file where KORVANEX.CFG is missing: no notice.
      {{"--from", "tribbs.sys"},
       "CHAIN",
       {{"tribbs.sys", Join({"1", "BOB LEE", "", "200", "N", "Y", "45", "555",
                             "", "x", "3", "4", "1200", "1200", "Y", "N",
                             "My Board", "Jane Doe", "BOB LEE"})}},
       testing::Success("CHAIN.TXT"),
       "",
       {{"tribbs.sys", Join({"1", "BOB LEE", "", "200", "N", "Y", "45", "555",
                             "", "x", "3", "4", "1200", "1200", "Y", "N",
                             "My Board", "Jane Doe", "BOB LEE"})},
        {"CHAIN.TXT",
         "1\r\nBOB LEE\r\nBOB LEE\r\n\r\n21\r\nM\r\n0\r\n01/01/80\r\n80\r\n"
         "24\r\n200\r\n0\r\n0\r\n1\r\n1\r\n2700\r\nC:\\\r\nC:\\\r\nNODE.LOG\r\n"
         "1200\r\n4\r\nMy Board\r\nJane Doe\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
         "8N1\r\n1200\r\n"}}},
      // The type's rules as if typed.
      {{"--from", "door32.sys"},
       "GAP",
       {{"door32.sys", kSynchronetDoor32}},
       "",
       "korvanex: door32.sys line 3: baud 38400 is not one GAP takes (300, "
       "1200, 2400)\n",
       {{"door32.sys", kSynchronetDoor32}}},
      {{"--from", "door32.sys"},
       "DOORSYS 1",
       {{"door32.sys", kSynchronetDoor32}},
       "",
       "korvanex: with --from the door line is the door type alone\n",
       {{"door32.sys", kSynchronetDoor32}}},
      {{"--from", "door32.sys"},
       "",
       {{"door32.sys", kSynchronetDoor32}},
       "",
       "korvanex: --from needs the door type after the options\n",
       {{"door32.sys", kSynchronetDoor32}}},
      {{"--from", "nowhere/door32.sys"},
       "DOORSYS",
       {},
       "",
       "korvanex: nowhere/door32.sys: File not found (53)\n",
       {}},
      // 64 KiB is read whole; one byte more is refused.
      {{"--from", "door32.sys"},
       "DOOR32",
       {{"door32.sys", kLongestDoor32}},
       testing::Success("DOOR32.SYS"),
       "",
       {{"door32.sys", kLongestDoor32},
        {"DOOR32.SYS",
         "2\r\n7\r\n38400\r\nKORVANEX\r\n1\r\nMary Ann Jones\r\nMary Ann "
         "Jones\r\n50\r\n30\r\n1\r\n2\r\n"}}},
      {{"--from", "door32.sys"},
       "DOOR32",
       {{"door32.sys", kLongestDoor32 + "\n"}},
       "",
       "korvanex: door32.sys is longer than 64 KiB\n",
       {{"door32.sys", kLongestDoor32 + "\n"}}},
      {{"--from", "door32.sys"},
       "SFDOORS",
       {{"door32.sys", std::string(70000, '1')}},
       "",
       "korvanex: door32.sys is longer than 64 KiB\n",
       {{"door32.sys", std::string(70000, '1')}}},
      {{"--from", "door32.sys", "--socket", "5"},
       "DOORSYS",
       {{"door32.sys", kSynchronetDoor32}},
       "",
       "korvanex: --socket is for door types DOOR32 and BBSDEV only\n",
       {{"door32.sys", kSynchronetDoor32}}},
      // A name longer than a DOOR32.SYS line may be is cut to 32 bytes,
      // never inside a character: 1 + 15 * 2 bytes of 201.
      {{"--from", "door32.sys", "--out", "DOOR32.SYS"},
       "DOOR32",
       {{"door32.sys", kLongNameDoor32}},
       testing::Success("DOOR32.SYS"),
       "",
       {{"door32.sys", kLongNameDoor32},
        {"DOOR32.SYS",
         "0\r\n0\r\n38400\r\nKORVANEX\r\n1\r\nA" + Repeat("\xc3\xa9", 15) +
             "\r\nA" + Repeat("\xc3\xa9", 15) + "\r\n10\r\n30\r\n0\r\n2\r\n"}}},
      // A refused field is named with the line of the file it came from.
      {{"--from", "door.sys"},
       "DORINFO",
       {{"door.sys", kNodeTooHigh}},
       "",
       "korvanex: door.sys line 4: node 300 is not one DORINFO takes (0 to "
       "255)\n",
       {{"door.sys", kNodeTooHigh}}},
      {{"--from", "door.sys"},
       "DORINFO",
       {{"door.sys", kComFive}},
       "",
       "korvanex: door.sys line 1: port 5 is not one DORINFO takes (0 to 4)\n",
       {{"door.sys", kComFive}}},
      // Too many minutes from seconds: the line names the seconds the file
      // holds, and what they make.
      {{"--from", "door.sys"},
       "DORINFO",
       {{"door.sys", kSecondsOnly}},
       "",
       "korvanex: door.sys line 18: seconds left 6000000 make 100000 minutes, "
       "not a time left DORINFO takes (1 to 5 digits)\n",
       {{"door.sys", kSecondsOnly}}},
  };
  testing::ExpectBoardFileRuns(cases);
}

// For every standard type S and T, the file S wrote for a line, read back,
// gives T the same bytes as the line itself, wherever S carries the field:
// CHAIN.TXT and CALLINFO.BBS carry no node, DOOR32.SYS no port number.
class RoundTripTest
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Two ways to the same file are compared: the source type is written, read back with --from and
// written as the target, or the target is written straight from a typed line. Each run has its own
// fake file system, so only the bytes in written pass from the first run to the second.
TEST_P(RoundTripTest, ReadsBackWhatItWrote) {
  const auto [source, target] = GetParam();
  // The same KORVANEX.CFG goes into all three runs, so a source that carries no board or sysop
  // name still leaves the target with the names the typed run uses.
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\n";
  // Port, speed, graphics, security, minutes, node and name, in this order. Port 1 matters: a
  // remote caller read from DOOR32.SYS comes out on port 1, so another port here would not come
  // back.
  const std::string fields = " 1 38400 C 50 30 12 MARY ANN JONES";
  FakeRun writer;
  writer.files.files["KORVANEX.CFG"] = config;
  ASSERT_EQ(writer.Run({"--out", "board.file"}, std::string(source) + fields),
            ExitStatus::kDoorFileWritten);
  const std::string written = writer.files.files["board.file"];
  const std::string_view kind = std::string_view(source);
  // names and kinds go by position, so a type added to one needs the same place in the other. The
  // C in DORINFOC.DEF is node 12 (A is 10, B is 11) and has to match the 12 in fields, since that
  // file carries its node in the name alone.
  const std::string names[] = {"DOOR.SYS",    "DORINFOC.DEF", "CHAIN.TXT",
                               "SFDOORS.DAT", "TRIBBS.SYS",   "CALLINFO.BBS",
                               "DOOR32.SYS"};
  const char* const kinds[] = {"DOORSYS", "DORINFO",  "CHAIN", "SFDOORS",
                               "TRIBBS",  "CALLINFO", "DOOR32"};
  std::string file_name;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    if (kind == kinds[i]) file_name = names[i];
  }
  // A file without a node reads back as node 1, so for these two sources the typed line below has
  // to say 1 where the others say 12.
  const bool carries_node = kind != "CHAIN" && kind != "CALLINFO";

  FakeRun from;
  // The written bytes take the name of their kind here, because the layout is picked by the file
  // name; board.file would be refused.
  from.files.files = {{"KORVANEX.CFG", config}, {file_name, written}};
  ASSERT_EQ(from.Run({"--from", file_name, "--out", "door.out"}, target),
            ExitStatus::kDoorFileWritten)
      << from.console.errors;
  FakeRun typed;
  typed.files.files["KORVANEX.CFG"] = config;
  // Apart from the node, this line has to repeat the values in fields, or the two results would
  // differ for a reason that is not the reader's.
  ASSERT_EQ(typed.Run({"--out", "door.out"},
                      std::string(target) + " 1 38400 C 50 30 " +
                          (carries_node ? "12" : "1") + " MARY ANN JONES"),
            ExitStatus::kDoorFileWritten);
  EXPECT_EQ(from.files.files["door.out"], typed.files.files["door.out"]);
}

// Seven types taken twice give 7 * 7 = 49 pairs, a type paired with itself among them. The
// pointers stay valid after the return, as they point to string literals. A source added here also
// needs its entry in kinds and names above, or file_name stays empty and the read fails.
std::vector<std::pair<const char*, const char*>> EveryPair() {
  const char* const types[] = {"DOORSYS", "DORINFO",  "CHAIN", "SFDOORS",
                               "TRIBBS",  "CALLINFO", "DOOR32"};
  std::vector<std::pair<const char*, const char*>> pairs;
  for (const char* source : types) {
    for (const char* target : types) pairs.emplace_back(source, target);
  }
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(StandardTypes, RoundTripTest,
                         ::testing::ValuesIn(EveryPair()),
                         [](const auto& pair) {
                           // gtest wants the names unique and made of letters, digits or
                           // underscores. The type names hold only letters and digits, so DOORSYS
                           // and CHAIN give DOORSYSToCHAIN.
                           return std::string(pair.param.first) + "To" +
                                  pair.param.second;
                         });

}  // namespace
}  // namespace korvanex
