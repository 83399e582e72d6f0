#include "run/door_run.h"

#include <gtest/gtest.h>

#include "expected_screens.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

using testing::FakeRun;
using testing::kUsage;
using testing::ParameterError;
using testing::UsageWithEcho;

// Runs that end before a door file is written, each with status 1: a bare
// line (usage screen), a refused request (usage screen with the echo of the
// normalised tail) and a tail that cannot be cut (parameter-error screen).
TEST(DoorRunTest, EndsWithoutADoorFile) {
  const struct {
    const char* raw;
    ExitStatus status;
    std::string output;
  } cases[] = {
      {"", ExitStatus::kFailed, kUsage},
      {"   ", ExitStatus::kFailed, kUsage},
      {"FOO 1 2400 C 1 1 1 A B", ExitStatus::kFailed,
       UsageWithEcho("FOO 1 2400 C 1 1 1 A B")},
      {"  gap 5 2400 c 1 1 1 a b ", ExitStatus::kFailed,
       UsageWithEcho("GAP 5 2400 C 1 1 1 A B ")},
      {"GAP 1 2400 C 10 45 1", ExitStatus::kFailed,
       UsageWithEcho("GAP 1 2400 C 10 45 1")},
      {"GAP 1 2400 C 10 45 1 ", ExitStatus::kFailed,
       UsageWithEcho("GAP 1 2400 C 10 45 1 ")},
      // Control bytes are refused before cutting and echoed in caret form.
      {"GAP 1 2400 C 10 45 1 ANN\nLEE", ExitStatus::kFailed,
       UsageWithEcho("GAP 1 2400 C 10 45 1 ANN^JLEE")},
      {"\tGAP\x1b[2J\x7f", ExitStatus::kFailed, UsageWithEcho("^IGAP^[[2J^?")},
      {"GAP\x01", ExitStatus::kFailed, UsageWithEcho("GAP^A")},
      {"GAP 1 2400", ExitStatus::kFailed, ParameterError("GAP 1 2400")},
      {"GAP", ExitStatus::kFailed, ParameterError("GAP")},
      {"RBBS 1 2400 C 10 45", ExitStatus::kFailed,
       ParameterError("RBBS 1 2400 C 10 45")},
      // The standard types take whole numbers only; the classic ones any
      // text.
      {"DOORSYS 1 2400 C 000001 45 1 A B", ExitStatus::kFailed,
       UsageWithEcho("DOORSYS 1 2400 C 000001 45 1 A B")},
      {"tribbs 1 2400 c 10 4x 1 a b", ExitStatus::kFailed,
       UsageWithEcho("TRIBBS 1 2400 C 10 4X 1 A B")},
      {"SFDOORS 1 2400 C  45 1 A B", ExitStatus::kFailed,
       UsageWithEcho("SFDOORS 1 2400 C  45 1 A B")},
      // Anything after the word makes --help an ordinary door line, too
      // short to cut.
      {"--help ", ExitStatus::kFailed, ParameterError("--HELP ")},
      {"--version 1", ExitStatus::kFailed, ParameterError("--VERSION 1")},
      {"-help", ExitStatus::kFailed, ParameterError("-HELP")},
  };
  for (const auto& c : cases) {
    FakeRun run;
    EXPECT_EQ(run.Run(c.raw), c.status) << c.raw;
    EXPECT_EQ(run.console.output, c.output) << c.raw;
    EXPECT_TRUE(run.files.files.empty()) << c.raw;
  }
}

// Every byte value in a name: a control byte refuses the line, CR and NUL
// end it, a to z are upper-cased, every other byte is written as given.
TEST(DoorRunTest, EveryByteOfANameIsRefusedEndsTheLineOrIsWritten) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const std::string raw = std::string("GAP 1 2400 C 1 1 1 A") + byte + "B";
    FakeRun run;
    const ExitStatus status = run.Run(raw);
    if (value == 0 || value == 13) {
      EXPECT_EQ(status, ExitStatus::kDoorFileWritten) << value;
      EXPECT_NE(run.files.Contents("DOOR.SYS")->find("\r\nY\r\nA  \r\n"),
                std::string::npos)
          << value;
    } else if (value < 32 || value == 127) {
      EXPECT_EQ(status, ExitStatus::kFailed) << value;
      EXPECT_TRUE(run.files.files.empty()) << value;
    } else {
      std::string name = std::string("A") + byte + "B  ";
      if (value == ' ') name = "A B";
      if (value >= 'a' && value <= 'z') name[1] = static_cast<char>(value - 32);
      EXPECT_EQ(status, ExitStatus::kDoorFileWritten) << value;
      EXPECT_NE(run.files.Contents("DOOR.SYS")
                    ->find("\r\nY\r\n" + name + "\r\n \r\n"),
                std::string::npos)
          << value;
    }
  }
}

