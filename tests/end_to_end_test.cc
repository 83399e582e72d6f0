// Runs the built executable in a fresh directory and compares its standard
// output, exit status and the files it leaves, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "call_info_stamps.h"
#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

#ifndef _WIN32
#include "lock_holder.h"
#endif

namespace korvanex::testing {
namespace {

#define PHONE KORVANEX_PLACEHOLDER_PHONE

using Files = std::map<std::string, std::string>;

const std::string kCaveConfig = "THE CAVE\r\nBOB\r\nSMITH\r\nfourth line\r\n";

// One run of the executable: its arguments, the files it starts with, and
// what it must leave: status, standard output and every file.
struct EndToEndCase {
  const char* name;
  std::vector<std::string> arguments;
  Files before;
  int status;
  std::string output;
  Files after;
};

class EndToEndTableTest : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEndTableTest, LeavesTheScreenStatusAndFiles) {
  const EndToEndCase& c = GetParam();
  ScopedTempDir dir;
  for (const auto& [name, bytes] : c.before) dir.WriteFile(name, bytes);
  const ProcessResult result =
      RunKorvanexProcess(c.arguments, {.working_directory = dir.path()});
  EXPECT_EQ(result.exit_status, c.status);
  EXPECT_EQ(result.output, c.output);
  EXPECT_EQ(dir.Snapshot(), c.after);
}

const EndToEndCase kEndToEndCases[] = {
    // A host whose variables expanded to nothing must not start the door on
    // the previous caller's file.
    {"BareLine",
     {},
     {{"DOOR.SYS", "previous\r\n"}},
     1,
     kUsage,
     {{"DOOR.SYS", "previous\r\n"}}},
    {"EmptyArguments", {"", "", ""}, {}, 1, kUsage, {}},
    {"RefusedRequest",
     {"foo", "1", "2400", "C", "1", "1", "1", "A", "B"},
     {},
     1,
     UsageWithEcho("FOO 1 2400 C 1 1 1 A B"),
     {}},
    {"ControlByteInTheName",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN\n255", "LEE"},
     {},
     1,
     UsageWithEcho("RBBS 1 2400 C 10 30 4 ANN^J255 LEE"),
     {}},
#ifndef _WIN32
    // (On Windows names arrive as UTF-16 and leave in the OEM code page,
    // which has no C1 controls.)
    {"C1ControlInTheName",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN\302\2332J", "LEE"},
     {},
     1,
     UsageWithEcho("RBBS 1 2400 C 10 30 4 ANNM-^[2J LEE"),
     {}},
#endif
    {"ShortLine",
     {"GAP", "1", "2400"},
     {},
     1,
     ParameterError("GAP 1 2400"),
     {}},
    {"Version", {"--version"}, {}, 0, WithTextLineEnds("korvanex 1.3.0\n"), {}},
    {"StandardTypeRefusesAnyTextAsTime",
     {"DOORSYS", "1", "2400", "C", "10", "1H", "1", "A"},
     {},
     1,
     UsageWithEcho("DOORSYS 1 2400 C 10 1H 1 A"),
     {}},
    {"GapWritesDoorSys",
     {"GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH"},
     {},
     0,
     Success("DOOR.SYS"),
     {{"DOOR.SYS", kJohnSmithDoorSys}}},
    {"ExistingLongerDoorSysIsReplaced",
     {"GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH"},
     {{"DOOR.SYS", std::string(4000, 'x') + "\r\n"}},
     0,
     Success("DOOR.SYS"),
     {{"DOOR.SYS", kJohnSmithDoorSys}}},
    // An empty argument is an empty field: the security is missing here.
    {"EmptyArgumentGivesARunOfBlanks",
     {"gap", "1", "2400", "c", "", "60", "1", "john", "smith"},
     {},
     0,
     Success("DOOR.SYS"),
     {{"DOOR.SYS", kJohnSmithDoorSys}}},
    // The tail is cut at 126 characters after the program name and the
    // blanks after it: the last name keeps 102 of the 150 letters.
    {"LongLineIsCutAtTheSameCharacterEverywhere",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "A", std::string(150, 'L')},
     {},
     0,
     kDefaultsNotice + Success("DORINFO4.DEF"),
     {{"DORINFO4.DEF",
       "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
       "2400 BAUD,N,8,1\r\n0\r\nA\r\n" +
           std::string(102, 'L') + "\r\nN/A\r\n3\r\n10\r\n30\r\n"}}},
    {"RbbsReadsTheBoardConfiguration",
     {"RBBS", "0", "1200", "N", "25", "60", "3", "MARY", "JONES"},
     {{"KORVANEX.CFG", kCaveConfig}},
     0,
     Success("DORINFO3.DEF"),
     {{"KORVANEX.CFG", kCaveConfig},
      {"DORINFO3.DEF",
       "THE CAVE\r\nBOB\r\nSMITH\r\nLocal\r\n1200 BAUD,N,8,1\r\n0\r\n"
       "MARY\r\nJONES\r\nN/A\r\n1\r\n25\r\n60\r\n"}}},
    {"RbbsWithoutConfigurationUsesTheDefaults",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
     {},
     0,
     kDefaultsNotice + Success("DORINFO4.DEF"),
     {{"DORINFO4.DEF",
       "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
       "2400 BAUD,N,8,1\r\n0\r\nANN\r\nLEE\r\nN/A\r\n3\r\n10\r\n30\r\n"}}},
    {"RbbsWithTwoConfigurationItemsShowsParameterError",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
     {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\n"}},
     1,
     ParameterError("RBBS 1 2400 C 10 30 4 ANN LEE"),
     {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\n"}}},
    // A line break in a quoted name would shift every later line of the
    // door file, so the configuration is refused.
    {"RbbsRefusesANameHoldingALineBreak",
     {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
     {{"KORVANEX.CFG", "\"THE\r\nCAVE\"\r\nBOB\r\nSMITH\r\n"}},
     1,
     ParameterError("RBBS 1 2400 C 10 30 4 ANN LEE"),
     {{"KORVANEX.CFG", "\"THE\r\nCAVE\"\r\nBOB\r\nSMITH\r\n"}}},
    // DOORSYS writes only the sysop, yet refuses a file RBBS refuses.
    {"DoorSysRefusesTwoConfigurationItems",
     {"DOORSYS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
     {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\n"}},
     1,
     ParameterError("DOORSYS 1 2400 C 10 30 4 ANN LEE"),
     {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\n"}}},
    {"DorInfoOfALocalCallerOnTheBuiltInNames",
     {"DORINFO", "0", "300", "N", "5", "10", "0", "AL"},
     {},
     0,
     kDefaultsNotice + Success("DORINFO0.DEF"),
     {{"DORINFO0.DEF",
       "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM0\r\n"
       "300 BAUD,N,8,1\r\n0\r\nAL\r\n\r\n\r\n0\r\n5\r\n10\r\n"}}},
    {"TriBbsReadsTheBoardConfiguration",
     {"TRIBBS", "0", "300", "C", "5", "10", "7", "AL", "X"},
     {{"KORVANEX.CFG", kCaveConfig}},
     0,
     Success("TRIBBS.SYS"),
     {{"KORVANEX.CFG", kCaveConfig},
      {"TRIBBS.SYS", "1\r\nAL X\r\n\r\n5\r\nN\r\nY\r\n10\r\n" PHONE
                     "\r\n\r\n01/01/80\r\n7\r\n0\r\n0\r\n0\r\nY\r\nN\r\n"
                     "THE CAVE\r\nBOB SMITH\r\nAL X\r\nN\r\n"}}},
    // SFDOORS names no board, so it never looks for the file.
    {"SfDoorsReadsNoConfiguration",
     {"SFDOORS", "2", "1200", "M", "5", "10", "3", "AL"},
     {{"KORVANEX.CFG", "only one item"}},
     0,
     Success("SFDOORS.DAT"),
     {{"KORVANEX.CFG", "only one item"},
      {"SFDOORS.DAT",
       "1\r\nAL\r\n\r\nAL\r\n1200\r\n2\r\n10\r\n0\r\nC:\\\r\nTRUE\r\n5\r\n"
       "0\r\n0\r\n10\r\n0\r\n0\r\nFALSE\r\nFALSE\r\nFALSE\r\n1200\r\nFALSE\r\n"
       "0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" PHONE "\r\n\r\n"}}},
};

INSTANTIATE_TEST_SUITE_P(Runs, EndToEndTableTest,
                         ::testing::ValuesIn(kEndToEndCases),
                         [](const auto& run) { return run.param.name; });

// The help names every door type, the file it writes and the options, in
// at most 23 rows: a 24-row screen keeps them all with the prompt after.
TEST(EndToEndTest, HelpListsEveryDoorTypeOnOneScreen) {
  ScopedTempDir dir;
  const ProcessResult result =
      RunKorvanexProcess({"--help"}, {.working_directory = dir.path()});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, WithTextLineEnds(kHelp));
  EXPECT_LE(std::count(result.output.begin(), result.output.end(), '\n'), 23);
  EXPECT_TRUE(dir.Snapshot().empty());
}

#ifndef _WIN32
// A board whose variables expanded to nothing passes empty arguments: they
// make no door line, so --help still stands alone; a word does not. (On
// Windows the line is read as written, quotes and all.)
TEST(EndToEndTest, HelpWithAnEmptyArgumentAfterItIsTheHelp) {
  ScopedTempDir dir;
  const ProcessResult empty =
      RunKorvanexProcess({"--help", ""}, {.working_directory = dir.path()});
  EXPECT_EQ(empty.exit_status, 0);
  EXPECT_EQ(empty.output, WithTextLineEnds(kHelp));
  const ProcessResult word =
      RunKorvanexProcess({"--help", "GAP"}, {.working_directory = dir.path()});
  EXPECT_EQ(word.exit_status, 1);
  EXPECT_EQ(word.errors, "korvanex: --help stands alone on the line\n");
  EXPECT_TRUE(dir.Snapshot().empty());
}
#endif

#ifndef _WIN32
// A door entry in an argument file: its lines are the arguments, and a file
// that cannot be read is one line, status 1, nothing written.
TEST(EndToEndTest, AnArgumentFileGivesTheArguments) {
  ScopedTempDir dir;
  dir.WriteFile("gap.kvx", "--out\nnode 1.sys\nGAP\n1\n2400\n");
  const ProcessResult result =
      RunKorvanexProcess({"@gap.kvx", "C", "100", "60", "1", "JOHN", "SMITH"},
                         {.working_directory = dir.path()});
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(dir.ReadFile("node 1.sys").value_or("").substr(0, 13),
            "COM1:\r\n2400\r\n");
  const ProcessResult missing = RunKorvanexProcess(
      {"@nowhere.kvx", "GAP"}, {.working_directory = dir.path()});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.errors,
            "korvanex: @nowhere.kvx: No such file or directory\n");
  EXPECT_EQ(missing.output, "");
}

// The board's own file rewritten in place as the door file: at a file-size
// limit the rewrite fails whole, and the board's file keeps every byte.
TEST(EndToEndTest, AFailedRewriteOfTheBoardFileLeavesItAsItWas) {
  ScopedTempDir dir;
  const std::string board =
      "0\r\n0\r\n38400\r\nBOARD\r\n1\r\nANN LEE\r\nANN\r\n10\r\n60\r\n"
      "1\r\n3\r\n";
  dir.WriteFile("DOOR32.SYS", board);
  const ProcessResult result = RunKorvanexProcess(
      {"--from", "DOOR32.SYS", "--out", "DOOR32.SYS", "DOOR32"},
      {.working_directory = dir.path(), .file_size_limit = 5});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "korvanex: DOOR32.SYS: Disk full (61)\n");
  EXPECT_EQ(dir.Snapshot(),
            (std::map<std::string, std::string>{{"DOOR32.SYS", board}}));
}

// Where the error number alone would mislead, the line says what is wrong
// in words: which item of KORVANEX.CFG, a directory that is not there, a
// lock another run holds, no free descriptor.
TEST(EndToEndTest, TheLineSaysWhatIsWrong) {
  const struct {
    const char* name;
    const char* config;  // KORVANEX.CFG, when not null
    std::vector<std::string> arguments;
    bool locked;  // DOOR.SYS held by another program
    std::optional<unsigned> descriptors;
    const char* line;
  } cases[] = {
      {"ConfigOfTwoItems",
       "THE CAVE\r\nBOB\r\n",
       {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN"},
       false,
       {},
       "korvanex: KORVANEX.CFG: Input past end of file (62): the sysop's last "
       "name (item 3) is missing\n"},
      {"ConfigWithAnEscape",
       "THE CAVE\r\nB\x1b[2JOB\r\nSMITH\r\n",
       {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN"},
       false,
       {},
       "korvanex: KORVANEX.CFG: Input past end of file (62): the sysop's "
       "first name (item 2) holds a control byte\n"},
      {"MissingDirectory",
       nullptr,
       {"--out", "nodir/door.sys", "GAP", "1", "2400", "C", "10", "30", "4",
        "ANN"},
       false,
       {},
       "korvanex: nodir/door.sys: Path not found (76): a directory on its "
       "path does not exist\n"},
      {"LockedByAnotherRun",
       nullptr,
       {"GAP", "1", "2400", "C", "10", "30", "4", "ANN"},
       true,
       {},
       "korvanex: DOOR.SYS: Permission denied (70): another run or program "
       "holds the file\n"},
      {"NoFreeDescriptor",
       "THE CAVE\r\nBOB\r\nSMITH\r\n",
       {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN"},
       false,
       3,
       "korvanex: KORVANEX.CFG: Too many files (67): no file descriptor is "
       "free\n"},
  };
  for (const auto& c : cases) {
    // A dynamically linked korvanex (the sanitizers' build) needs a free
    // descriptor to load its libraries.
    if (c.descriptors && !KORVANEX_EXE_IS_STATIC) continue;
    ScopedTempDir dir;
    if (c.config != nullptr) dir.WriteFile("KORVANEX.CFG", c.config);
    std::optional<LockHolder> holder;
    if (c.locked) {
      dir.WriteFile("DOOR.SYS", "held\r\n");
      holder.emplace(dir.path() / "DOOR.SYS", LockHolder::Kind::kFcntl);
    }
    const ProcessResult result = RunKorvanexProcess(
        c.arguments,
        {.working_directory = dir.path(), .descriptor_limit = c.descriptors});
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_EQ(result.errors, c.line) << c.name;
  }
}

// A shell that asked for the text learns when it could not be written:
// the help, the version and --check's report.
TEST(EndToEndTest, HelpAndVersionThatCannotBeWrittenEndWithStatus1) {
  for (const std::vector<std::string>& option :
       std::vector<std::vector<std::string>>{
           {"--help"}, {"--version"}, {"--check", "door.sys"}}) {
    ScopedTempDir dir;
    dir.WriteFile("door.sys", kJohnSmithDoorSys);
    const ProcessResult full = RunKorvanexProcess(
        option, {.working_directory = dir.path(), .output_file = "/dev/full"});
    EXPECT_EQ(full.exit_status, 1) << option[0];
    EXPECT_EQ(full.errors,
              "korvanex: standard output did not take the whole text\n");
    const ProcessResult closed = RunKorvanexProcess(
        option, {.working_directory = dir.path(), .output_closed = true});
    EXPECT_EQ(closed.exit_status, 1) << option[0];
    EXPECT_EQ(dir.ReadFile("door.sys"), kJohnSmithDoorSys) << option[0];
  }
}
#endif

TEST(EndToEndTest, WildcatWritesCallInfoStampedWithTheRunsClock) {
  ScopedTempDir dir;
  const std::time_t before = std::time(nullptr);
  const ProcessResult result = RunKorvanexProcess(
      {"WILDCAT", "1", "2400", "C", "50", "45", "1", "ANN", "LEE"},
      {.working_directory = dir.path()});
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("CALLINFO.BBS"));

  const std::vector<std::string> accepted =
      AnnLeeCallInfosBetween(before, after);
  const std::string written = dir.ReadFile("CALLINFO.BBS").value_or("");
  EXPECT_NE(std::find(accepted.begin(), accepted.end(), written),
            accepted.end())
      << written;
}

}  // namespace
}  // namespace korvanex::testing
