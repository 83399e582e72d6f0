#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/door_command_line.h"
#include "config/board_config.h"
#include "doorfiles/door_type.h"
#include "expected_screens.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

// A macro and not a constant, because the expected texts place it between string literals for the
// compiler to join. It has to expand to a string literal itself.
#define PHONE KORVANEX_PLACEHOLDER_PHONE

// The mixed case shows that board names reach the files as given, while the names in the tails are
// already upper-case. Files that join the sysop's two names show Jane Doe.
const BoardInfo kMyBoard{"My Board", "Jane", "Doe"};

// The door file a tail asks for, rendered with these board names and the
// caller's socket, stamped 27 April 1989 at 13:05:10.
DoorLineFile Render(std::string_view tail, const BoardInfo& board = kMyBoard,
                    std::string_view socket = "") {
  // The type is looked up first because its field rules decide how the rest of the tail is cut.
  // The tail must begin with a known keyword: a function that returns a value cannot use
  // ASSERT_NE, and EXPECT_NE records a failure without leaving.
  const DoorType* type = FindDoorType(DoorTypeKeyword(tail));
  EXPECT_NE(type, nullptr) << tail;
  // The tail needs enough blanks for its fields to be cut, since value() throws when the parser
  // returns nothing.
  DoorRequest request = ParseDoorCommandLine(tail, type->field_rules).value();
  EXPECT_EQ(ValidateDoorRequest(request, type->field_rules), std::nullopt)
      << tail;
  // The socket is no part of the tail, so it is put into the request after the checks. An empty
  // one stands for a caller without a socket.
  request.socket = socket;
  testing::FixedClock clock(testing::kReleaseDay);
  // The name is made from the type and the node together, because the DORINFOn.DEF names change
  // with the node.
  DoorLineFile file(DoorFileName(*type, request.node));
  type->render({request, board, clock}, file);
  return file;
}

// The lines of a door file, each of which must end in CR LF.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Looks for the pair CR LF, so a lone CR or LF stays inside its line and shows up in a
    // comparison. An empty line is kept as an empty string: "A\r\n\r\n" gives A and then "", which
    // keeps the line numbers true. No bytes at all give no lines.
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "bytes after the last line end: " << bytes.substr(start);
      // Without a line end there is no place to go on from, so the loop stops; the unfinished rest
      // is reported and not counted as a line.
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // Steps over both bytes of the line end, to the first byte of the next line or to the end of
    // the text.
    start = end + 2;
  }
  return lines;
}

