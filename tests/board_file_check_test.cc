// korvanex --check FILE: what a door reads, and what the kits misread.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "board_file_text.h"
#include "expected_screens.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

using testing::FakeRun;
using testing::Join;

// A macro rather than a constant, because it must join the string literals beside it at compile
// time, as gap_local and one CALLINFO.BBS case below use it; a const char* could not stand between
// them.
#define PHONE KORVANEX_PLACEHOLDER_PHONE

// The lines of the report that are warnings or notes.
std::string Findings(const std::string& report) {
  // Walks the report line by line and keeps a line when it starts with "warning: " or "note: ".
  // The prefix must stand at the very start, so a row such as the caller's or a name that merely
  // contains the word is left out. The order of the report is kept, which lets the tests compare
  // the result as one string.
  std::string findings;
  std::size_t start = 0;
  while (start < report.size()) {
    // On a last line without a line feed, find gives npos. The count npos - start is then larger
    // than what remains, and substr cuts it to the rest of the report.
    const std::size_t end = report.find('\n', start);
    const std::string line = report.substr(start, end - start);
    if (line.starts_with("warning: ") || line.starts_with("note: ")) {
      (findings += line) += '\n';
    }
    // Steps past the line feed just found. Adding 1 to npos would wrap to 0 and start over at the
    // first line forever, so a report without a final line feed ends the loop through
    // report.size() instead.
    start = end == std::string::npos ? report.size() : end + 1;
  }
  return findings;
}

// The 52 lines korvanex writes for DOORSYS 1 38400 C 100 60 3 JOHN SMITH,
// with line 1 and line 14 as given.
std::string DoorSys(const char* line1, const char* line14 = "") {
  std::string bytes = std::string(line1) +
                      "\r\n38400\r\n8\r\n3\r\n38400\r\nY\r\nY\r\nY\r\nY\r\n"
                      "JOHN SMITH\r\n\r\n" KORVANEX_PLACEHOLDER_PHONE
                      "\r\n" KORVANEX_PLACEHOLDER_PHONE "\r\n";
  // Given without its line end, which the next literal begins with. An empty line14 therefore
  // still leaves an empty line in its place, and the file stays 52 lines long with the later lines
  // at their numbers.
  bytes += line14;
  bytes +=
      "\r\n100\r\n1\r\n01/01/80\r\n3600\r\n60\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n"
      "01/01/99\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n999999\r\n01/01/80\r\nC:\\\r\n"
      "C:\\\r\nBob Smith\r\nJOHN SMITH\r\n00:00\r\nN\r\nN\r\nY\r\n7\r\n0\r\n"
      "01/01/80\r\n00:00\r\n00:00\r\n9999\r\n0\r\n0\r\n0\r\nNone\r\n0\r\n0\r\n";
  return bytes;
}

// What one --check run leaves behind, copied out of the fake platform so that a test can look at
// it after the run is gone. The files are kept as well, because a check reads a file and must not
// add another.
struct Checked {
  ExitStatus status;
  std::string output;
  std::string errors;
  std::map<std::string, std::string> files;
};

// Runs "--check NAME" on a platform that holds this one file. The name matters as much as the
// bytes: it picks the layout the file is read by, and some findings are about the name itself.
Checked Check(const std::string& name, const std::string& bytes) {
  FakeRun run;
  // Replaces the whole map, so no KORVANEX.CFG is there. A board or sysop name in the report can
  // then come only from the checked file, and a files.size() of 1 afterwards means that no second
  // file was written.
  run.files.files = {{name, bytes}};
  // The empty string is the command tail, where a door type and its fields would stand. --check
  // refuses a tail that has any, as the last test shows.
  const ExitStatus status = run.Run({"--check", name}, "");
  return {status, run.console.output, run.console.errors, run.files.files};
}

