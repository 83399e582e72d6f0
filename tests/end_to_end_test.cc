// Runs the built executable in a fresh directory and compares its standard
// output, exit status and the files it leaves, byte for byte.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

#define PHONE KORVANEX_PLACEHOLDER_PHONE

const std::vector<std::string> kJohnSmith = {"GAP", "1", "2400", "C",    "100",
                                             "60",  "1", "JOHN", "SMITH"};
const std::vector<std::string> kAnnLeeRbbs = {"RBBS", "1", "2400", "C",  "10",
                                              "30",   "4", "ANN",  "LEE"};

class EndToEndTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& arguments) {
    return RunKorvanexProcess(arguments, {.working_directory = dir_.path()});
  }

  ScopedTempDir dir_;
};

// A host whose variables expanded to nothing must not start the door on the
// previous caller's file.
TEST_F(EndToEndTest, BareOrEmptyLineShowsUsageAndFails) {
  dir_.WriteFile("DOOR.SYS", "previous caller\r\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"", "", ""}}) {
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 1) << arguments.size();
    EXPECT_EQ(result.output, kUsage);
  }
  EXPECT_EQ(dir_.Snapshot(), (std::map<std::string, std::string>{
                                 {"DOOR.SYS", "previous caller\r\n"}}));
}

TEST_F(EndToEndTest, RefusedRequestShowsUsageWithEcho) {
  const ProcessResult result =
      Run({"foo", "1", "2400", "C", "1", "1", "1", "A", "B"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, std::string(kUsage) +
                               "\r\nYou Entered This: FOO 1 2400 C 1 1 1 A B"
                               "\r\n");
  EXPECT_TRUE(dir_.Snapshot().empty());
}

TEST_F(EndToEndTest, ControlByteInTheNameIsRefusedAndEchoedInCaretForm) {
  const ProcessResult result =
      Run({"RBBS", "1", "2400", "C", "10", "30", "4", "ANN\n255", "LEE"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output,
            std::string(kUsage) +
                "\r\nYou Entered This: RBBS 1 2400 C 10 30 4 ANN^J255 LEE\r\n");
  EXPECT_TRUE(dir_.Snapshot().empty());
}

TEST_F(EndToEndTest, ShortLineShowsParameterError) {
  const ProcessResult result = Run({"GAP", "1", "2400"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError("GAP 1 2400"));
  EXPECT_TRUE(dir_.Snapshot().empty());
}

TEST_F(EndToEndTest, GapWritesDoorSys) {
  const ProcessResult result = Run(kJohnSmith);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("DOOR.SYS"));
  EXPECT_EQ(
      dir_.Snapshot(),
      (std::map<std::string, std::string>{{"DOOR.SYS", kJohnSmithDoorSys}}));
}

TEST_F(EndToEndTest, ExistingLongerDoorSysIsReplaced) {
  dir_.WriteFile("DOOR.SYS", std::string(4000, 'x') + "\r\n");
  const ProcessResult result = Run(kJohnSmith);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), kJohnSmithDoorSys);
}

// The tail is cut at 126 characters after the program name and the blanks
// after it: the last name keeps 102 of the 150 letters, on every system.
TEST_F(EndToEndTest, LongLineIsCutAtTheSameCharacterEverywhere) {
  const ProcessResult result = Run(
      {"RBBS", "1", "2400", "C", "10", "30", "4", "A", std::string(150, 'L')});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir_.ReadFile("DORINFO4.DEF"),
            "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
            "2400 BAUD,N,8,1\r\n0\r\nA\r\n" +
                std::string(102, 'L') + "\r\nN/A\r\n3\r\n10\r\n30\r\n");
}