// One whole file per door type, byte for byte.
TEST(DoorFilesTest, GoldenFileOfEachType) {
  // Each row gives the whole input and the whole output, so a line that is added, dropped or moved
  // shows here even if its own text is right. The socket rows show what it changes: DOOR32 starts
  // with 2 and 7 when it has socket 7, and with 0 and 0 for a local caller. BBSDEV says local for
  // port 0, stdio for a remote caller without a socket, and socket with the number on the next
  // line for one that has it.
  const struct {
    const char* tail;
    BoardInfo board;
    const char* name;
    const char* bytes;
    // Has a default so that only the rows with a socket need a fifth value.
    const char* socket = "";
  } cases[] = {
      {"GAP 1 2400 C 100 60 1 JOHN SMITH", kMyBoard, "DOOR.SYS",
       testing::kJohnSmithDoorSys},
      {"WILDCAT 0 2400 C 10 45 1 ANN LEE", kMyBoard, "CALLINFO.BBS",
       "ANN LEE\r\n0\r\nEarth\r\n100\r\n45\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nLOCAL\r\nCOM1\r\n01/03/87\r\n"},
      {"RBBS 0 1200 N 25 60 3 MARY JONES",
       {"THE CAVE", "BOB", "SMITH"},
       "DORINFO3.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nLocal\r\n1200 BAUD,N,8,1\r\n0\r\nMARY\r\n"
       "JONES\r\nN/A\r\n1\r\n25\r\n60\r\n"},
      {"DOORSYS 1 2400 C 100 60 2 JOHN SMITH", kMyBoard, "DOOR.SYS",
       "COM1:\r\n2400\r\n8\r\n2\r\n2400\r\nY\r\nY\r\nY\r\nY\r\nJOHN SMITH\r\n"
       "\r\n" PHONE "\r\n" PHONE "\r\n\r\n100\r\n1\r\n01/01/80\r\n3600\r\n"
       "60\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n"
       "999999\r\n01/01/80\r\nC:\\\r\nC:\\\r\nJane Doe\r\nJOHN SMITH\r\n"
       "00:00\r\nN\r\nN\r\nY\r\n7\r\n0\r\n01/01/80\r\n00:00\r\n00:00\r\n"
       "9999\r\n0\r\n0\r\n0\r\nNone\r\n0\r\n0\r\n"},
      // The example of a local caller on the built-in names.
      {"DORINFO 0 300 N 5 10 0 AL", DefaultBoardInfo(), "DORINFO0.DEF",
       "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM0\r\n300 BAUD,N,8,1\r\n"
       "0\r\nAL\r\n\r\n\r\n0\r\n5\r\n10\r\n"},
      {"CHAIN 2 1200 M 50 30 2 MARY ANN JONES", kMyBoard, "CHAIN.TXT",
       "1\r\nMARY ANN JONES\r\nMARY ANN JONES\r\n\r\n21\r\nM\r\n0\r\n"
       "01/01/80\r\n80\r\n24\r\n50\r\n0\r\n0\r\n1\r\n1\r\n1800\r\nC:\\\r\n"
       "C:\\\r\nNODE.LOG\r\n1200\r\n2\r\nMy Board\r\nJane Doe\r\n0\r\n0\r\n"
       "0\r\n0\r\n0\r\n0\r\n8N1\r\n1200\r\n"},
      {"SFDOORS 3 2400 C 007 99999 5 ANN LEE", kMyBoard, "SFDOORS.DAT",
       "1\r\nANN LEE\r\n\r\nANN\r\n2400\r\n3\r\n546\r\n0\r\nC:\\\r\nTRUE\r\n"
       "007\r\n0\r\n0\r\n546\r\n0\r\n0\r\nFALSE\r\nFALSE\r\nFALSE\r\n2400\r\n"
       "FALSE\r\n0\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" PHONE
       "\r\n\r\n"},
      {"TRIBBS 4 1200 N 200 45 3 BOB LEE", kMyBoard, "TRIBBS.SYS",
       "1\r\nBOB LEE\r\n\r\n200\r\nN\r\nN\r\n45\r\n" PHONE "\r\n\r\n"
       "01/01/80\r\n3\r\n4\r\n1200\r\n1200\r\nY\r\nN\r\nMy Board\r\n"
       "Jane Doe\r\nBOB LEE\r\nN\r\n"},
      // The examples of a local caller and of a telnet caller.
      {"DOOR32 0 2400 N 10 5 1 ANN", kMyBoard, "DOOR32.SYS",
       "0\r\n0\r\n0\r\nKORVANEX\r\n1\r\nANN\r\nANN\r\n10\r\n5\r\n0\r\n"
       "1\r\n"},
      {"DOOR32 1 38400 C 50 30 2 MARY ANN JONES", kMyBoard, "DOOR32.SYS",
       "2\r\n7\r\n38400\r\nKORVANEX\r\n1\r\nMARY ANN JONES\r\n"
       "MARY ANN JONES\r\n50\r\n30\r\n1\r\n2\r\n",
       "7"},
      {"CALLINFO 0 300 N 10 5 1 ANN", kMyBoard, "CALLINFO.BBS",
       "ANN\r\n5\r\nEarth\r\n10\r\n5\r\nMONO\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nLOCAL\r\nCOM0\r\n01/03/87\r\n0\r\n"},
      {"CALLINFO 3 57600 C 20 40 4 MARY ANN JONES  ", kMyBoard, "CALLINFO.BBS",
       "MARY ANN JONES\r\n7\r\nEarth\r\n20\r\n40\r\nCOLOR\r\n\x03\r\n13\r\n"
       "20\r\n22:28\r\n22:"
       "26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n"
       "13\r\n3\r\n9999\r\n8\r\nREMOTE\r\nCOM3\r\n01/03/87\r\n57600\r\n"},
      // A local caller, a remote one on a serial port, and a telnet caller
      // whose names are UTF-8, leaving 60 minutes and 99999 minutes after
      // the run's 13:05:10 UTC.
      {"BBSDEV 0 0 N 10 60 1 ANN", kMyBoard, "BBSDEV.DRP",
       "1.0\r\nlocal\r\n\r\nANN\r\nANN\r\n80\r\n25\r\nN\r\nN\r\n\r\n"
       "1989-04-27T14:05:10Z\r\nIBM437\r\nen-US\r\nKORVANEX\r\nMy Board\r\n"
       "Jane Doe\r\n10\r\n1\r\nN\r\n"},
      {"BBSDEV 2 19200 M 007 99999 12 MARY ANN JONES  ",
       {"B", "Jane", ""},
       "BBSDEV.DRP",
       "1.0\r\nstdio\r\n\r\nMARY ANN JONES\r\nMARY ANN JONES\r\n80\r\n25\r\n"
       "Y\r\nN\r\n\r\n1989-07-05T23:44:10Z\r\nIBM437\r\nen-US\r\nKORVANEX\r\n"
       "B\r\nJane\r\n007\r\n12\r\nN\r\n"},
      {"BBSDEV 1 38400 C 50 30 255 JOS\xc3\xa9 \xc3\x91O\xc3\x91O",
       {"Caf\xc3\xa9 Board", "Zo\xc3\xab", "M\xc3\xbcller"},
       "BBSDEV.DRP",
       "1.0\r\nsocket\r\n7\r\nJOS\xc3\xa9 \xc3\x91O\xc3\x91O\r\n"
       "JOS\xc3\xa9 \xc3\x91O\xc3\x91O\r\n80\r\n25\r\nY\r\nN\r\n\r\n"
       "1989-04-27T13:35:10Z\r\nIBM437\r\nen-US\r\nKORVANEX\r\n"
       "Caf\xc3\xa9 Board\r\nZo\xc3\xab M\xc3\xbcller\r\n50\r\n255\r\nN\r\n",
       "7"},
  };
  for (const auto& c : cases) {
    const DoorLineFile file = Render(c.tail, c.board, c.socket);
    EXPECT_EQ(file.name(), c.name) << c.tail;
    EXPECT_EQ(file.bytes(), c.bytes) << c.tail;
  }
}