TEST(CheckBoardFileTest, ShowsWhatADoorReads) {
  const Checked checked = Check("door.sys", DoorSys("COM1:"));
  EXPECT_EQ(checked.status, ExitStatus::kFileChecked);
  EXPECT_EQ(checked.output,
            "door.sys: DOOR.SYS, 52 lines\n"
            "name      JOHN SMITH\n"
            "caller    remote, COM1, 38400 baud\n"
            "graphics  on\n"
            "security  100\n"
            "minutes   60\n"
            "node      3\n"
            "board     (not in the file)\n"
            "sysop     Bob Smith\n"
            "socket    none\n");
  EXPECT_EQ(checked.errors, "");
  EXPECT_EQ(checked.files.size(), 1u);

  // Joined with a bare LF instead of CR LF, and still counted as 11 lines. The 600 minutes are
  // 36000 seconds, over the 32767 a signed 16-bit number holds, and would read as 36000 - 65536 =
  // -29536. At 546 minutes the 32760 seconds still fit; at 547 the 32820 do not.
  const Checked telnet = Check(
      "door32.sys",
      Join({"2", "7", "38400", "X", "1", "ANN", "ANN", "10", "600", "0", "2"},
           "\n"));
  EXPECT_EQ(telnet.status, ExitStatus::kFileCheckedWithWarnings);
  EXPECT_EQ(telnet.output,
            "door32.sys: DOOR32.SYS, 11 lines\n"
            "name      ANN\n"
            "caller    remote, COM1, 38400 baud, socket 7\n"
            "graphics  off\n"
            "security  10\n"
            "minutes   600\n"
            "node      2\n"
            "board     (not in the file)\n"
            "sysop     (not in the file)\n"
            "socket    7\n"
            "warning: doors of the DOS era keep seconds in 16 bits and read "
            "600 minutes as a negative time: boards write at most 546\n");

  // No line of this file holds 100 or 546, yet the report gives them as security and minutes: they
  // are filled in for what the file leaves open. As 546 is the highest number of minutes that
  // brings no warning, the status stays kFileChecked.
  const Checked local = Check(
      "bbsdev.drp",
      Join({"1.0", "local", "", "Ida", "ida", "80", "25", "N", "N", "", "",
            "CP437", "en-US", "B", "Kelp", "Ida Marsh", "sysop", "1", "N"}));
  EXPECT_EQ(local.status, ExitStatus::kFileChecked);
  EXPECT_EQ(local.output,
            "bbsdev.drp: BBSDEV.DRP, 19 lines\n"
            "name      Ida\n"
            "caller    local, COM0, 0 baud\n"
            "graphics  off\n"
            "security  100\n"
            "minutes   546\n"
            "node      1\n"
            "board     Kelp\n"
            "sysop     Ida Marsh\n"
            "socket    none\n");
}

// A name's bidirectional controls would reorder the report on the sysop's
// terminal: they are shown as text, every other byte as it stands.
TEST(CheckBoardFileTest, ShowsBidirectionalControlsAsText) {
  // Right-to-left override, pop, isolate, pop isolate; an em dash and an
  // e acute stay as they are.
  const std::string name = std::string("Ann \xe2\x80\xae") +
                           "eviL\xe2\x80\xac \xe2\x81\xa6" + "x\xe2\x81\xa9 " +
                           "\xe2\x80\x94 \xc3\xa9";
  const Checked checked =
      Check("door32.sys", Join({"0", "0", "38400", "X", "1", name.c_str(),
                                "ANN", "10", "30", "0", "2"},
                               "\n"));
  // Compares the first two rows only, up to the "caller" row. The override E2 80 AE decodes to
  // U+202E and becomes the text <U+202E>, while the em dash E2 80 94, which shares its first two
  // bytes, passes unchanged: the whole sequence decides, not its lead bytes.
  EXPECT_EQ(checked.output.substr(0, checked.output.find("caller")),
            "door32.sys: DOOR32.SYS, 11 lines\n"
            "name      Ann <U+202E>eviL<U+202C> <U+2066>x<U+2069> "
            "\xe2\x80\x94 \xc3\xa9\n");
}

