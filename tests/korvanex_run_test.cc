#include "run/korvanex_run.h"

#include <gtest/gtest.h>

#include "expected_screens.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

using testing::FakeRun;
using testing::kUsage;
using testing::ParameterError;
using testing::UsageWithEcho;

// Runs that end before a door file is written, each with status 1 and one
// line on standard error: a bare line (usage screen), a refused request
// (usage screen with the echo of the normalised tail) and a tail that
// cannot be cut (parameter-error screen).
TEST(KorvanexRunTest, EndsWithoutADoorFile) {
  constexpr char kNoLine[] =
      "korvanex: no door line (korvanex --help lists the door types)\n";
  constexpr char kControl[] = "korvanex: the door line holds a control byte\n";
  const auto Repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  // 72 bytes: "GAP 1 2400 ", 30 e acute, "Y".
  const std::string kLongShort = "GAP 1 2400 " + Repeated("\xc3\xa9", 30) + "Y";
  // The line too short to cut is named with what arrived.
  const auto too_few = [](const std::string& words) {
    return "korvanex: the door line \"" + words +
           "\" has too few fields: Illegal function call (5)\n";
  };
  const struct {
    const char* raw;
    std::string output;
    std::string errors;
  } cases[] = {
      {"", kUsage, kNoLine},
      {"   ", kUsage, kNoLine},
      {"FOO 1 2400 C 1 1 1 A B", UsageWithEcho("FOO 1 2400 C 1 1 1 A B"),
       "korvanex: door type FOO is not one korvanex knows (korvanex --help "
       "lists them)\n"},
      {"  gap 5 2400 c 1 1 1 a b ", UsageWithEcho("GAP 5 2400 C 1 1 1 A B "),
       "korvanex: port 5 is not one GAP takes (0 to 4)\n"},
      {"GAP 1 9600 C 10 45 1 A", UsageWithEcho("GAP 1 9600 C 10 45 1 A"),
       "korvanex: baud 9600 is not one GAP takes (300, 1200, 2400)\n"},
      {"GAP 1 2400 C 10 45 1", UsageWithEcho("GAP 1 2400 C 10 45 1"),
       "korvanex: the door line has no caller's name after the node\n"},
      {"GAP 1 2400 C 10 45 1 ", UsageWithEcho("GAP 1 2400 C 10 45 1 "),
       "korvanex: the door line has no caller's name after the node\n"},
      {"DOORSYS 1 2400 C 10 45 12", UsageWithEcho("DOORSYS 1 2400 C 10 45 12"),
       "korvanex: the door line has no caller's name after the node\n"},
      // Control bytes are refused before cutting and echoed in caret form.
      {"GAP 1 2400 C 10 45 1 ANN\nLEE",
       UsageWithEcho("GAP 1 2400 C 10 45 1 ANN^JLEE"), kControl},
      {"\tGAP\x1b[2J\x7f", UsageWithEcho("^IGAP^[[2J^?"), kControl},
      {"GAP\x01", UsageWithEcho("GAP^A"), kControl},
      {"GAP 1 2400", ParameterError("GAP 1 2400"), too_few("GAP 1 2400")},
      {"GAP", ParameterError("GAP"), too_few("GAP")},
      {"RBBS 1 2400 C 10 45", ParameterError("RBBS 1 2400 C 10 45"),
       too_few("RBBS 1 2400 C 10 45")},
      {"DOORSYS 1", ParameterError("DOORSYS 1"), too_few("DOORSYS 1")},
      // A long line cut short: its start and end, whole characters.
      {kLongShort.c_str(), ParameterError(kLongShort),
       too_few("GAP 1 2400 " + Repeated("\xc3\xa9", 8) + "..." +
               Repeated("\xc3\xa9", 13) + "Y")},
      // The standard types take whole numbers only; the classic ones any
      // text.
      {"DOORSYS 1 2400 C 000001 45 1 A B",
       UsageWithEcho("DOORSYS 1 2400 C 000001 45 1 A B"),
       "korvanex: security 000001 is not one DOORSYS takes (1 to 5 "
       "digits)\n"},
      {"tribbs 1 2400 c 10 4x 1 a b",
       UsageWithEcho("TRIBBS 1 2400 C 10 4X 1 A B"),
       "korvanex: time left 4X is not one TRIBBS takes (1 to 5 digits)\n"},
      {"SFDOORS 1 2400 C  45 1 A B",
       UsageWithEcho("SFDOORS 1 2400 C  45 1 A B"),
       "korvanex: an empty security is not one SFDOORS takes (1 to 5 "
       "digits)\n"},
      {"DOORSYS 12 2400 C 1 1 1 A", UsageWithEcho("DOORSYS 12 2400 C 1 1 1 A"),
       "korvanex: port 12 is not one DOORSYS takes (0 to 4)\n"},
      {"DOORSYS 1 0 C 100 60 1 JOHN",
       UsageWithEcho("DOORSYS 1 0 C 100 60 1 JOHN"),
       "korvanex: baud 0 is not one DOORSYS takes (300 to 999999, or 0 with "
       "port 0)\n"},
      // A door line that looks like --help is an ordinary door line, too
      // short to cut; one dash is an option mistyped.
      {" --help", ParameterError("--HELP"), too_few("--HELP")},
      {"-help", "",
       "korvanex: -help is not an option: options start with -- (korvanex "
       "--help lists them)\n"},
  };
  for (const auto& c : cases) {
    FakeRun run;
    EXPECT_EQ(run.Run(c.raw), ExitStatus::kFailed) << c.raw;
    EXPECT_EQ(run.console.output, c.output) << c.raw;
    EXPECT_EQ(run.console.errors, c.errors) << c.raw;
    EXPECT_TRUE(run.files.files.empty()) << c.raw;
  }
}