// How each field changes one line of a file, for every type.
TEST(DoorFilesTest, FieldsOnTheirLines) {
  // Several rows set the classic types against the standard ones. A one-word name is cut with a
  // single blank as last name, so GAP joins SYSOP, a blank and that blank into "SYSOP  ", while
  // DOORSYS drops the trailing blanks and keeps those inside the name. For port 0 WILDCAT writes
  // COM1 and a code taken from the speed, where CALLINFO writes COM0 and code 5 at both 300 and
  // 38400. An empty field, as in a GAP tail with two blanks before the node, becomes an empty line
  // and not a missing one.
  const struct {
    const char* tail;
    std::size_t line;  // 1-based
    const char* text;
  } cases[] = {
      // GAP: the port and graphics words, the full name as cut.
      {"GAP 0 2400 N 10 45 1 JOHN SMITH", 1, "CON:"},
      {"GAP 0 2400 N 10 45 1 JOHN SMITH", 20, "NO"},
      {"GAP 2 300 M 10 45 1 JOHN SMITH", 1, "COM2:"},
      {"GAP 3 300 M 10 45 1 JOHN SMITH", 1, "COM3:"},
      {"GAP 4 300 M 10 45 1 JOHN SMITH", 20, "GR"},
      {"GAP 4 300 M 10 45 1 JOHN SMITH", 1, "COM4:"},
      {"GAP 1 300 M 10 45 1 JOHN SMITH", 1, "COM1:"},
      {"GAP 4 300 M 10 45 1 JOHN SMITH", 2, "300"},
      {"GAP 3 300 M 255 1 9 SYSOP", 10, "SYSOP  "},
      {"GAP 1 1200 C 10  1 ANN LEE", 19, ""},
      {"GAP 1 1200 C 10 45 7 ANN LEE", 4, "1"},
      // WILDCAT: speed code, graphics, mode and port words.
      {"WILDCAT 4 300 N 10 45 1 ANN LEE", 2, "1"},
      {"WILDCAT 4 300 N 10 45 1 ANN LEE", 6, "MONO"},
      {"WILDCAT 4 300 N 10 45 1 ANN LEE", 28, "REMOTE"},
      {"WILDCAT 4 300 N 10 45 1 ANN LEE", 29, "COM4"},
      {"WILDCAT 1 1200 M 10 45 1 ANN LEE", 2, "2"},
      {"WILDCAT 1 1200 M 10 45 1 ANN LEE", 6, "COLOR"},
      {"WILDCAT 1 1200 M 10 45 1 ANN LEE", 29, "COM1"},
      {"WILDCAT 2 2400 N 99  7 SYSOP", 1, "SYSOP  "},
      {"WILDCAT 2 2400 N 99  7 SYSOP", 5, ""},
      {"WILDCAT 3 1200 C 1 2 3 A B", 29, "COM3"},
      {"WILDCAT 2 1200 C 1 2 3 A B", 29, "COM2"},
      {"WILDCAT 0 1200 C 1 2 3 A B", 29, "COM1"},
      {"WILDCAT 0 1200 C 1 2 3 A B", 28, "LOCAL"},
      {"WILDCAT 0 2400 C 1 2 3 A B", 2, "0"},
      // RBBS: graphics codes, Local, a one-blank last name.
      {"RBBS 1 2400 C 10 30 0 SYSOP", 10, "3"},
      {"RBBS 1 2400 C 10 30 0 SYSOP", 8, " "},
      {"RBBS 2 300 M  30 9 A B C", 10, "2"},
      {"RBBS 2 300 M  30 9 A B C", 8, "B C"},
      {"RBBS 2 300 M  30 9 A B C", 11, ""},
      {"RBBS 2 300 M  30 9 A B C", 4, "COM2"},
      {"RBBS 4 2400 C 1 2 4 A B", 4, "COM4"},
      {"RBBS 3 2400 C 1 2 4 A B", 4, "COM3"},
      {"RBBS 1 2400 C 1 2 4 A B", 4, "COM1"},
      {"RBBS 0 2400 N 1 2 4 A B", 4, "Local"},
      {"RBBS 0 2400 N 1 2 4 A B", 10, "1"},
      // DOORSYS: port 0 keeps its speed, seconds from the minutes, the
      // name without a trailing blank, numbers as typed.
      {"DOORSYS 0 300 N 10 5 1 ANN", 1, "COM0:"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 2, "300"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 5, "300"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 10, "ANN"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 36, "ANN"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 20, "NG"},
      {"DOORSYS 0 300 N 10 5 1 ANN", 18, "300"},
      {"DOORSYS 3 1200 M 10 5 9 ANN", 20, "GR"},
      {"DOORSYS 3 1200 M 10 5 9 ANN", 4, "9"},
      {"DOORSYS 4 2400 C 007 007 1 ANN LEE", 15, "007"},
      {"DOORSYS 4 2400 C 007 007 1 ANN LEE", 18, "420"},
      {"DOORSYS 4 2400 C 007 007 1 ANN LEE", 19, "007"},
      {"DOORSYS 4 2400 C 1 99999 1 ANN LEE", 18, "32760"},
      {"DOORSYS 4 2400 C 1 0 1 ANN LEE", 18, "0"},
      {"DOORSYS 1 2400 C 1 1 1 ANN   ", 10, "ANN"},
      {"DOORSYS 1 2400 C 1 1 1 JOHN SMITH  ", 10, "JOHN SMITH"},
      {"DOORSYS 1 2400 C 1 1 1 JOHN  SMITH", 10, "JOHN  SMITH"},
      {"DOORSYS 1 2400 C 1 1 1 MARY ANN JONES", 36, "MARY ANN JONES"},
      // DORINFO: COMn, graphics 1 or 0, the trimmed last name.
      {"DORINFO 3 2400 C 200 45 3 BOB LEE", 4, "COM3"},
      {"DORINFO 3 2400 C 200 45 3 BOB LEE", 10, "1"},
      {"DORINFO 3 2400 M 200 45 3 BOB LEE", 10, "1"},
      {"DORINFO 3 2400 C 200 45 3 BOB LEE", 8, "LEE"},
      {"DORINFO 1 2400 C 1 1 1 MARY ANN JONES  ", 8, "ANN JONES"},
      {"DORINFO 1 2400 C 1 1 1 MARY ANN JONES  ", 7, "MARY"},
      {"DORINFO 1 2400 C 1 1 1 AL  ", 8, ""},
      {"DORINFO 1 2400 C 1 1 1 JOHN  SMITH", 8, " SMITH"},
      {"DORINFO 2 1200 C 0010 00045 1 AL", 11, "0010"},
      {"DORINFO 2 1200 C 0010 00045 1 AL", 12, "00045"},
      {"DORINFO 2 9600 C 11 22 33 AL", 4, "COM2"},
      {"DORINFO 4 115200 N 11 22 200 AL", 5, "115200 BAUD,N,8,1"},
      {"DORINFO 0 0 N 11 22 27 AL", 5, "0 BAUD,N,8,1"},
      {"DORINFO 0 0 N 11 22 27 AL", 4, "COM0"},
      {"DORINFO 2 1200 M 11 22 3 AL", 10, "1"},
      {"DORINFO 2 1200 N 11 22 3 AL", 10, "0"},
      // CHAIN: a local caller, graphics off, seconds.
      {"CHAIN 0 300 N 5 10 0 AL", 15, "0"},
      {"CHAIN 0 300 N 5 10 0 AL", 20, "KB"},
      {"CHAIN 0 300 N 5 10 0 AL", 21, "0"},
      {"CHAIN 0 300 N 5 10 0 AL", 31, "300"},
      {"CHAIN 0 300 N 5 10 0 AL", 14, "0"},
      {"CHAIN 0 300 N 5 10 0 AL", 16, "600"},
      {"CHAIN 0 300 N 5 10 0 AL", 2, "AL"},
      {"CHAIN 4 2400 C 5 10 0 AL", 15, "1"},
      {"CHAIN 4 2400 C 5 10 0 AL", 20, "2400"},
      {"CHAIN 4 2400 C 5 10 0 AL", 14, "1"},
      {"CHAIN 3 38400 C 11 22 1 AL", 21, "3"},
      {"CHAIN 3 38400 C 11 22 1 AL", 20, "38400"},
      {"CHAIN 3 38400 C 11 22 1 AL", 11, "11"},
      {"CHAIN 3 38400 C 11 22 1 AL", 16, "1320"},
      {"CHAIN 2 1200 M 11 22 3 AL", 15, "1"},
      // SFDOORS: a local caller's speed is 0 on line 5 only.
      {"SFDOORS 0 300 N 5 10 0 AL X", 5, "0"},
      {"SFDOORS 0 300 N 5 10 0 AL X", 6, "0"},
      {"SFDOORS 0 300 N 5 10 0 AL X", 20, "300"},
      {"SFDOORS 0 300 N 5 10 0 AL X", 10, "FALSE"},
      {"SFDOORS 0 300 N 5 10 0 AL X", 2, "AL X"},
      {"SFDOORS 0 300 N 5 10 0 AL X", 4, "AL"},
      {"SFDOORS 1 1200 M 5 10 0 AL", 10, "TRUE"},
      {"SFDOORS 1 1200 M 5 10 0 AL ", 2, "AL"},
      // TRIBBS: a local caller, graphics on.
      {"TRIBBS 0 300 C 5 10 0 AL", 12, "0"},
      {"TRIBBS 0 300 C 5 10 0 AL", 13, "0"},
      {"TRIBBS 0 300 C 5 10 0 AL", 14, "0"},
      {"TRIBBS 0 300 C 5 10 0 AL", 6, "Y"},
      {"TRIBBS 0 300 C 5 10 0 AL", 19, "AL"},
      {"TRIBBS 2 2400 M 5 10 0 AL", 13, "2400"},
      {"TRIBBS 2 57600 N 5 10 130 AL", 11, "130"},
      {"TRIBBS 2 57600 N 5 10 130 AL", 12, "2"},
      {"TRIBBS 2 57600 N 5 10 130 AL", 14, "57600"},
      {"TRIBBS 2 57600 N 5 10 130 AL", 6, "N"},
      {"TRIBBS 1 2400 C 1 1 1 MARY ANN JONES  ", 2, "MARY ANN JONES"},
      // DOOR32: a remote caller without a socket on standard input and
      // output, a local one at speed 0, numbers as typed.
      {"DOOR32 3 19200 M 011 22 44 AL", 1, "0"},
      {"DOOR32 3 19200 M 011 22 44 AL", 2, "0"},
      {"DOOR32 3 19200 M 011 22 44 AL", 3, "19200"},
      {"DOOR32 3 19200 M 011 22 44 AL", 8, "011"},
      {"DOOR32 3 19200 M 011 22 44 AL", 9, "22"},
      {"DOOR32 3 19200 M 011 22 44 AL", 10, "1"},
      {"DOOR32 3 19200 M 011 22 44 AL", 11, "44"},
      {"DOOR32 0 0 C 1 2 3 AL  ", 3, "0"},
      {"DOOR32 0 0 C 1 2 3 AL  ", 6, "AL"},
      {"DOOR32 0 0 C 1 2 3 AL  ", 7, "AL"},
      // CALLINFO: the speed codes, the port name, the speed on line 31.
      {"CALLINFO 1 300 C 1 2 3 AL", 2, "1"},
      {"CALLINFO 1 1200 C 1 2 3 AL", 2, "2"},
      {"CALLINFO 1 2400 C 1 2 3 AL", 2, "0"},
      {"CALLINFO 1 9600 C 1 2 3 AL", 2, "3"},
      {"CALLINFO 1 19200 C 1 2 3 AL", 2, "4"},
      {"CALLINFO 1 38400 C 1 2 3 AL", 2, "6"},
      {"CALLINFO 1 115200 C 1 2 3 AL", 2, "7"},
      {"CALLINFO 1 4800 C 1 2 3 AL", 2, "7"},
      {"CALLINFO 0 38400 C 1 2 3 AL", 2, "5"},
      {"CALLINFO 0 38400 C 1 2 3 AL", 31, "0"},
      {"CALLINFO 0 38400 C 1 2 3 AL", 28, "LOCAL"},
      {"CALLINFO 1 38400 C 1 2 3 AL", 31, "38400"},
      {"CALLINFO 1 38400 C 1 2 3 AL", 29, "COM1"},
      {"CALLINFO 4 38400 M 1 2 3 AL", 29, "COM4"},
      {"CALLINFO 4 38400 M 1 2 3 AL", 6, "COLOR"},
      {"CALLINFO 2 2400 N 12 34 3 AL", 4, "12"},
      {"CALLINFO 2 2400 N 12 34 3 AL", 5, "34"},
      {"CALLINFO 2 2400 N 12 34 3 AL", 28, "REMOTE"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Lines(Render(c.tail).bytes());
    // Must stop the test and not merely note the failure, because the next line indexes with this
    // number. Line numbers start at 1 and the vector at 0, hence the step down by one.
    ASSERT_LE(c.line, lines.size()) << c.tail;
    EXPECT_EQ(lines[c.line - 1], c.text)
        << "tail [" << c.tail << "] line " << c.line;
  }
}

TEST(DoorFilesTest, EachTypeHasItsLineCount) {
  const struct {
    const char* tail;
    std::size_t lines;
  } cases[] = {
      {"GAP 1 2400 C 1 1 1 A", 32},     {"WILDCAT 1 2400 C 1 1 1 A", 30},
      {"RBBS 1 2400 C 1 1 1 A", 12},    {"DOORSYS 1 2400 C 1 1 1 A", 52},
      {"DORINFO 1 2400 C 1 1 1 A", 12}, {"CHAIN 1 2400 C 1 1 1 A", 31},
      {"SFDOORS 1 2400 C 1 1 1 A", 32}, {"TRIBBS 1 2400 C 1 1 1 A", 20},
      {"DOOR32 1 2400 C 1 1 1 A", 11},  {"CALLINFO 1 2400 C 1 1 1 A", 31},
      {"BBSDEV 1 2400 C 1 1 1 A", 19},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(Render(c.tail).bytes()).size(), c.lines) << c.tail;
  }
}