// The misreads measured with the two kits, each file giving exactly its
// warnings and status 2.
TEST(CheckBoardFileTest, WarnsOfEachMeasuredMisread) {
  const std::string gap_local =
      "CON:\r\n300\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nANN  \r\n \r\n" PHONE
      "\r\n" PHONE
      "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n3480\r\n5\r\nNO\r\n23\r\n"
      "N\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n0\r\n0\r\n999999\r\n"
      " \r\n";
  std::string gap_31 = testing::kJohnSmithDoorSys;
  // The last line and its line end take 3 bytes. Cutting exactly these leaves the line before it
  // complete, so the report counts 31 lines; a shorter cut would leave a piece of the last line
  // behind.
  gap_31.resize(gap_31.size() - 3);  // without its last line
  const struct {
    // The file name as given to --check. It selects the layout and can itself be the cause:
    // dorinfo10.def has two characters where OpenDoors takes one.
    const char* name;
    std::string bytes;
    // The complete findings in the order of the report, not a sample of them, so an extra, missing
    // or moved line fails the case. Several inputs sit just over a limit: the line BARTHOLOMEW
    // MAXIMILIANVANDERSTRAA has 11 + 1 + 21 = 33 bytes where 32 are read, and 547 minutes is one
    // more than fits.
    const char* findings;
  } cases[] = {
      {"door.sys", DoorSys("COM1"),
       "warning: OpenDoors takes a DOOR.SYS whose line 1 is COM1 (not COMn:) "
       "for its 5-line layout and misreads every field\n"
       "warning: RMDoor takes the remote caller on line 1 COM1 (without the "
       "colon) for a local one\n"},
      {"door.sys", DoorSys("com12"),
       "warning: OpenDoors takes a DOOR.SYS whose line 1 is com12 (not COMn:) "
       "for its 5-line layout and misreads every field\n"
       "warning: RMDoor takes the remote caller on line 1 com12 (without the "
       "colon) for a local one\n"},
      {"door.sys", gap_local,
       "warning: OpenDoors takes a DOOR.SYS whose line 1 is CON: (not COMn:) "
       "for its 5-line layout and misreads every field\n"
       "warning: RMDoor reads no alias: the file has 32 lines, not 52\n"
       "warning: OpenDoors reads no sysop name: the file has 32 lines, and "
       "line 36 must be there\n"
       "warning: RMDoor takes 38400 baud: line 5 (N) is not the speed\n"
       "warning: RMDoor takes its time from line 18 alone: 3480 seconds are "
       "58 minutes, not the 5 of line 19\n"
       "warning: both kits keep the blanks at the end of line 10 as part of "
       "the caller's name\n"
       "note: line 14 is not empty: boards write the caller's password there "
       "in clear text; korvanex never shows it nor copies it\n"},
      {"door.sys", gap_31,
       "warning: RMDoor reads no alias: the file has 31 lines, not 52\n"
       "warning: OpenDoors reads no sysop name: the file has 31 lines, and "
       "line 36 must be there\n"
       "warning: RMDoor takes 38400 baud: line 5 (N) is not the speed\n"
       "warning: RMDoor takes its time from line 18 alone: 3480 seconds are "
       "58 minutes, not the 60 of line 19\n"
       "note: line 14 is not empty: boards write the caller's password there "
       "in clear text; korvanex never shows it nor copies it\n"},
      {"dorinfo0.def",
       "Brindlemoor\r\nSystem\r\nAdministrator\r\nLocal\r\n300 BAUD,N,8,1\r\n"
       "0\r\nAL\r\nX\r\nN/A\r\n1\r\n5\r\n10\r\n",
       "warning: OpenDoors reads line 4 Local as COM49, a remote caller: COM0 "
       "is local to it\n"
       "warning: both kits read graphics 1 (line 10) as ANSI on, where a file "
       "of the RBBS layout (line 9 not empty) means none\n"
       "warning: OpenDoors keeps 18 characters of the sysop's name, which has "
       "20 bytes\n"},
      {"dorinfo3.def",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3\r\n2400 BAUD,N,8,1\r\n0\r\nBOB\r\n"
       "LEE\r\nN/A\r\n3\r\n200\r\n45\r\n",
       "warning: RMDoor reads graphics 3 (line 10) as off, only 1 being on to "
       "it, where OpenDoors reads on\n"},
      // CHRISTOPHER COLUMBUS reads as Christopher Colu.
      {"dorinfo3.def",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3\r\n2400 BAUD,N,8,1\r\n0\r\n"
       "CHRISTOPHER\r\nCOLUMBUS\r\n\r\n1\r\n200\r\n45\r\n",
       "warning: OpenDoors keeps 16 characters of the caller's name, which has "
       "20 bytes\n"},

      {"callinfo.bbs",
       "MARY ANN JONES\r\n2\r\nEarth\r\n100\r\n30\r\nCOLOR\r\n\x03\r\n13\r\n"
       "20\r\n22:28\r\n22:"
       "26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nREMOTE\r\nCOM2\r\n01/03/87\r\n",
       "warning: RMDoor reads a CALLINFO.BBS as another game's layout: name, "
       "security, port, speed and graphics come out wrong\n"
       "warning: OpenDoors refuses a CALLINFO.BBS of 30 lines: it reads 31, "
       "the speed on line 31\n"},
      {"tribbs.sys",
       Join({"1", "BOB LEE", "", "200", "N", "N", "45", "555", "", "x", "3",
             "4", "1200", "1200", "Y", "N", "My Board", "Jane Doe", "BOB LEE"}),
       "warning: OpenDoors refuses a TRIBBS.SYS of 19 lines: it reads 20\n"},
      {"door32.sys",
       Join({"2", "-1", "38400", "X", "1", "ANN", "ANN", "10", "60", "1", "2"}),
       "warning: OpenDoors runs the door with no output and hangs on comm "
       "type 2 with handle -1\n"},
      {"door32.sys",
       Join({"2", "0", "38400", "X", "1", "ANN", "ANN", "10", "60", "1", "2"}),
       "warning: OpenDoors refuses comm type 2 with handle 0 (\"Unable to "
       "access serial port\")\n"
       "warning: RMDoor loses the door's output on comm type 2 with handle "
       "0\n"},
      {"door32.sys",
       Join({"0", "5", "38400", "X", "1", "ANN", "ANN", "10", "60", "1", "2"}),
       "warning: OpenDoors refuses comm type 0 with handle 5 (\"Unable to use "
       "provided serial port handle.\")\n"},
      // Lines of 33 bytes or more shift every later line for OpenDoors.
      {"chain.txt", Join({"1",        "BARTHOLOMEW MAXIMILIANVANDERSTRAA",
                          "A",        "",
                          "21",       "M",
                          "0",        "01/01/80",
                          "80",       "24",
                          "10",       "0",
                          "0",        "1",
                          "1",        "3600",
                          "C:\\",     "C:\\",
                          "NODE.LOG", "2400",
                          "1"}),
       "warning: OpenDoors reads lines of 32 bytes at most here: line 2 has "
       "33, and every line after it is read one line late\n"},
      {"tribbs.sys",
       Join({"1",
             "BOB LEE",
             "",
             "200",
             "N",
             "N",
             "45",
             "555",
             "",
             "x",
             "3",
             "4",
             "1200",
             "1200",
             "Y",
             "N",
             "THE GREAT UNDERGROUND EMPIRE BOARD",
             "Jane Doe",
             "BOB LEE",
             "N"}),
       "warning: OpenDoors reads lines of 32 bytes at most here: line 17 has "
       "34, and every line after it is read one line late\n"},
      {"door32.sys",
       Join({"2", "7", "38400", "X", "1", "BARTHOLOMEW MAXIMILIANVANDERSTRAA",
             "ANN", "10", "60", "1", "2"}),
       "warning: OpenDoors reads lines of 32 bytes at most here: line 6 has "
       "33, and every line after it is read one line late\n"},
      {"door32.sys",
       Join({"1", "7", "38400", "X", "1", "ANN", "ANN", "10", "60", "1", "2"}),
       "warning: OpenDoors refuses comm type 1 or runs the door on standard "
       "input and output; RMDoor takes handle 7 for a socket\n"},
      // Trailing blanks: RMDoor reads a number as 0, both kits keep them in
      // a name.
      {"door32.sys",
       Join({"2", "7", "38400", "X", "1", "ANN ", "ANN", "10 ", "60 ", "1",
             "2"}),
       "warning: RMDoor reads the security on line 8 as 0: the line ends in a "
       "blank\n"
       "warning: RMDoor reads the minutes on line 9 as 0: the line ends in a "
       "blank\n"
       "warning: both kits keep the blanks at the end of line 6 as part of "
       "the caller's name\n"},
      {"dorinfo3.def",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3\r\n2400 BAUD,N,8,1\r\n0\r\nBOB\r\n"
       "LEE \r\n\r\n1\r\n200 \r\n45\r\n",
       "warning: RMDoor reads the security on line 11 as 0: the line ends in "
       "a blank\n"
       "warning: both kits keep the blanks at the end of line 8 as part of "
       "the caller's name\n"},
      // RMDoor's local ports and its speed of DORINFOn.DEF; OpenDoors'
      // one-character node.
      {"dorinfo3.def",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3:\r\n2400\r\n0\r\nBOB\r\n"
       "LEE\r\n\r\n1\r\n200\r\n45\r\n",
       "warning: RMDoor takes the remote caller on line 4 COM3: (with a "
       "colon) for a local one\n"
       "warning: RMDoor takes 38400 baud: line 5 (2400) does not end in BAUD,"
       "N,8,1\n"},
      {"dorinfo10.def",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3\r\n38400\r\n0\r\nBOB\r\n"
       "LEE\r\n\r\n1\r\n200\r\n45\r\n",
       "warning: OpenDoors refuses dorinfo10.def: it takes one character "
       "between DORINFO and .DEF\n"},
      // A local caller with a speed is remote to OpenDoors.
      {"sfdoors.dat",
       Join({"1",     "ANN",   "",      "ANN",  "2400",  "0",  "30", "0",
             "C:\\",  "TRUE",  "10",    "0",    "0",     "30", "0",  "0",
             "FALSE", "FALSE", "FALSE", "2400", "FALSE", "0",  "0",  "1"}),
       "warning: OpenDoors takes the local caller for a remote one at 2400 "
       "baud (line 5): only speed 0 is local to it\n"},
      {"tribbs.sys", Join({"1", "BOB LEE",  "",         "200",     "N",
                           "N", "45",       "555",      "",        "x",
                           "3", "0",        "1200",     "1200",    "Y",
                           "N", "My Board", "Jane Doe", "BOB LEE", "N"}),
       "warning: OpenDoors takes the local caller for a remote one at 1200 "
       "baud (line 13): only speed 0 is local to it\n"},
      {"sfdoors.dat",
       Join({"1",     "ANN",   "",      "ANN",  "2400",  "1",   "547", "0",
             "C:\\",  "TRUE",  "10",    "0",    "0",     "547", "0",   "0",
             "FALSE", "FALSE", "FALSE", "2400", "FALSE", "0",   "0",   "1"}),
       "warning: doors of the DOS era keep seconds in 16 bits and read 547 "
       "minutes as a negative time: boards write at most 546\n"},
  };
  for (const auto& c : cases) {
    const Checked checked = Check(c.name, c.bytes);
    // Holds for each case here, so an entry needs at least one warning. One that gives notes alone
    // would end with kFileChecked and belongs in another test.
    EXPECT_EQ(checked.status, ExitStatus::kFileCheckedWithWarnings) << c.name;
    EXPECT_EQ(Findings(checked.output), c.findings) << c.name;
    // Warnings are part of the report on standard output; the error stream is for a file or
    // command line that is refused.
    EXPECT_EQ(checked.errors, "") << c.name;
    EXPECT_EQ(checked.files.size(), 1u) << c.name;
  }
}