// An empty argument is an empty field: the security is missing here.
TEST_F(EndToEndTest, EmptyArgumentGivesARunOfBlanks) {
  const ProcessResult result =
      Run({"gap", "0", "2400", "n", "", "45", "1", "john", "smith"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"),
            "CON:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJOHN SMITH\r\n"
            " \r\n" PHONE "\r\n" PHONE
            "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n"
            "01/01/80\r\n3480\r\n45\r\nNO\r\n23\r\nN\r\n1\r\n1\r\n01/01/99\r\n"
            "2\r\nN\r\n0\r\n0\r\n0\r\n999999\r\n \r\n");
}

TEST_F(EndToEndTest, WildcatWritesCallInfoStampedWithTheRunsClock) {
  const std::time_t before = std::time(nullptr);
  const ProcessResult result =
      Run({"WILDCAT", "1", "2400", "C", "50", "45", "1", "ANN", "LEE"});
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("CALLINFO.BBS"));

  // The stamp is taken at some second between before and after; rounding
  // may carry it one second on.
  std::vector<std::string> accepted;
  for (std::time_t t = before; t <= after + 1; ++t) {
    const std::tm local = *std::localtime(&t);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%m/%d/%y", &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    accepted.push_back(
        "ANN LEE\r\n0\r\nEarth\r\n100\r\n45\r\nCOLOR\r\n\x03\r\n13\r\n20\r\n"
        "22:28\r\n22:26\r\nABCDEFGHYZ\r\n0\r\n1000\r\n9999\r\n9999\r\n" PHONE
        "\r\n" +
        std::string(date) + " " + time + "\r\nNOVICE\r\nN\r\n" + date +
        "\r\n333\r\n23\r\n13\r\n3\r\n9999\r\n8\r\nREMOTE\r\nCOM1\r\n"
        "01/03/87\r\n");
  }
  const std::string written = dir_.ReadFile("CALLINFO.BBS").value_or("");
  EXPECT_NE(std::find(accepted.begin(), accepted.end(), written),
            accepted.end())
      << written;
}

TEST_F(EndToEndTest, RbbsReadsTheBoardConfiguration) {
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\nfourth line\r\n";
  dir_.WriteFile("KORVANEX.CFG", config);
  const ProcessResult result =
      Run({"RBBS", "0", "1200", "N", "25", "60", "3", "MARY", "JONES"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("DORINFO3.DEF"));
  EXPECT_EQ(dir_.Snapshot(),
            (std::map<std::string, std::string>{
                {"KORVANEX.CFG", config},
                {"DORINFO3.DEF",
                 "THE CAVE\r\nBOB\r\nSMITH\r\nLocal\r\n1200 BAUD,N,8,1\r\n0\r\n"
                 "MARY\r\nJONES\r\nN/A\r\n1\r\n25\r\n60\r\n"}}));
}

TEST_F(EndToEndTest, RbbsWithoutConfigurationUsesTheDefaults) {
  const ProcessResult result = Run(kAnnLeeRbbs);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kDefaultsNotice + Success("DORINFO4.DEF"));
  EXPECT_EQ(dir_.Snapshot(),
            (std::map<std::string, std::string>{
                {"DORINFO4.DEF",
                 "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
                 "2400 BAUD,N,8,1\r\n0\r\nANN\r\nLEE\r\nN/A\r\n3\r\n10\r\n"
                 "30\r\n"}}));
}

TEST_F(EndToEndTest, RbbsWithTwoConfigurationItemsShowsParameterError) {
  dir_.WriteFile("KORVANEX.CFG", "THE CAVE\r\nBOB\r\n");
  const ProcessResult result = Run(kAnnLeeRbbs);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError("RBBS 1 2400 C 10 30 4 ANN LEE"));
  EXPECT_FALSE(dir_.ReadFile("DORINFO4.DEF"));
}

// A line break in a quoted name would shift every later line of the door
// file, so the configuration is refused and no door file is written.
TEST_F(EndToEndTest, RbbsRefusesANameHoldingALineBreak) {
  const std::string config = "\"THE\r\nCAVE\"\r\nBOB\r\nSMITH\r\n";
  dir_.WriteFile("KORVANEX.CFG", config);
  const ProcessResult result = Run(kAnnLeeRbbs);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError("RBBS 1 2400 C 10 30 4 ANN LEE"));
  EXPECT_EQ(dir_.Snapshot(),
            (std::map<std::string, std::string>{{"KORVANEX.CFG", config}}));
}

}  // namespace
}  // namespace korvanex::testing
