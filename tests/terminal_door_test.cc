// --pty as a run plans it: what the door's start is given, what its file
// says, and what is refused before anything is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

namespace korvanex {
namespace {

// The door gets a terminal and its file says it is on its standard
// streams; the caller korvanex relays is the socket, a telnet one unless
// --raw, for any type.
TEST(TerminalDoorTest, TheDoorGetsATerminalAndItsFileSaysSo) {
  const struct {
    std::vector<std::string> options;
    const char* line;
    const char* file;
    std::string file_start;
    long long socket;
    bool telnet;
    bool utf8;
  } cases[] = {
      {{"--socket", "7"},
       "DOOR32 1 38400 C 1 1 1 A",
       "DOOR32.SYS",
       "0\r\n0\r\n38400\r\n",
       7,
       true,
       false},
      {{"--socket", "7", "--raw", "--utf8"},
       "DOOR32 1 38400 C 1 1 1 A",
       "DOOR32.SYS",
       "0\r\n0\r\n38400\r\n",
       7,
       false,
       true},
      {{"--socket", "7"},
       "GAP 1 2400 C 1 1 1 A",
       "DOOR.SYS",
       "COM1:\r\n2400\r\n",
       7,
       true,
       false},
      {{},
       "DOOR32 1 38400 C 1 1 1 A",
       "DOOR32.SYS",
       "0\r\n0\r\n38400\r\n",
       0,
       false,
       false},
  };
  for (const auto& c : cases) {
    testing::FakeRun run;
    run.doors.script.exits_at = run.doors.now;
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--pty", "--keep", "--run", "DOOR %f"});
    EXPECT_EQ(run.Run(options, c.line), ExitStatus::kDoorFileWritten)
        << run.console.errors;
    const std::string file = run.files.Contents(c.file).value_or("");
    EXPECT_EQ(file.substr(0, c.file_start.size()), c.file_start) << c.line;
    EXPECT_TRUE(run.doors.started_terminal) << c.line;
    EXPECT_FALSE(run.doors.started_relay) << c.line;
    EXPECT_EQ(run.doors.started_socket, c.socket) << c.line;
    EXPECT_EQ(run.doors.started_line_rules.telnet, c.telnet) << c.line;
    EXPECT_EQ(run.doors.started_line_rules.utf8, c.utf8) << c.line;
  }
}

// BBSDEV.DRP names the comm type stdio on a terminal.
TEST(TerminalDoorTest, BbsDevSaysStdio) {
  testing::FakeRun run;
  run.doors.script.exits_at = run.doors.now;
  ASSERT_EQ(run.Run({"--socket", "7", "--pty", "--keep", "--run", "DOOR"},
                    "BBSDEV 1 38400 C 1 1 1 A"),
            ExitStatus::kDoorFileWritten)
      << run.console.errors;
  EXPECT_NE(run.files.Contents("BBSDEV.DRP").value_or("").find("stdio"),
            std::string::npos);
  EXPECT_EQ(run.files.Contents("BBSDEV.DRP").value_or("").find("telnet"),
            std::string::npos);
}

TEST(TerminalDoorTest, RefusesAPlaceholderForTheSocket) {
  testing::FakeRun run;
  EXPECT_EQ(run.Run({"--socket", "7", "--pty", "--run", "DOOR %h"},
                    "DOOR32 1 38400 C 1 1 1 A"),
            ExitStatus::kFailed);
  EXPECT_EQ(run.console.errors,
            "korvanex: --pty gives the door no socket for %h: it talks to "
            "the caller on its terminal\n");
  EXPECT_EQ(run.doors.starts, 0);
  EXPECT_TRUE(run.files.files.empty());
}

}  // namespace
}  // namespace korvanex