// What the kits read right gives no warning: OpenDoors reads a DOOR.SYS
// sysop from line 35 when line 36 is there, even empty; RMDoor's 38400 for
// a line 5 that is no number is right for a caller at 38400; a DOOR32.SYS
// handle of -1 is a door on standard input and output to RMDoor.
TEST(CheckBoardFileTest, WarnsOfNoMisreadTheKitsDoNotMake) {
  std::string empty_alias = DoorSys("COM1:");
  const std::string alias_line = "\r\nJOHN SMITH\r\n00:00\r\n";
  empty_alias.replace(empty_alias.find(alias_line), alias_line.size(),
                      "\r\n\r\n00:00\r\n");
  std::string no_number = DoorSys("COM1:");
  const std::string speed_line = "\r\n3\r\n38400\r\n";
  no_number.replace(no_number.find(speed_line), speed_line.size(),
                    "\r\n3\r\nN\r\n");
  // RMDoor's minutes are line 18's seconds divided by 60, so 3630 seconds
  // are the 60 minutes of line 19.
  std::string seconds_past = DoorSys("COM1:");
  const std::string time_lines = "\r\n3600\r\n60\r\n";
  seconds_past.replace(seconds_past.find(time_lines), time_lines.size(),
                       "\r\n3630\r\n60\r\n");
  const struct {
    const char* name;
    std::string bytes;
    // An empty string means that no warning or note may appear. The sysop BARTHOLOMEWSMYTHES has
    // exactly the 18 bytes OpenDoors keeps; a blank joined to the empty last name would make 19
    // and bring a false warning.
    const char* findings;
  } cases[] = {
      {"door.sys", empty_alias,
       "warning: RMDoor reads no alias: line 36 is empty\n"},
      {"door.sys", no_number, ""},
      {"door.sys", seconds_past, ""},
      // A one-word sysop of 18 bytes is read whole: no blank joins an
      // empty line 3.
      {"dorinfo1.def",
       "B\r\nBARTHOLOMEWSMYTHES\r\n\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nAL\r\n"
       "\r\n\r\n1\r\n5\r\n10\r\n",
       ""},
  };
  for (const auto& c : cases) {
    const Checked checked = Check(c.name, c.bytes);
    // The status is not compared, since the cases differ in it: the empty alias brings a warning,
    // the others nothing.
    EXPECT_EQ(Findings(checked.output), c.findings) << c.findings;
  }
  // What a door gets from a WWIV-style DOOR32.SYS: line 9's seconds as
  // minutes, in both kits.
  const Checked wwiv =
      Check("door32.sys", Join({"0", "0", "38400", "WWIV", "1", "ANN", "ANN",
                                "10", "360", "1", "2"}));
  // The report shows what a door will read, not what the board meant: 360 seconds are 6 minutes,
  // but the row says 360. The line feeds on both sides make this a match of the whole row.
  EXPECT_NE(wwiv.output.find("\nminutes   360\n"), std::string::npos)
      << wwiv.output;
  EXPECT_EQ(Findings(wwiv.output),
            "warning: both kits read line 9's 360 seconds (a WWIV-style file) "
            "as 360 minutes\n");
  // Seconds with a point are read by the digits before it: 72 minutes,
  // no negative time.
  const Checked point =
      Check("door32.sys", Join({"0", "0", "38400", "WWIV", "1", "ANN", "ANN",
                                "10", "72.0", "1", "2"}));
  // Read as 72, the value is far below 546 and brings no second warning. If the point were skipped
  // and the digits run together, 720 would be over the limit. The message quotes the line as
  // written, with its ".0".
  EXPECT_EQ(Findings(point.output),
            "warning: both kits read line 9's 72.0 seconds (a WWIV-style "
            "file) as 72.0 minutes\n");
  const Checked stdio = Check(
      "door32.sys",
      Join({"2", "-1", "38400", "X", "1", "ANN", "ANN", "10", "60", "1", "2"}));
  // Looks for RMDoor alone, because OpenDoors does have a warning for comm type 2 with handle -1;
  // its text is compared in the test above.
  EXPECT_EQ(Findings(stdio.output).find("RMDoor"), std::string::npos);
}