TEST(DoorRunTest, HelpAndVersionPrintTheirTextAndWriteNoFile) {
  for (const char* raw : {"--help", "  --HeLp", "--help\rGAP 1"}) {
    FakeRun run;
    EXPECT_EQ(run.Run(raw), ExitStatus::kInformationShown) << raw;
    EXPECT_EQ(run.console.output.rfind("korvanex 1.1.0: ", 0), 0u) << raw;
    EXPECT_NE(run.console.output.find(
                  "\r\n  SFDOORS   SFDOORS.DAT   standard, 32 lines\r\n"),
              std::string::npos)
        << run.console.output;
    EXPECT_TRUE(run.files.files.empty()) << raw;
  }
  FakeRun run;
  EXPECT_EQ(run.Run("--version"), ExitStatus::kInformationShown);
  EXPECT_EQ(run.console.output, "korvanex 1.1.0\r\n");
  EXPECT_TRUE(run.files.files.empty());
}

// A line of each door type, the file it writes and whether it reads
// KORVANEX.CFG.
constexpr struct {
  const char* tail;
  const char* file;
  bool reads_config;
} kEachDoorType[] = {
    {"GAP 1 2400 C 100 60 1 JOHN SMITH", "DOOR.SYS", false},
    {"WILDCAT 1 2400 C 50 45 1 ANN LEE", "CALLINFO.BBS", false},
    {"RBBS 1 2400 C 10 30 4 ANN LEE", "DORINFO4.DEF", true},
    {"DOORSYS 1 2400 C 10 30 4 ANN LEE", "DOOR.SYS", true},
    {"DORINFO 1 2400 C 10 30 5 ANN LEE", "DORINFO5.DEF", true},
    {"CHAIN 1 2400 C 10 30 4 ANN LEE", "CHAIN.TXT", true},
    {"SFDOORS 1 2400 C 10 30 4 ANN LEE", "SFDOORS.DAT", false},
    {"TRIBBS 1 2400 C 10 30 4 ANN LEE", "TRIBBS.SYS", true},
};

TEST(DoorRunTest, EachDoorTypeWritesItsFileAndNamesIt) {
  for (const auto& c : kEachDoorType) {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "THE CAVE\r\nBOB\r\nSMITH\r\n";
    EXPECT_EQ(run.Run(c.tail), ExitStatus::kDoorFileWritten);
    EXPECT_EQ(run.console.output, "KORVANEX Successfully Generated " +
                                      std::string(c.file) + " File\r\n\r\n");
    EXPECT_TRUE(run.files.Contents(c.file).has_value()) << c.file;
    EXPECT_EQ(run.files.files.size(), 2u) << c.tail;
  }
}

// Without KORVANEX.CFG the types that name the board take the built-in
// names and say so; the others never look for the file.
TEST(DoorRunTest, MissingConfigurationFallsBackToTheDefaults) {
  for (const auto& c : kEachDoorType) {
    FakeRun run;
    EXPECT_EQ(run.Run(c.tail), ExitStatus::kDoorFileWritten);
    EXPECT_EQ(run.console.output,
              std::string(c.reads_config ? testing::kDefaultsNotice : "") +
                  testing::Success(c.file))
        << c.tail;
    const std::string bytes = *run.files.Contents(c.file);
    EXPECT_EQ(bytes.find("Brindlemoor") != std::string::npos ||
                  bytes.find("System Administrator") != std::string::npos,
              c.reads_config)
        << c.tail;
  }
  FakeRun run;
  run.Run("RBBS 1 2400 C 10 30 4 ANN LEE");
  EXPECT_EQ(*run.files.Contents("DORINFO4.DEF"),
            "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
            "2400 BAUD,N,8,1\r\n0\r\nANN\r\nLEE\r\nN/A\r\n3\r\n10\r\n30\r\n");
}