// Every time line of the standard types says at most 546 minutes, 32760
// seconds, which a door of the DOS era still reads as a positive number;
// the classic types write TIMELEFT as typed.
TEST(DoorFilesTest, StandardTimeLinesStopAt546Minutes) {
  const struct {
    const char* type;
    std::size_t line;  // 1-based
    const char* at_545;
    const char* at_546;  // and for 547 and 99999
  } cases[] = {
      {"DOORSYS", 18, "32700", "32760"}, {"DOORSYS", 19, "545", "546"},
      {"DOOR32", 9, "545", "546"},       {"DORINFO", 12, "545", "546"},
      {"CHAIN", 16, "32700", "32760"},   {"SFDOORS", 7, "545", "546"},
      {"SFDOORS", 14, "545", "546"},     {"TRIBBS", 7, "545", "546"},
      {"CALLINFO", 5, "545", "546"},
  };
  for (const auto& c : cases) {
    // One value below the limit, the limit, one just above it, and the largest number that five
    // digits can hold.
    for (const char* minutes : {"545", "546", "547", "99999"}) {
      const std::string tail =
          std::string(c.type) + " 1 2400 C 10 " + minutes + " 1 ANN";
      // The string_view makes this a comparison of texts; two const char* would be compared by
      // address.
      const std::string expected =
          std::string_view(minutes) == "545" ? c.at_545 : c.at_546;
      EXPECT_EQ(Lines(Render(tail).bytes())[c.line - 1], expected)
          << tail << " line " << c.line;
    }
  }
  EXPECT_EQ(Lines(Render("WILDCAT 1 2400 C 10 99999 1 ANN").bytes())[4],
            "99999");
  EXPECT_EQ(Lines(Render("RBBS 1 2400 C 10 99999 1 ANN").bytes())[11], "99999");
}