// Every file korvanex writes for a standard type reads with no warning;
// the password line of DOOR.SYS is never shown.
TEST(CheckBoardFileTest, TheStandardFilesKorvanexWritesReadRight) {
  // A round trip: one run writes the door file, and a second, separate run checks the bytes that
  // came out.
  for (const char* type : {"DOORSYS", "DORINFO", "CHAIN", "SFDOORS", "TRIBBS",
                           "CALLINFO", "DOOR32", "BBSDEV"}) {
    // Each string begins with a blank because it is appended to the type. They cover a remote
    // caller at exactly 546 minutes, a local caller (port 0, speed 0), and 99999 minutes with a
    // two-digit node and a name of three words.
    for (const char* fields :
         {" 1 38400 C 100 546 3 JOHN SMITH", " 0 0 N 10 5 1 ANN",
          " 4 115200 M 20 99999 35 MARY ANN JONES"}) {
      FakeRun writer;
      // The writer takes the board's name and the sysop's first and last name from here, so
      // layouts with a place for them are filled from a known source.
      writer.files.files["KORVANEX.CFG"] = "My Board\r\nJane\r\nDoe\r\n";
      // An assertion that ends the test, since without a written file there is nothing to check
      // back.
      ASSERT_EQ(writer.Run({"--out", "drop/"}, std::string(type) + fields),
                ExitStatus::kDoorFileWritten)
          << type << fields;
      for (const auto& [name, bytes] : writer.files.files) {
        // The writer's map also holds KORVANEX.CFG, which is no door file and would be refused.
        // The prefix comes from --out.
        if (!name.starts_with("drop/")) continue;
        // The name keeps its drop/ directory, so this also shows that the layout is found from the
        // last part of a path.
        const Checked checked = Check(name, bytes);
        // RMDoor has no reader for CALLINFO.BBS and reads it as another
        // game's file, whoever writes it.
        const bool callinfo = std::string_view(type) == "CALLINFO";
        EXPECT_EQ(checked.status, callinfo
                                      ? ExitStatus::kFileCheckedWithWarnings
                                      : ExitStatus::kFileChecked)
            << type << fields;
        EXPECT_EQ(Findings(checked.output),
                  callinfo ? "warning: RMDoor reads a CALLINFO.BBS as another "
                             "game's layout: name, security, port, speed and "
                             "graphics come out wrong\n"
                           : "")
            << type << fields;
      }
    }
  }
  const Checked password = Check("door.sys", DoorSys("COM1:", "SECRET99"));
  // A note informs and leaves the status alone; a warning raises it to kFileCheckedWithWarnings.
  EXPECT_EQ(password.status, ExitStatus::kFileChecked);
  // Searches the full output rather than the findings, so the password may not slip into another
  // row either.
  EXPECT_EQ(password.output.find("SECRET99"), std::string::npos);
  EXPECT_EQ(Findings(password.output),
            "note: line 14 is not empty: boards write the caller's password "
            "there in clear text; korvanex never shows it nor copies it\n");
}

