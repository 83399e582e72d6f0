// Runs the built executable on a terminal: there the screens clear the
// display and place the cursor, and the fatal report waits for a key.

#include <gtest/gtest.h>

#include <filesystem>

#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

constexpr char kClear[] = "\x1b[2J\x1b[1;1H";

class TerminalTest : public ::testing::Test {
 protected:
  ProcessResult RunOnTerminal(const std::vector<std::string>& arguments,
                              const std::string& key_prompt = "") {
    return RunKorvanexProcess(arguments, {.working_directory = dir_.path(),
                                          .terminal = true,
                                          .typeahead = "typed early",
                                          .key_prompt = key_prompt});
  }

  ScopedTempDir dir_;
};

TEST_F(TerminalTest, ScreensClearTheDisplayAndPlaceTheCursor) {
  const struct {
    std::vector<std::string> arguments;
    int exit_status;
    std::string output;
  } cases[] = {
      // What went wrong follows the screen, on the row the screen leaves
      // the cursor on.
      {{},
       1,
       kClear + std::string(kUsage) +
           "\x1b[19;1Hkorvanex: no door line (korvanex --help lists the "
           "door types)\n"},
      {{"GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH"},
       0,
       kClear + Success("DOOR.SYS") + "\x1b[21;1H"},
      {{"GAP", "1", "2400"},
       1,
       kClear + ParameterError("GAP 1 2400") +
           "korvanex: the door line \"GAP 1 2400\" has too few fields: "
           "Illegal function call (5)\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunOnTerminal(c.arguments);
    EXPECT_EQ(result.exit_status, c.exit_status) << c.output;
    EXPECT_EQ(result.output, c.output);
  }
}

// Keys typed before the report are discarded: the program still waits for
// one pressed after it.
TEST_F(TerminalTest, FatalReportWaitsForAKeyPressedAfterIt) {
  std::filesystem::create_directory(dir_.path() / "DORINFO4.DEF");
  const ProcessResult result =
      RunOnTerminal({"RBBS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
                    "Hit any key to return to system");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(result.waited_for_key);
  EXPECT_EQ(result.output,
            "\r\nPath/File access error in module KORVANEX\r\n"
            "\r\nHit any key to return to system\r\n"
            "korvanex: DORINFO4.DEF: Path/File access error (75)\n");
}

// In the background of a terminal nobody can press a key: the report is
// shown without waiting and the run ends, never stopped by SIGTTOU.
TEST_F(TerminalTest, FatalReportInTheBackgroundEndsWithoutWaiting) {
  std::filesystem::create_directory(dir_.path() / "DORINFO4.DEF");
  const ProcessResult result = RunKorvanexProcess(
      {"RBBS", "1", "2400", "C", "10", "30", "4", "ANN", "LEE"},
      {.working_directory = dir_.path(), .terminal = true, .background = true});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output,
            "\r\nPath/File access error in module KORVANEX\r\n"
            "korvanex: DORINFO4.DEF: Path/File access error (75)\n");
}

// A terminal that takes no escape sequences gets the screens' text only.
TEST_F(TerminalTest, DumbTerminalGetsNoEscapeSequences) {
  const ProcessResult result = RunKorvanexProcess(
      {"GAP", "1", "2400", "C", "100", "60", "1", "JOHN", "SMITH"},
      {.working_directory = dir_.path(),
       .environment = {"TERM=dumb"},
       .terminal = true});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("DOOR.SYS"));
}

}  // namespace
}  // namespace korvanex::testing