// The usage screen is the same whole screen for a refused line of every
// type.
TEST(KorvanexRunTest, EveryTypeRefusesWithTheWholeUsageScreen) {
  for (const char* type :
       {"GAP", "WILDCAT", "RBBS", "DOORSYS", "DORINFO", "CHAIN", "SFDOORS",
        "TRIBBS", "CALLINFO", "DOOR32"}) {
    const std::string tail = std::string(type) + " 5 2400 C 1 1 1 A";
    FakeRun run;
    EXPECT_EQ(run.Run(tail), ExitStatus::kFailed) << type;
    EXPECT_EQ(run.console.output, UsageWithEcho(tail)) << type;
  }
}

// Whole security and time-left numbers for every standard type; any text
// for the classic ones.
TEST(KorvanexRunTest, StandardTypesTakeWholeNumbersOnly) {
  for (const char* type : {"DOORSYS", "DORINFO", "CHAIN", "SFDOORS", "TRIBBS",
                           "CALLINFO", "DOOR32"}) {
    for (const char* numbers : {"1X 5", "5 1X", "123456 5", "5 -1"}) {
      FakeRun run;
      EXPECT_EQ(run.Run(std::string(type) + " 1 2400 C " + numbers + " 1 A"),
                ExitStatus::kFailed)
          << type << " " << numbers;
      EXPECT_TRUE(run.files.files.empty()) << type << " " << numbers;
    }
  }
  for (const char* type : {"GAP", "WILDCAT", "RBBS"}) {
    FakeRun run;
    EXPECT_EQ(run.Run(std::string(type) + " 1 2400 C 1X -1 1 A"),
              ExitStatus::kDoorFileWritten)
        << type;
  }
}

