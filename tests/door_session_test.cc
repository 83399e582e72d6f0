// --run over the fake platform: what reaches the door, how each end is
// told, and which door file is removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

// The door's scripts name only what they set; the rest keep their
// defaults, which this compiler would warn of.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace korvanex {
namespace {

using testing::FakeRun;
using Script = testing::FakeDoorProcess::Script;

constexpr char kLine[] = "DOORSYS 1 38400 C 100 30 12 ANN LEE";
constexpr std::int64_t kStart = 1'000'000;

TEST(DoorSessionTest, StartsTheDoorOnTheWholeFileAndWritesNoScreen) {
  FakeRun run;
  run.doors.script = {.exits_at = kStart, .exit_status = 0};
  const ExitStatus status =
      run.Run({"--run", "  ./lord -n %n -t %t \"%f\" ", "--keep"}, kLine);
  EXPECT_EQ(static_cast<int>(status), 0);
  EXPECT_EQ(run.console.output, "");
  EXPECT_EQ(run.console.errors, "");
  EXPECT_TRUE(run.doors.prepared);
  EXPECT_EQ(
      run.doors.started_words,
      (std::vector<std::string>{"./lord", "-n", "12", "-t", "30", "DOOR.SYS"}));
  EXPECT_EQ(run.doors.started_line, "./lord -n 12 -t 30 \"\"DOOR.SYS\"\"");
  EXPECT_EQ(run.doors.started_directory, "");
  EXPECT_EQ(run.doors.started_socket, 0);
  EXPECT_EQ(run.doors.finishes, 1);
  ASSERT_TRUE(run.files.Contents("DOOR.SYS"));
  EXPECT_EQ(run.files.Contents("DOOR.SYS")->substr(0, 14),
            "COM1:\r\n38400\r\n");
}

// Each end with its status and its line on standard error; the door file is
// removed after every one.
TEST(DoorSessionTest, EachEndHasItsStatusAndLine) {
  const struct {
    const char* what;
    Script script;
    DoorStartOutcome start;
    const char* time_left;
    int status;
    const char* errors;
  } cases[] = {
      {"exits", {.exits_at = kStart + 10}, {}, "30", 0, ""},
      {"exits with 3", {.exits_at = kStart, .exit_status = 3}, {}, "30", 3, ""},
      {"exits with 124 itself",
       {.exits_at = kStart, .exit_status = 124},
       {},
       "30",
       124,
       ""},
      {"killed by SIGKILL",
       {.exits_at = kStart, .exit_status = 137},
       {},
       "30",
       137,
       ""},
      {"time",
       {},
       {},
       "30",
       124,
       "korvanex: time ran out after 30 minutes; the door was ended\n"},
      {"one minute",
       {},
       {},
       "1",
       124,
       "korvanex: time ran out after 1 minute; the door was ended\n"},
      {"no minutes",
       {},
       {},
       "0",
       124,
       "korvanex: time ran out after 0 minutes; the door was ended\n"},
      // Minutes of three digits are the door's whole limit.
      {"546 minutes",
       {},
       {},
       "546",
       124,
       "korvanex: time ran out after 546 minutes; the door was ended\n"},
      {"exits a moment before its 100 minutes",
       {.exits_at = kStart + std::int64_t{100} * 60'000 - 1},
       {},
       "100",
       0,
       ""},
      {"hang-up",
       {.hang_up_at = kStart + 5},
       {},
       "30",
       129,
       "korvanex: the caller hung up; the door was ended\n"},
      {"signal",
       {.signal_at = kStart + 5},
       {},
       "30",
       129,
       "korvanex: a signal to stop arrived; the door was ended\n"},
      {"signal before the start",
       {},
       {DoorStartResult::kSignalled, {}, {}},
       "30",
       129,
       "korvanex: a signal to stop arrived; the door was not started\n"},
      {"not found",
       {},
       {DoorStartResult::kNotFound, "lord", "not found"},
       "30",
       127,
       "korvanex: lord: not found; the door was not started\n"},
      {"not started",
       {},
       {DoorStartResult::kNotStarted, "./lord", "Permission denied"},
       "30",
       126,
       "korvanex: ./lord: Permission denied; the door was not started\n"},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.doors.now = kStart;
    run.doors.script = c.script;
    run.doors.start_outcome = c.start;
    const std::string line =
        std::string("DOORSYS 1 38400 C 100 ") + c.time_left + " 12 ANN LEE";
    const ExitStatus status = run.Run({"--run", "lord"}, line);
    EXPECT_EQ(static_cast<int>(status), c.status) << c.what;
    EXPECT_EQ(run.console.errors, c.errors) << c.what;
    EXPECT_EQ(run.console.output, "") << c.what;
    EXPECT_FALSE(run.files.Contents("DOOR.SYS")) << c.what;
  }
}

// A classic type's minutes that are no whole number set no limit: the door
// runs until it ends by itself, and no line names the minutes.
TEST(DoorSessionTest, MinutesThatAreNoWholeNumberSetNoLimit) {
  for (const char* minutes : {"-1", "+5", "45MIN", " 5"}) {
    FakeRun run;
    run.doors.now = kStart;
    run.doors.script = {.exits_at = kStart + std::int64_t{90} * 60'000,
                        .exit_status = 0};
    const std::string line =
        std::string("GAP 1 2400 C 100 ") + minutes + " 1 JOHN SMITH";
    EXPECT_EQ(static_cast<int>(run.Run({"--run", "lord"}, line)), 0) << minutes;
    EXPECT_EQ(run.console.errors, "") << minutes;
    EXPECT_TRUE(run.doors.steps.empty()) << minutes;
  }
}

TEST(DoorSessionTest, RemovesOnlyTheFileItWrote) {
  {
    FakeRun kept;
    kept.doors.script = {.exits_at = kStart};
    EXPECT_EQ(static_cast<int>(kept.Run({"--run", "d", "--keep"}, kLine)), 0);
    EXPECT_TRUE(kept.files.Contents("DOOR.SYS"));
    EXPECT_EQ(kept.files.removals_asked, 0);
  }
  {
    // The board's own file, rewritten in place, stays.
    FakeRun from;
    from.doors.script = {.exits_at = kStart};
    from.files.files["DOOR32.SYS"] =
        "2\r\n7\r\n38400\r\nBoard\r\n1\r\nAnn Lee\r\nAnn\r\n100\r\n30\r\n1\r\n"
        "12\r\n";
    EXPECT_EQ(static_cast<int>(from.Run(
                  {"--run", "d %h", "--from", "DOOR32.SYS"}, "DOOR32")),
              0);
    EXPECT_TRUE(from.files.Contents("DOOR32.SYS"));
    EXPECT_EQ(from.doors.started_words, (std::vector<std::string>{"d", "7"}));
    EXPECT_EQ(from.doors.started_socket, 7);
  }
  {
    // A removal the system refuses is told, and the door's status stands.
    FakeRun refused;
    refused.doors.script = {.exits_at = kStart, .exit_status = 4};
    refused.files.FailRemove(ErrorNumber::kPermissionDenied);
    EXPECT_EQ(static_cast<int>(refused.Run({"--run", "d"}, kLine)), 4);
    EXPECT_EQ(refused.console.errors,
              "korvanex: DOOR.SYS was not removed: Permission denied (70)\n");
  }
}

TEST(DoorSessionTest, TheDoorInItsDirectoryFindsTheFileByItsFullPath) {
  FakeRun run;
  run.doors.script = {.exits_at = kStart};
  EXPECT_EQ(static_cast<int>(run.Run({"--run", "door %f", "--dir", "/doors",
                                      "--out", "n12/door.sys", "--socket", "5"},
                                     "DOOR32 1 38400 C 100 30 12 ANN LEE")),
            0);
  EXPECT_EQ(run.doors.started_words,
            (std::vector<std::string>{"door", "/board/n12/door.sys"}));
  EXPECT_EQ(run.doors.started_directory, "/doors");
  EXPECT_EQ(run.doors.started_socket, 5);
}

// A BBSDEV door finds its file through BBSDEV_DRP, by its full path,
// wherever it runs; other doors get no variable.
TEST(DoorSessionTest, ABbsDevDoorIsToldTheFilesPath) {
  FakeRun run;
  run.doors.script = {.exits_at = kStart};
  EXPECT_EQ(static_cast<int>(run.Run({"--run", "door %h", "--socket", "5"},
                                     "BBSDEV 1 38400 C 100 30 12 ANN LEE")),
            0);
  EXPECT_EQ(run.doors.started_words, (std::vector<std::string>{"door", "5"}));
  EXPECT_EQ(run.doors.started_socket, 5);
  EXPECT_EQ(run.doors.started_environment,
            std::string("BBSDEV_DRP=/board/BBSDEV.DRP\0", 29));
  FakeRun other;
  other.doors.script = {.exits_at = kStart};
  EXPECT_EQ(static_cast<int>(other.Run({"--run", "door"}, kLine)), 0);
  EXPECT_EQ(other.doors.started_environment, "");
}

// Nothing starts on a refused line, and nothing is written for a refused
// option; neither shows a screen.
TEST(DoorSessionTest, RefusesBeforeTheDoorStarts) {
  const struct {
    std::vector<std::string> options;
    const char* line;
    const char* errors;
  } cases[] = {
      {{"--run", "d %h"}, kLine, "korvanex: %h of --run needs --socket\n"},
      {{"--run", "d %q"},
       kLine,
       "korvanex: %q is not a placeholder of --run (%f, %n, %h, %t, %%)\n"},
      {{"--run", "d", "--dir", "missing"},
       kLine,
       "korvanex: --dir missing is not a directory the door can run in\n"},
      {{"--run", "d"},
       "DOORSYS 1 9600 C 100 30 1000 ANN",
       "korvanex: node 1000 is not one DOORSYS takes (0 to 255)\n"},
      {{"--run", "d"},
       "",
       "korvanex: no door line (korvanex --help lists the door types)\n"},
      {{"--run", "d"},
       "GAP 1 2400",
       "korvanex: the door line \"GAP 1 2400\" has too few fields: Illegal "
       "function call (5)\n"},
      // A classic type's TIMELEFT is any text, which %t must not carry.
      {{"--run", "HELLO %f %t"},
       "GAP 1 2400 C 100 45>GAME.DAT 1 JOHN SMITH",
       "korvanex: %t of --run needs a whole number of minutes, not "
       "45>GAME.DAT\n"},
      {{"--run", "HELLO %t"},
       "GAP 1 2400 C 100 -1 1 JOHN SMITH",
       "korvanex: %t of --run needs a whole number of minutes, not -1\n"},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.doors.missing_directories = {"missing"};
    EXPECT_EQ(run.Run(c.options, c.line), ExitStatus::kFailed) << c.errors;
    EXPECT_EQ(run.console.errors, c.errors);
    EXPECT_EQ(run.console.output, "") << c.errors;
    EXPECT_EQ(run.doors.starts, 0) << c.errors;
    EXPECT_TRUE(run.files.files.empty()) << c.errors;
  }
}

// A door file that cannot be written starts nothing and shows no screen,
// nor waits for a key on the road of the built-in names.
TEST(DoorSessionTest, AFileThatCannotBeWrittenStartsNothing) {
  FakeRun run;
  run.console.input_is_keyboard = true;
  run.files.FailCreate("DOOR.SYS", ErrorNumber::kDiskFull);
  EXPECT_EQ(run.Run({"--run", "d"}, kLine), ExitStatus::kFailed);
  EXPECT_EQ(run.console.output, "");
  EXPECT_EQ(run.console.keystrokes_awaited, 0);
  EXPECT_EQ(run.console.errors, "korvanex: DOOR.SYS: Disk full (61)\n");
  EXPECT_EQ(run.doors.starts, 0);
}

}  // namespace
}  // namespace korvanex