// BBSDEV.DRP's line 11 is the run's UTC second plus TIMELEFT minutes, not
// capped, across midnight, a year's end and a leap day.
TEST(DoorFilesTest, BbsDevLeavesAtTheRunsSecondPlusTheMinutes) {
  // The times are seconds since 1970 in UTC. The value 1797876000 is 2026-12-21 18:00:00, and
  // 99999 minutes are 69 days, 10 hours and 39 minutes, which leads to 2027-03-01 04:39:00. The
  // row with 00000 adds nothing and gives back the starting second.
  const struct {
    std::int64_t now;
    const char* minutes;
    const char* leave;
  } cases[] = {
      {1798761599, "1", "2027-01-01T00:00:59Z"},
      {1709163000, "60", "2024-02-29T00:30:00Z"},
      {1797876000, "546", "2026-12-22T03:06:00Z"},
      {1797876000, "99999", "2027-03-01T04:39:00Z"},
      {1797876000, "00000", "2026-12-21T18:00:00Z"},
  };
  for (const auto& c : cases) {
    const std::string tail =
        std::string("BBSDEV 1 2400 C 10 ") + c.minutes + " 1 ANN";
    // Done by hand and not through Render, which has a fixed clock of its own: each row needs
    // another second, and the test has to see the clock afterwards.
    DoorRequest request =
        ParseDoorCommandLine(tail, FieldRules::kStandard).value();
    // The second argument sets the UTC second that the leaving time starts from, apart from the
    // date and time of the first.
    testing::FixedClock clock(testing::kReleaseDay, c.now);
    DoorLineFile file("BBSDEV.DRP");
    FindDoorType("BBSDEV")->render({request, kMyBoard, clock}, file);
    EXPECT_EQ(Lines(file.bytes())[10], c.leave) << c.now << " " << c.minutes;
    // A second reading could fall in a later second than the first, so one file must rest on a
    // single reading.
    EXPECT_EQ(clock.utc_readings, 1);
  }
}