// Every byte value in a name: a control byte refuses the line, CR and NUL
// end it, a to z are upper-cased, every other byte is written as given.
TEST(KorvanexRunTest, EveryByteOfANameIsRefusedEndsTheLineOrIsWritten) {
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

TEST(KorvanexRunTest, HelpAndVersionPrintTheirTextAndWriteNoFile) {
  for (const char* option : {"--help", "--HeLp"}) {
    FakeRun run;
    EXPECT_EQ(run.Run({option}, ""), ExitStatus::kInformationShown) << option;
    EXPECT_EQ(run.console.output, testing::kHelp) << option;
    EXPECT_TRUE(run.files.files.empty()) << option;
    EXPECT_EQ(run.console.errors, "");
  }
  FakeRun run;
  EXPECT_EQ(run.Run({"--version"}, ""), ExitStatus::kInformationShown);
  EXPECT_EQ(run.console.output, "korvanex 1.3.0\n");
  EXPECT_TRUE(run.files.files.empty());
}

// A shell that asked for the text learns when it did not get it whole.
TEST(KorvanexRunTest, HelpThatCannotBeWrittenEndsWithStatus1) {
  for (const char* option : {"--help", "--version"}) {
    FakeRun run;
    run.console.text_is_taken = false;
    EXPECT_EQ(run.Run({option}, ""), ExitStatus::kFailed) << option;
    EXPECT_EQ(run.console.errors,
              "korvanex: standard output did not take the whole text\n");
  }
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
    {"CALLINFO 1 2400 C 10 30 4 ANN LEE", "CALLINFO.BBS", false},
    {"DOOR32 1 2400 C 10 30 4 ANN LEE", "DOOR32.SYS", false},
};

TEST(KorvanexRunTest, EachDoorTypeWritesItsFileAndNamesIt) {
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
TEST(KorvanexRunTest, MissingConfigurationFallsBackToTheDefaults) {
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
TEST(KorvanexRunTest, DoorFileNotFoundIsAParameterError) {
  FakeRun run;
  run.files.FailCreate("DOOR.SYS", ErrorNumber::kFileNotFound);
  EXPECT_EQ(run.Run("GAP 1 2400 C 10 30 1 ANN LEE"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, ParameterError("GAP 1 2400 C 10 30 1 ANN LEE"));
  EXPECT_TRUE(run.files.files.empty());
}

TEST(KorvanexRunTest, ConfigurationErrorsOtherThanMissingShowParameterError) {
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

TEST(KorvanexRunTest, DoorFileErrorShowsParameterErrorAndKeepsWhatWasWritten) {
  for (const auto& c : kEachDoorType) {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "THE CAVE\r\nBOB\r\nSMITH\r\n";
    run.files.FailWriteAfter(c.file, 7, ErrorNumber::kDiskFull);
    EXPECT_EQ(run.Run(c.tail), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output, ParameterError(c.tail));
    EXPECT_EQ(run.files.Contents(c.file)->size(), 7u);
  }
}

TEST(KorvanexRunTest, ErrorOnTheDefaultsRoadEndsInTheFatalReport) {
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

// Memory that runs out is error 7 on both roads.
TEST(KorvanexRunTest, MemoryThatRunsOutIsOutOfMemory) {
  {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "B\r\nS\r\nO\r\n";
    run.files.RunOutOfMemoryWriting("DORINFO4.DEF");
    EXPECT_EQ(run.Run("RBBS 1 2400 C 10 30 4 ANN LEE"), ExitStatus::kFailed);
    EXPECT_EQ(run.console.output,
              ParameterError("RBBS 1 2400 C 10 30 4 ANN LEE"));
    EXPECT_EQ(run.console.errors,
              "korvanex: DORINFO4.DEF: Out of memory (7)\n");
  }
  FakeRun run;
  run.files.RunOutOfMemoryWriting("DORINFO4.DEF");
  EXPECT_EQ(run.Run("RBBS 1 2400 C 10 30 4 ANN LEE"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, testing::FatalReport("Out of memory"));
  EXPECT_EQ(run.console.errors, "korvanex: DORINFO4.DEF: Out of memory (7)\n");
}

TEST(KorvanexRunTest, FatalReportAtTheConsoleWaitsForAKey) {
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

TEST(KorvanexRunTest, FatalReportWithRedirectedInputDoesNotWait) {
  FakeRun run;
  run.console.output_is_display = true;
  run.files.FailCreate("DORINFO0.DEF", ErrorNumber::kPermissionDenied);
  EXPECT_EQ(run.Run("RBBS 0 300 N 1 1 0 A"), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, "\r\nPermission denied in module KORVANEX\r\n");
  EXPECT_EQ(run.console.keystrokes_awaited, 0);
}

// On the display every screen starts cleared with the cursor at the top
// left; usage and success screens leave the cursor on rows 19 and 21.
TEST(KorvanexRunTest, DisplayIsClearedAndTheCursorPlaced) {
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

namespace korvanex {
namespace {

using testing::FakeRun;
using testing::ParameterError;
using testing::Success;
using testing::UsageWithEcho;

// The field rules, one (line, file line, text) row each: the standard types
// take today's speeds and nodes as whole words, the classic ones keep one
// character, three speeds and nodes 0 to 9. A text of nullptr is a refused
// line: the usage screen, status 1, no file.
TEST(KorvanexRunTest, FieldRulesOnTheirFileLines) {
  const struct {
    const char* tail;
    const char* file;
    std::size_t line;
    const char* text;
  } cases[] = {
      {"DOORSYS 1 299 C 1 2 3 A", "DOOR.SYS", 2, nullptr},
      {"DOORSYS 1 300 C 1 2 3 A", "DOOR.SYS", 2, "300"},
      {"DOORSYS 2 999999 C 1 2 3 A", "DOOR.SYS", 5, "999999"},
      {"DOORSYS 1 1000000 C 1 2 3 A", "DOOR.SYS", 2, nullptr},
      {"DOORSYS 1 115200 C 100 60 12 JOHN SMITH", "DOOR.SYS", 1, "COM1:"},
      {"DOORSYS 1 115200 C 100 60 12 JOHN SMITH", "DOOR.SYS", 2, "115200"},
      {"DOORSYS 1 115200 C 100 60 12 JOHN SMITH", "DOOR.SYS", 4, "12"},
      {"DOORSYS 0 0 C 1 2 3 A", "DOOR.SYS", 2, "0"},
      {"DOORSYS 0 0 C 1 2 3 A", "DOOR.SYS", 1, "COM0:"},
      {"DOORSYS 1 0 C 1 2 3 A", "DOOR.SYS", 2, nullptr},
      {"DOORSYS 2 2400 C 1 3 9 A", "DOOR.SYS", 4, "9"},
      {"DOORSYS 2 2400 C 1 3 10 A", "DOOR.SYS", 4, "10"},
      {"DOORSYS 2 2400 C 1 3 35 A", "DOOR.SYS", 4, "35"},
      {"DOORSYS 2 2400 C 1 3 36 A", "DOOR.SYS", 4, "36"},
      {"DOORSYS 2 2400 C 1 3 255 A", "DOOR.SYS", 4, "255"},
      {"DOORSYS 2 2400 C 1 3 256 A", "DOOR.SYS", 4, nullptr},
      {"DOORSYS 2 2400 C 1 3 07 A", "DOOR.SYS", 4, nullptr},
      {"DOORSYS 12 2400 C 1 1 1 A", "DOOR.SYS", 1, nullptr},
      {"DOORSYS 3 2400 C 1 1 1 A", "DOOR.SYS", 1, "COM3:"},
      {"DOORSYS 3 2400 CX 1 1 1 A", "DOOR.SYS", 20, nullptr},
      {"DOORSYS 3 2400 N 1 1 1 A", "DOOR.SYS", 20, "NG"},
      {"DORINFO 4 57600 C 1 2 3 A", "DORINFO3.DEF", 5, "57600 BAUD,N,8,1"},
      {"DORINFO 1 2400 C 10 30 12 ANN", "DORINFOC.DEF", 7, "ANN"},
      {"DORINFO 0 0 N 5 10 27 AL", "DORINFOR.DEF", 4, "COM0"},
      {"DORINFO 2 38400 C 5 10 200 AL", "DORINFO1.DEF", 5, "38400 BAUD,N,8,1"},
      {"CHAIN 2 115200 C 1 2 3 A", "CHAIN.TXT", 31, "115200"},
      {"CHAIN 0 0 C 1 2 3 A", "CHAIN.TXT", 20, "KB"},
      {"SFDOORS 2 9600 C 1 2 200 A", "SFDOORS.DAT", 24, "200"},
      {"SFDOORS 0 0 C 1 2 200 A", "SFDOORS.DAT", 20, "0"},
      {"TRIBBS 3 38400 C 1 2 36 A", "TRIBBS.SYS", 11, "36"},
      {"TRIBBS 3 38400 C 1 2 36 A", "TRIBBS.SYS", 12, "3"},
      // The classic types keep their rules.
      {"GAP 12 2400 CX 1 1 19 A", "DOOR.SYS", 1, "COM1:"},
      {"GAP 12 2400 CX 1 1 19 A", "DOOR.SYS", 20, "GR"},
      {"GAP 1 9600 C 1 1 1 A", "DOOR.SYS", 2, nullptr},
      {"GAP 0 0 C 1 1 1 A", "DOOR.SYS", 2, nullptr},
      {"WILDCAT 1 38400 C 1 1 1 A", "CALLINFO.BBS", 2, nullptr},
      {"RBBS 1 2400 C 1 1 19 A", "DORINFO1.DEF", 4, "COM1"},
      {"RBBS 1 2400 C 1 1 X A", "DORINFOX.DEF", 4, nullptr},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.files.files["KORVANEX.CFG"] = "B\r\nS\r\nO\r\n";
    const ExitStatus status = run.Run(c.tail);
    if (c.text == nullptr) {
      EXPECT_EQ(status, ExitStatus::kFailed) << c.tail;
      EXPECT_EQ(run.console.output, UsageWithEcho(c.tail)) << c.tail;
      EXPECT_EQ(run.files.files.size(), 1u) << c.tail;
      continue;
    }
    ASSERT_EQ(status, ExitStatus::kDoorFileWritten) << c.tail;
    const auto bytes = run.files.Contents(c.file);
    ASSERT_TRUE(bytes.has_value()) << c.tail << " " << c.file;
    std::size_t start = 0;
    for (std::size_t line = 1; line < c.line; ++line) {
      start = bytes->find("\r\n", start) + 2;
    }
    EXPECT_EQ(bytes->substr(start, bytes->find("\r\n", start) - start), c.text)
        << c.tail << " line " << c.line;
  }
}

constexpr char kMaryJonesDoor32[] =
    "2\r\n7\r\n38400\r\nKORVANEX\r\n1\r\nMARY ANN JONES\r\nMARY ANN JONES\r\n"
    "50\r\n30\r\n1\r\n2\r\n";

// The options before the door line: where the file goes, where the names
// come from and the caller's socket. Values are taken as given, and the
// echo shows the door line only.
TEST(KorvanexRunTest, OptionsPlaceTheFileNameTheBoardAndPassTheSocket) {
  using Files = std::map<std::string, std::string>;
  const Files kConfigs = {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\nSMITH\r\n"},
                          {"node 3/my.cfg", "My Board\r\nJane\r\nDoe\r\n"}};
  const struct {
    std::vector<std::string> options;
    const char* tail;
    std::string output;
    std::string errors;
    Files written;  // besides the configuration files
  } cases[] = {
      {{"--out", "door32.sys", "--socket", "7"},
       "DOOR32 1 38400 C 50 30 2 MARY ANN JONES",
       Success("door32.sys"),
       "",
       {{"door32.sys", kMaryJonesDoor32}}},
      {{"--SOCKET=7"},
       "door32 1 38400 c 50 30 2 mary ann jones",
       Success("DOOR32.SYS"),
       "",
       {{"DOOR32.SYS", kMaryJonesDoor32}}},
      // A telnet caller on port 0 keeps the socket and the speed.
      {{"--socket", "12"},
       "DOOR32 0 300 N 1 2 3 A",
       Success("DOOR32.SYS"),
       "",
       {{"DOOR32.SYS",
         "2\r\n12\r\n300\r\nKORVANEX\r\n1\r\nA\r\nA\r\n1\r\n2\r\n0\r\n3\r\n"}}},
      // A socket at speed 0 is a local caller to a door kit, and a number
      // that is no open socket reaches no caller.
      {{"--socket", "12"},
       "DOOR32 0 0 N 1 2 3 A",
       "",
       "korvanex: --socket needs a speed other than 0\n",
       {}},
      {{"--socket", "77"},
       "DOOR32 1 38400 C 50 30 2 MARY ANN JONES",
       "",
       "korvanex: --socket 77 is no open socket\n",
       {}},
      {{"--socket", "77"},
       "DOOR32 9 38400 C 50 30 2 ANN",
       UsageWithEcho("DOOR32 9 38400 C 50 30 2 ANN"),
       "korvanex: port 9 is not one DOOR32 takes (0 to 4)\n",
       {}},
      {{"--config", "node 3/my.cfg", "--out=node 3/Dorinfo1.def"},
       "DORINFO 1 2400 C 10 30 3 ANN",
       Success("node 3/Dorinfo1.def"),
       "",
       {{"node 3/Dorinfo1.def",
         "My Board\r\nJane\r\nDoe\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nANN\r\n"
         "\r\n\r\n1\r\n10\r\n30\r\n"}}},
      {{"--config=node 3/my.cfg"},
       "RBBS 1 2400 C 10 30 3 ANN",
       Success("DORINFO3.DEF"),
       "",
       {{"DORINFO3.DEF",
         "My Board\r\nJane\r\nDoe\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\nANN\r\n"
         " \r\nN/A\r\n3\r\n10\r\n30\r\n"}}},
      // A missing --config file is an error, never the built-in names;
      // types that read no names never open it.
      {{"--config", "none.cfg"},
       "TRIBBS 1 2400 C 10 30 3 ANN",
       ParameterError("TRIBBS 1 2400 C 10 30 3 ANN"),
       "korvanex: none.cfg: File not found (53)\n",
       {}},
      {{"--config", "none.cfg"},
       "RBBS 1 2400 C 10 30 3 ANN",
       ParameterError("RBBS 1 2400 C 10 30 3 ANN"),
       "korvanex: none.cfg: File not found (53)\n",
       {}},
      {{"--config", "none.cfg", "--out", "x"},
       "SFDOORS 1 2400 C 10 30 3 ANN",
       Success("x"),
       "",
       {{"x",
         "1\r\nANN\r\n\r\nANN\r\n2400\r\n1\r\n30\r\n0\r\nC:\\\r\nTRUE\r\n10\r\n"
         "0\r\n0\r\n30\r\n0\r\n0\r\nFALSE\r\nFALSE\r\nFALSE\r\n2400\r\n"
         "FALSE\r\n0\r\n0\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r"
         "\n" KORVANEX_PLACEHOLDER_PHONE "\r\n\r\n"}}},
      // The door file is never the configuration it was read with.
      {{"--config", "node 3/my.cfg", "--out", "node 3/my.cfg"},
       "TRIBBS 1 2400 C 10 30 3 ANN",
       ParameterError("TRIBBS 1 2400 C 10 30 3 ANN"),
       "korvanex: node 3/my.cfg: Path/File access error (75)\n",
       {}},
      // --socket is for DOOR32 only, checked once the line is accepted.
      {{"--socket", "7"},
       "GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: --socket is for door types DOOR32 and BBSDEV only\n",
       {}},
      {{"--socket", "7"},
       "FOO 1 2400 C 10 30 3 ANN",
       UsageWithEcho("FOO 1 2400 C 10 30 3 ANN"),
       "korvanex: door type FOO is not one korvanex knows (korvanex --help "
       "lists them)\n",
       {}},
      // An option the run cannot take: one line, nothing else.
      {{"--frob"},
       "GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: --frob is not an option (korvanex --help lists them)\n",
       {}},
      {{"--out", "a", "--out=b"},
       "GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: --out is given twice\n",
       {}},
      // Past eight arguments an option is always a fault, and the first
      // fault is named however many follow.
      {{"--out", "a", "--config", "b", "--socket", "7", "--from", "c", "--out",
        "d", "--config", "e", "--frob"},
       "GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: --out is given twice\n",
       {}},
      {{"--help"},
       "GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: --help stands alone on the line\n",
       {}},
      // One dash is an option mistyped, with or without options before.
      {{},
       "-h",
       "",
       "korvanex: -h is not an option: options start with -- (korvanex "
       "--help lists them)\n",
       {}},
      {{"--out", "x"},
       " -v GAP 1 2400 C 10 30 3 ANN",
       "",
       "korvanex: -v is not an option: options start with -- (korvanex "
       "--help lists them)\n",
       {}},
      {{},
       "-\x1b[2J",
       "",
       "korvanex: options start with -- (korvanex --help lists them)\n",
       {}},
      // Options and no door line: the usage screen without the echo.
      {{"--out", "x"},
       "",
       testing::kUsage,
       "korvanex: no door line (korvanex --help lists the door types)\n",
       {}},
      {{"--out", "lower.sys"},
       "foo 1 2400 c 1 1 1 ann",
       UsageWithEcho("FOO 1 2400 C 1 1 1 ANN"),
       "korvanex: door type FOO is not one korvanex knows (korvanex --help "
       "lists them)\n",
       {}},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.doors.closed_sockets = {77};
    run.files.files = kConfigs;
    EXPECT_EQ(run.Run(c.options, c.tail), c.written.empty()
                                              ? ExitStatus::kFailed
                                              : ExitStatus::kDoorFileWritten)
        << c.tail;
    EXPECT_EQ(run.console.output, c.output) << c.tail;
    EXPECT_EQ(run.console.errors, c.errors) << c.tail;
    Files expected = kConfigs;
    expected.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(run.files.files, expected) << c.tail;
  }
}

// BBSDEV.DRP takes the telnet socket as DOOR32.SYS does, and is UTF-8: a
// name of other bytes refuses the line as any refused value does, and a
// KORVANEX.CFG item of other bytes as any defect of that file does.
TEST(KorvanexRunTest, BbsDevTakesTheSocketAndOnlyUtf8Names) {
  using Files = std::map<std::string, std::string>;
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\n";
  const struct {
    std::vector<std::string> options;
    const char* tail;
    std::string config;
    std::string output;
    std::string errors;
    Files written;
  } cases[] = {
      // The socket wins over port 0.
      {{"--socket", "12"},
       "BBSDEV 0 300 N 1 2 3 A",
       config,
       Success("BBSDEV.DRP"),
       "",
       {{"BBSDEV.DRP",
         "1.0\r\nsocket\r\n12\r\nA\r\nA\r\n80\r\n25\r\nN\r\nN\r\n\r\n"
         "1989-04-27T13:07:10Z\r\nIBM437\r\nen-US\r\nKORVANEX\r\n"
         "THE CAVE\r\nBOB SMITH\r\n1\r\n3\r\nN\r\n"}}},
      {{"--socket", "12"},
       "BBSDEV 0 0 N 1 2 3 A",
       config,
       "",
       "korvanex: --socket needs a speed other than 0\n",
       {}},
      // Upper-cased a to z as every typed line is; UTF-8 stays.
      {{},
       "bbsdev 1 2400 c 1 0 3 jos\xc3\xa9 l\xc3\xb3pez",
       config,
       Success("BBSDEV.DRP"),
       "",
       {{"BBSDEV.DRP",
         "1.0\r\nstdio\r\n\r\nJOS\xc3\xa9 L\xc3\xb3PEZ\r\n"
         "JOS\xc3\xa9 L\xc3\xb3PEZ\r\n80\r\n25\r\nY\r\nN\r\n\r\n"
         "1989-04-27T13:05:10Z\r\nIBM437\r\nen-US\r\nKORVANEX\r\n"
         "THE CAVE\r\nBOB SMITH\r\n1\r\n3\r\nN\r\n"}}},
#ifndef _WIN32
      {{},
       "BBSDEV 1 2400 C 1 2 3 JOS\xe9",
       config,
       UsageWithEcho("BBSDEV 1 2400 C 1 2 3 JOS\xe9"),
       "korvanex: the caller's name is not valid UTF-8, which BBSDEV.DRP "
       "holds\n",
       {}},
      {{},
       "BBSDEV 1 2400 C 1 2 3 ANN L\xc3",
       config,
       UsageWithEcho("BBSDEV 1 2400 C 1 2 3 ANN L\xc3"),
       "korvanex: the caller's name is not valid UTF-8, which BBSDEV.DRP "
       "holds\n",
       {}},
      {{},
       "BBSDEV 1 2400 C 1 2 3 ANN",
       "Caf\xe9\r\nBOB\r\nSMITH\r\n",
       ParameterError("BBSDEV 1 2400 C 1 2 3 ANN"),
       "korvanex: KORVANEX.CFG: Input past end of file (62): the board's name "
       "(item 1) is not valid UTF-8\n",
       {}},
      {{},
       "BBSDEV 1 2400 C 1 2 3 ANN",
       "Cave\r\nBOB\r\nSM\xffITH\r\n",
       ParameterError("BBSDEV 1 2400 C 1 2 3 ANN"),
       "korvanex: KORVANEX.CFG: Input past end of file (62): the sysop's last "
       "name (item 3) is not valid UTF-8\n",
       {}},
      // Other types write the bytes as they are.
      {{},
       "DORINFO 1 2400 C 1 2 3 JOS\xe9",
       "Caf\xe9\r\nBOB\r\nSMITH\r\n",
       Success("DORINFO3.DEF"),
       "",
       {{"DORINFO3.DEF",
         "Caf\xe9\r\nBOB\r\nSMITH\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\n"
         "JOS\xe9\r\n\r\n\r\n1\r\n1\r\n2\r\n"}}},
#endif
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.files.files = {{"KORVANEX.CFG", c.config}};
    EXPECT_EQ(run.Run(c.options, c.tail), c.written.empty()
                                              ? ExitStatus::kFailed
                                              : ExitStatus::kDoorFileWritten)
        << c.tail;
    EXPECT_EQ(run.console.output, c.output) << c.tail;
    EXPECT_EQ(run.console.errors, c.errors) << c.tail;
    Files expected = {{"KORVANEX.CFG", c.config}};
    expected.insert(c.written.begin(), c.written.end());
    EXPECT_EQ(run.files.files, expected) << c.tail;
  }
}

// --out DIR/ puts the type's file in DIR under the name a door searching
// DIR by itself finds: on Linux the lower-case name, but for DORINFO's
// node letter, which the door kits look for in upper case.
TEST(KorvanexRunTest, OutIntoADirectoryWritesTheNameADoorFindsThere) {
  const struct {
    const char* out;
    const char* tail;
    const char* linux_name;
    const char* windows_name;
  } cases[] = {
      {"n12/", "DORINFO 1 38400 C 1 1 12 A", "n12/dorinfoC.def",
       "n12/DORINFOC.DEF"},
      {"n12/", "DORINFO 1 38400 C 1 1 35 A", "n12/dorinfoZ.def",
       "n12/DORINFOZ.DEF"},
      {"n12/", "DORINFO 1 38400 C 1 1 9 A", "n12/dorinfo9.def",
       "n12/DORINFO9.DEF"},
      {"n12/", "DORINFO 1 38400 C 1 1 200 A", "n12/dorinfo1.def",
       "n12/DORINFO1.DEF"},
      {"n12/", "RBBS 1 2400 C 1 1 3 A", "n12/dorinfo3.def", "n12/DORINFO3.DEF"},
      {"n12/", "DOORSYS 1 38400 C 1 1 12 A", "n12/door.sys", "n12/DOOR.SYS"},
      // Doors find BBSDEV.DRP through BBSDEV_DRP, and its writers use this
      // name.
      {"n12/", "BBSDEV 1 38400 C 1 1 12 A", "n12/BBSDEV.DRP", "n12/BBSDEV.DRP"},
      {"N 12/", "CHAIN 1 38400 C 1 1 12 A", "N 12/chain.txt", "N 12/CHAIN.TXT"},
#ifdef _WIN32
      {"n12\\", "DOORSYS 1 38400 C 1 1 12 A", "", "n12\\DOOR.SYS"},
#endif
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    const std::string name = c.windows_name;
#else
    const std::string name = c.linux_name;
#endif
    FakeRun run;
    run.files.files = {{"KORVANEX.CFG", "B\r\nJane\r\nDoe\r\n"}};
    EXPECT_EQ(run.Run({"--out", c.out}, c.tail), ExitStatus::kDoorFileWritten)
        << c.tail;
    EXPECT_EQ(run.console.output, Success(name)) << c.tail;
    EXPECT_TRUE(run.files.files.contains(name)) << c.tail;
    EXPECT_EQ(run.files.files.size(), 2u) << c.tail;
  }
  // A directory that is not there is the file's error, named with the
  // name the run would have written.
  FakeRun run;
  run.files.FailCreate("nodir/door.sys", ErrorNumber::kPathNotFound);
#ifndef _WIN32
  EXPECT_EQ(run.Run({"--out", "nodir/"}, "DOORSYS 1 2400 C 1 1 1 A"),
            ExitStatus::kFailed);
  EXPECT_EQ(run.console.errors,
            "korvanex: nodir/door.sys: Path not found (76)\n");
#endif
}

// The file the sysop named is the subject of what went wrong, on the
// ordinary road and on the road of the built-in names.
TEST(KorvanexRunTest, AFailedOutFileIsNamedAsGiven) {
  {
    FakeRun run;
    run.files.FailCreate("node3/door.sys", ErrorNumber::kPermissionDenied);
    EXPECT_EQ(run.Run({"--out", "node3/door.sys"}, "GAP 1 2400 C 1 1 1 A"),
              ExitStatus::kFailed);
    EXPECT_EQ(run.console.output, ParameterError("GAP 1 2400 C 1 1 1 A"));
    EXPECT_EQ(run.console.errors,
              "korvanex: node3/door.sys: Permission denied (70)\n");
  }
  FakeRun run;
  run.files.FailCreate("nodir/dorinfo1.def", ErrorNumber::kPathNotFound);
  EXPECT_EQ(
      run.Run({"--out", "nodir/dorinfo1.def"}, "DORINFO 1 2400 C 1 1 1 A"),
      ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, testing::FatalReport("Path not found"));
  EXPECT_EQ(run.console.errors,
            "korvanex: nodir/dorinfo1.def: Path not found (76)\n");
}

}  // namespace
}  // namespace korvanex