#ifndef _WIN32
// A door kit that searches a directory by itself finds only lower-case
// names on Linux; a note never changes the status.
TEST(CheckBoardFileTest, NotesAnUpperCaseNameOnLinux) {
  const Checked upper = Check("DOOR.SYS", DoorSys("COM1:"));
  EXPECT_EQ(upper.status, ExitStatus::kFileChecked);
  EXPECT_EQ(
      Findings(upper.output),
      "note: OpenDoors, searching a directory by itself, finds only the "
      "lower-case name door.sys (a door given the path reads this one)\n");
  // The suggested name is not simply lower-cased: the node letter stays upper case, giving
  // dorinfoA.def. The directory is left out of the note.
  const Checked letter = Check(
      "nodes/DORINFOA.DEF",
      "B\r\nJane\r\nDoe\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nAL\r\n\r\n\r\n1\r\n"
      "5\r\n10\r\n");
  EXPECT_EQ(Findings(letter.output),
            "note: OpenDoors, searching a directory by itself, finds only the "
            "lower-case name dorinfoA.def (a door given the path reads this "
            "one)\n");
  // Checks the same bytes again under the name the note suggested, taken from the one file of the
  // run before. No finding may remain, so following the advice settles it.
  EXPECT_EQ(
      Findings(Check("dorinfoA.def", letter.files.begin()->second).output), "");
}
#endif