// SYSOP is the two names with one blank between them, nothing trimmed.
TEST(DoorFilesTest, SysopNameIsNotTrimmed) {
  const BoardInfo board{"B", "", "DOE "};
  EXPECT_EQ(Lines(Render("DOORSYS 1 2400 C 1 1 1 A", board).bytes())[34],
            " DOE ");
  EXPECT_EQ(Lines(Render("TRIBBS 1 2400 C 1 1 1 A", board).bytes())[17],
            " DOE ");
}

// A sysop with no last name is the first name alone wherever the two are
// joined: a blank after it would stay in the name a door kit reads.
TEST(DoorFilesTest, OneWordSysopHasNoBlankAfterIt) {
  // The three rows are types that write the sysop as one joined name. RBBS and DORINFO give the
  // two names a line each, so no blank arises there.
  const BoardInfo board{"B", "Jane", ""};
  const struct {
    const char* tail;
    std::size_t line;  // 1-based
  } cases[] = {
      {"DOORSYS 1 2400 C 1 1 1 A", 35},
      {"CHAIN 1 2400 C 1 1 1 A", 23},
      {"TRIBBS 1 2400 C 1 1 1 A", 18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(Render(c.tail, board).bytes())[c.line - 1], "Jane")
        << c.tail;
  }
}

