#include <gtest/gtest.h>

#include "cmdline/door_command_line.h"
#include "common/run_error.h"
#include "doorfiles/call_info.h"
#include "doorfiles/door_sys.h"
#include "doorfiles/dor_info.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

#define PHONE KORVANEX_PLACEHOLDER_PHONE

DoorRequest Request(const char* tail) { return ParseDoorCommandLine(tail); }

struct FileCase {
  const char* tail;
  const char* bytes;
};

TEST(DoorSysTest, WritesThirtyTwoLines) {
  const FileCase cases[] = {
      {"GAP 0 2400 N 10 45 1 JOHN SMITH",
       "CON:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJOHN SMITH\r\n"
       " \r\n" PHONE "\r\n" PHONE "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n"
       "3480\r\n45\r\nNO\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n"
       "0\r\n0\r\n999999\r\n \r\n"},
      {"GAP 3 300 M 255 1 9 SYSOP",
       "COM3:\r\n300\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nSYSOP  \r\n"
       " \r\n" PHONE "\r\n" PHONE "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n"
       "3480\r\n1\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n"
       "0\r\n0\r\n999999\r\n \r\n"},
      // Empty time left; ports 1, 2 and 4; graphics C.
      {"GAP 1 1200 C 10  1 ANN LEE",
       "COM1:\r\n1200\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nANN LEE\r\n"
       " \r\n" PHONE "\r\n" PHONE "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n"
       "3480\r\n\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n"
       "0\r\n0\r\n999999\r\n \r\n"},
      {"GAP 2 2400 N 1 2 3 A B",
       "COM2:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nA B\r\n"
       " \r\n" PHONE "\r\n" PHONE "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n"
       "3480\r\n2\r\nNO\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n"
       "0\r\n0\r\n999999\r\n \r\n"},
      {"GAP 4 2400 C 1 2 3 A B",
       "COM4:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nA B\r\n"
       " \r\n" PHONE "\r\n" PHONE "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n"
       "3480\r\n2\r\nGR\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n"
       "0\r\n0\r\n999999\r\n \r\n"},
  };
  for (const FileCase& c : cases) {
    const DoorLineFile file = RenderDoorSys(Request(c.tail));
    EXPECT_EQ(file.name(), "DOOR.SYS");
    EXPECT_EQ(file.bytes(), c.bytes) << "tail [" << c.tail << "]";
  }
}

// The graphics word, speed code, mode word and port name, over whole files.
TEST(CallInfoTest, MapsGraphicsPortAndBaud) {
  const FileCase cases[] = {
      {"WILDCAT 0 2400 C 10 45 1 ANN LEE",
       "ANN LEE\r\n0\r\nEarth\r\n100\r\n45\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nLOCAL\r\nCOM1\r\n01/03/87\r\n"},
      {"WILDCAT 4 300 N 10 45 1 ANN LEE",
       "ANN LEE\r\n1\r\nEarth\r\n100\r\n45\r\nMONO\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nREMOTE\r\nCOM4\r\n01/03/87\r\n"},
      {"WILDCAT 1 1200 M 10 45 1 ANN LEE",
       "ANN LEE\r\n2\r\nEarth\r\n100\r\n45\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nREMOTE\r\nCOM1\r\n01/03/87\r\n"},
      {"WILDCAT 2 2400 N 99  7 SYSOP",
       "SYSOP  \r\n0\r\nEarth\r\n100\r\n\r\nMONO\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nREMOTE\r\nCOM2\r\n01/03/87\r\n"},
      {"WILDCAT 3 1200 C 1 2 3 A B",
       "A B\r\n2\r\nEarth\r\n100\r\n2\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
       "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
       "\r\n04/27/89 13:05\r\nNOVICE\r\nN\r\n04/27/89\r\n333\r\n23\r\n13\r\n"
       "3\r\n9999\r\n8\r\nREMOTE\r\nCOM3\r\n01/03/87\r\n"},
  };
  for (const FileCase& c : cases) {
    const DoorLineFile file =
        RenderCallInfo(Request(c.tail), testing::kReleaseDay);
    EXPECT_EQ(file.name(), "CALLINFO.BBS");
    EXPECT_EQ(file.bytes(), c.bytes) << "tail [" << c.tail << "]";
  }
}

// Lines 17 to 21 of CALLINFO.BBS for a clock reading taken once per file.
TEST(CallInfoTest, ReadsTheClockOnceAndStampsTheRoundedTime) {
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
    testing::MemoryFileSystem files;
    testing::FixedClock clock(c.now);
    WriteCallInfo(Request("WILDCAT 1 2400 C 1 1 1 A B"), clock, files);
    EXPECT_EQ(clock.readings, 1);
    const std::string bytes = *files.Contents("CALLINFO.BBS");
    EXPECT_NE(bytes.find(std::string("\r\n") + c.stamp_lines),
              std::string::npos)
        << bytes;
  }
}

TEST(DorInfoTest, WritesTwelveLinesNamedAfterTheNode) {
  const BoardInfo cave{"THE CAVE", "BOB", "SMITH"};
  const struct {
    const char* tail;
    const char* name;
    const char* bytes;
  } cases[] = {
      {"RBBS 0 1200 N 25 60 3 MARY JONES", "DORINFO3.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nLocal\r\n1200 BAUD,N,8,1\r\n0\r\nMARY\r\n"
       "JONES\r\nN/A\r\n1\r\n25\r\n60\r\n"},
      {"RBBS 1 2400 C 10 30 0 SYSOP", "DORINFO0.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nSYSOP\r\n"
       " \r\nN/A\r\n3\r\n10\r\n30\r\n"},
      {"RBBS 2 300 M  30 9 A B C", "DORINFO9.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM2\r\n300 BAUD,N,8,1\r\n0\r\nA\r\n"
       "B C\r\nN/A\r\n2\r\n\r\n30\r\n"},
      {"RBBS 3 2400 C 1 2 4 A B", "DORINFO4.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM3\r\n2400 BAUD,N,8,1\r\n0\r\nA\r\n"
       "B\r\nN/A\r\n3\r\n1\r\n2\r\n"},
      {"RBBS 4 2400 C 1 2 4 A B", "DORINFO4.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nCOM4\r\n2400 BAUD,N,8,1\r\n0\r\nA\r\n"
       "B\r\nN/A\r\n3\r\n1\r\n2\r\n"},
  };
  for (const auto& c : cases) {
    const DoorLineFile file = RenderDorInfo(Request(c.tail), cave);
    EXPECT_EQ(file.name(), c.name) << "tail [" << c.tail << "]";
    EXPECT_EQ(file.bytes(), c.bytes) << "tail [" << c.tail << "]";
  }
}

TEST(DoorLineFileTest, WriteReplacesALongerFileAndReturnsItsName) {
  testing::MemoryFileSystem files;
  files.files["DORINFO1.DEF"] = std::string(5000, 'x');
  const std::string name =
      WriteDorInfo(Request("RBBS 0 300 N 1 2 1 A B"), {"B", "S", "L"}, files);
  EXPECT_EQ(name, "DORINFO1.DEF");
  EXPECT_EQ(*files.Contents(name),
            "B\r\nS\r\nL\r\nLocal\r\n300 BAUD,N,8,1\r\n0\r\nA\r\nB\r\nN/A\r\n"
            "1\r\n1\r\n2\r\n");
}

}  // namespace
}  // namespace korvanex