TEST(CheckBoardFileTest, RefusesWhatFromRefuses) {
  // The tail is what stands on the command line besides the options. The cases also cover both
  // spellings of the option's value, apart and after "=", and show that --CHECK is recognised in
  // capitals.
  const struct {
    std::vector<std::string> options;
    const char* tail;
    const char* errors;
  } cases[] = {
      {{"--check", "door32.sys"},
       "",
       "korvanex: door32.sys line 1: the comm type 3 is none of 0, 1, 2\n"},
      {{"--check", "nowhere/door.sys"},
       "",
       "korvanex: nowhere/door.sys: File not found (53)\n"},
      {{"--check", "door.txt"},
       "",
       "korvanex: door.txt is no door file korvanex reads (DOOR32.SYS, "
       "DOOR.SYS, DORINFOn.DEF, CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, "
       "TRIBBS.SYS, BBSDEV.DRP)\n"},
      {{"--check=empty/door32.sys"},
       "",
       "korvanex: empty/door32.sys line 7: the caller's name is empty\n"},
      {{"--check", "door32.sys"},
       "DOORSYS",
       "korvanex: --check takes the file alone: no door type and no other "
       "option\n"},
      {{"--check", "door32.sys", "--out", "x"},
       "",
       "korvanex: --check takes the file alone: no door type and no other "
       "option\n"},
      {{"--config", "x", "--CHECK=door32.sys"},
       "",
       "korvanex: --check takes the file alone: no door type and no other "
       "option\n"},
      {{"--check"}, "", "korvanex: --check needs a file name\n"},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.files.files = {
        {"door32.sys",
         Join({"3", "0", "2400", "X", "1", "ANN", "", "10", "5", "1", "1"})},
        {"door.txt", "x"},
        {"empty/door32.sys",
         Join({"0", "0", "2400", "X", "1", "", "", "10", "5", "1", "1"})}};
    // A copy taken before the run. Comparing whole maps afterwards also catches a file whose
    // contents changed, which a count would miss.
    const auto before = run.files.files;
    EXPECT_EQ(run.Run(c.options, c.tail), ExitStatus::kFailed) << c.errors;
    EXPECT_EQ(run.console.output, "") << c.errors;
    EXPECT_EQ(run.console.errors, c.errors);
    EXPECT_EQ(run.files.files, before) << c.errors;
  }
}

}  // namespace
}  // namespace korvanex