// OpenDoors reads each line of CHAIN.TXT, TRIBBS.SYS and DOOR32.SYS into
// 34 bytes, and a longer one shifts every line after it: names are cut to
// 32 bytes, never inside a UTF-8 character, and the cut leaves no blank at
// the end. Every other type keeps the name as typed.
TEST(DoorFilesTest, ShortLineTypesCutNamesTo32Bytes) {
  const BoardInfo long_board{"THE GREAT UNDERGROUND EMPIRE BOARD",
                             "BARTHOLOMEW-MAXIMILIAN", "VANDERSTRAATEN"};
  const BoardInfo exact_board{"THE GREAT UNDERGROUND EMPIRE BBS", "ANNE-MARIE",
                              "ZIMMERMANN-OBERHOLZER"};
  const struct {
    const char* tail;
    const BoardInfo& board;
    std::size_t line;  // 1-based
    const char* text;
  } cases[] = {
      // 33 bytes: the last name loses its last letter.
      {"CHAIN 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 2,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      {"CHAIN 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 3,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      {"TRIBBS 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 2,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      {"TRIBBS 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 19,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      {"DOOR32 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 6,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      {"DOOR32 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 7,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      // The cut falls on a blank inside the last name: the blank goes.
      {"CHAIN 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIAN VAN DERS STRAATEN",
       kMyBoard, 2, "BARTHOLOMEW MAXIMILIAN VAN DERS"},
      // The first name fills the line alone, and the blank after it goes.
      {"DOOR32 1 2400 C 1 1 1 BARTHOLOMEWMAXIMILIANVANDERSTRA ATEN", kMyBoard,
       6, "BARTHOLOMEWMAXIMILIANVANDERSTRA"},
      {"DOOR32 1 2400 C 1 1 1 BARTHOLOMEWMAXIMILIANVANDERSTRAATEN", kMyBoard, 6,
       "BARTHOLOMEWMAXIMILIANVANDERSTRAA"},
      // Two-byte characters: the one the cut would split goes whole
      // (33 bytes, the last character at bytes 32 and 33).
      {"DOOR32 1 2400 C 1 1 1 JOS\xc3\x89 A\xc3\x91\xc3\x91\xc3\x91\xc3\x91"
       "\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3"
       "\x91",
       kMyBoard, 6,
       "JOS\xc3\x89 A\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91"
       "\xc3\x91\xc3\x91\xc3\x91\xc3\x91\xc3\x91"},
      // 32 bytes stay whole.
      {"CHAIN 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRA", kMyBoard, 2,
       "BARTHOLOMEW MAXIMILIANVANDERSTRA"},
      // The board's and the sysop's names from KORVANEX.CFG.
      {"CHAIN 1 2400 C 1 1 1 ANN", long_board, 22,
       "THE GREAT UNDERGROUND EMPIRE BOA"},
      {"CHAIN 1 2400 C 1 1 1 ANN", long_board, 23,
       "BARTHOLOMEW-MAXIMILIAN VANDERSTR"},
      {"TRIBBS 1 2400 C 1 1 1 ANN", long_board, 17,
       "THE GREAT UNDERGROUND EMPIRE BOA"},
      {"TRIBBS 1 2400 C 1 1 1 ANN", long_board, 18,
       "BARTHOLOMEW-MAXIMILIAN VANDERSTR"},
      {"TRIBBS 1 2400 C 1 1 1 ANN", exact_board, 17,
       "THE GREAT UNDERGROUND EMPIRE BBS"},
      {"TRIBBS 1 2400 C 1 1 1 ANN", exact_board, 18,
       "ANNE-MARIE ZIMMERMANN-OBERHOLZER"},
      // The types whose kits cut a long name without a shift keep it.
      {"DOORSYS 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", long_board,
       10, "BARTHOLOMEW MAXIMILIANVANDERSTRAA"},
      {"DOORSYS 1 2400 C 1 1 1 ANN", long_board, 35,
       "BARTHOLOMEW-MAXIMILIAN VANDERSTRAATEN"},
      {"SFDOORS 1 2400 C 1 1 1 BARTHOLOMEW MAXIMILIANVANDERSTRAA", kMyBoard, 2,
       "BARTHOLOMEW MAXIMILIANVANDERSTRAA"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines =
        Lines(Render(c.tail, c.board).bytes());
    ASSERT_GE(lines.size(), c.line) << c.tail;
    EXPECT_EQ(lines[c.line - 1], c.text) << c.tail << " line " << c.line;
  }
}

// Keywords are whole upper-case texts; the tail is upper-cased before.
TEST(DoorTypeTest, FindsOnlyWholeKeywords) {
  for (const char* keyword :
       {"GAP", "WILDCAT", "RBBS", "DOORSYS", "DORINFO", "CHAIN", "SFDOORS",
        "TRIBBS", "CALLINFO", "DOOR32"}) {
    // Ends the test on a missing type, because the next line reads through the pointer.
    ASSERT_NE(FindDoorType(keyword), nullptr) << keyword;
    EXPECT_EQ(FindDoorType(keyword)->keyword, keyword);
  }
  // Near misses on both sides of a real keyword: longer, shorter, in lower case or with a tab in
  // front. DOOR and DOOR3 are beginnings of longer keywords and must not match them. The empty
  // text is what a tail with a leading blank yields as its keyword.
  for (const char* keyword :
       {"FOO", "GAPS", "GA", "\tGAP", "gap", "", "DOOR", "DOOR3"}) {
    EXPECT_EQ(FindDoorType(keyword), nullptr) << keyword;
  }
}

// RBBS takes the node's one digit; DORINFO the names the kits look for: a
// digit, A to Z for 10 to 35, and DORINFO1.DEF from 36 on.
TEST(DoorFilesTest, DorInfoIsNamedAfterTheNode) {
  // The letter is counted from A at node 10, so node 27 is 17 places on and gives R. Node 35 is
  // the last with a letter. From 36 on the name is the same as for node 1, so these nodes need
  // directories of their own to keep their files apart.
  const struct {
    const char* tail;
    const char* name;
  } cases[] = {
      {"RBBS 1 2400 C 1 1 0 A", "DORINFO0.DEF"},
      {"RBBS 1 2400 C 1 1 7 A", "DORINFO7.DEF"},
      {"DORINFO 1 2400 C 1 1 0 A", "DORINFO0.DEF"},
      {"DORINFO 1 2400 C 1 1 9 A", "DORINFO9.DEF"},
      {"DORINFO 1 2400 C 1 1 10 A", "DORINFOA.DEF"},
      {"DORINFO 0 0 N 5 10 27 AL", "DORINFOR.DEF"},
      {"DORINFO 1 2400 C 1 1 35 A", "DORINFOZ.DEF"},
      {"DORINFO 1 2400 C 1 1 36 A", "DORINFO1.DEF"},
      {"DORINFO 2 38400 C 5 10 200 AL", "DORINFO1.DEF"},
      {"DORINFO 1 2400 C 1 1 255 A", "DORINFO1.DEF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Render(c.tail).name(), c.name) << c.tail;
  }
}

// Lines 17 to 21 of CALLINFO.BBS for a clock reading taken once per file.
TEST(CallInfoTest, ReadsTheClockOnceAndStampsTheRoundedTime) {
  // The readings are given in the order year, month, day, hour, minute, second, hundredths. The
  // pairs at 59.49 and 59.50 seconds lie on either side of the rounding: the first keeps 10:14,
  // the second moves to 10:15.
  const struct {
    ClockReading now;
    const char* stamp_lines;
  } cases[] = {
      {{2026, 12, 20, 10, 14, 59, 49},
       PHONE "\r\n12/20/26 10:14\r\nNOVICE\r\nN\r\n12/20/26\r\n"},
      {{2026, 12, 20, 10, 14, 59, 50},
       PHONE "\r\n12/20/26 10:15\r\nNOVICE\r\nN\r\n12/20/26\r\n"},
      {{2026, 12, 20, 10, 59, 59, 50},
       PHONE "\r\n12/20/26 11:00\r\nNOVICE\r\nN\r\n12/20/26\r\n"},
      // The hour is not wrapped, and the date stays the day of the reading.
      {{1999, 12, 31, 23, 59, 59, 50},
       PHONE "\r\n12/31/99 24:00\r\nNOVICE\r\nN\r\n12/31/99\r\n"},
  };
  for (const auto& c : cases) {
    testing::FixedClock clock(c.now);
    const DoorRequest request =
        ParseDoorCommandLine("WILDCAT 1 2400 C 1 1 1 A B", FieldRules::kClassic)
            .value();
    DoorLineFile file("CALLINFO.BBS");
    FindDoorType("WILDCAT")->render({request, kMyBoard, clock}, file);
    EXPECT_EQ(clock.readings, 1);
    EXPECT_NE(file.bytes().find(std::string("\r\n") + c.stamp_lines),
              std::string::npos)
        << file.bytes();
  }
}

}  // namespace
}  // namespace korvanex