// Only a missing KORVANEX.CFG leads to the built-in names: a door file that
// cannot be created is a file error, whatever its number.
TEST(DoorRunTest, DoorFileNotFoundIsAParameterError) {
  FakeRun run;
  run.files.FailCreate("DOOR.SYS", ErrorNumber::kFileNotFound);
  EXPECT_EQ(run.Run("GAP 1 2400 C 10 30 1 ANN LEE"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, ParameterError("GAP 1 2400 C 10 30 1 ANN LEE"));
  EXPECT_TRUE(run.files.files.empty());
}

TEST(DoorRunTest, ConfigurationErrorsOtherThanMissingShowParameterError) {
  const char* tail = "RBBS 1 2400 C 10 30 4 ANN LEE";
  {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "THE CAVE\r\nBOB\r\n";
    EXPECT_EQ(run.Run(tail), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output, ParameterError(tail));
    EXPECT_FALSE(run.files.Contents("DORINFO4.DEF"));
  }
  for (const ErrorNumber refusal :
       {ErrorNumber::kPathFileAccessError, ErrorNumber::kPermissionDenied,
        ErrorNumber::kPathNotFound}) {
    FakeRun run;
    run.files.FailOpen("KORVANEX.CFG", refusal);
    EXPECT_EQ(run.Run(tail), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output, ParameterError(tail));
    EXPECT_FALSE(run.files.Contents("DORINFO4.DEF"));
  }
}

TEST(DoorRunTest, DoorFileErrorShowsParameterErrorAndKeepsWhatWasWritten) {
  for (const auto& c : kEachDoorType) {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "THE CAVE\r\nBOB\r\nSMITH\r\n";
    run.files.FailWriteAfter(c.file, 7, ErrorNumber::kDiskFull);
    EXPECT_EQ(run.Run(c.tail), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output, ParameterError(c.tail));
    EXPECT_EQ(run.files.Contents(c.file)->size(), 7u);
  }
}

TEST(DoorRunTest, ErrorOnTheDefaultsRoadEndsInTheFatalReport) {
  for (const auto& c : kEachDoorType) {
    if (!c.reads_config) continue;
    FakeRun run;
    run.files.FailCreate(c.file, ErrorNumber::kPathFileAccessError);
    EXPECT_EQ(run.Run(c.tail), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output,
              "\r\nPath/File access error in module KORVANEX\r\n")
        << c.tail;
    EXPECT_EQ(run.console.keystrokes_awaited, 0);
  }
}

TEST(DoorRunTest, FatalReportAtTheConsoleWaitsForAKey) {
  FakeRun run;
  run.console.output_is_display = true;
  run.console.input_is_keyboard = true;
  run.files.FailCreate("DORINFO0.DEF", ErrorNumber::kDiskFull);
  EXPECT_EQ(run.Run("RBBS 0 300 N 1 1 0 A"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output,
            "\r\nDisk full in module KORVANEX\r\n"
            "\r\nHit any key to return to system<key>\r\n");
  EXPECT_EQ(run.console.keystrokes_awaited, 1);
}

TEST(DoorRunTest, FatalReportWithRedirectedInputDoesNotWait) {
  FakeRun run;
  run.console.output_is_display = true;
  run.files.FailCreate("DORINFO0.DEF", ErrorNumber::kPermissionDenied);
  EXPECT_EQ(run.Run("RBBS 0 300 N 1 1 0 A"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, "\r\nPermission denied in module KORVANEX\r\n");
  EXPECT_EQ(run.console.keystrokes_awaited, 0);
}

// On the display every screen starts cleared with the cursor at the top
// left; usage and success screens leave the cursor on rows 19 and 21.
TEST(DoorRunTest, DisplayIsClearedAndTheCursorPlaced) {
  const struct {
    const char* raw;
    std::string output;
  } cases[] = {
      {"", "\x1b[2J\x1b[1;1H" + std::string(kUsage) + "\x1b[19;1H"},
      {"GAP 1 2400 C 100 60 1 JOHN SMITH",
       "\x1b[2J\x1b[1;1HKORVANEX Successfully Generated DOOR.SYS File\r\n"
       "\r\n\x1b[21;1H"},
      {"GAP 1 2400", "\x1b[2J\x1b[1;1H" + ParameterError("GAP 1 2400")},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.console.output_is_display = true;
    run.Run(c.raw);
    EXPECT_EQ(run.console.output, c.output) << c.raw;
  }
}

}  // namespace
}  // namespace korvanex
