// --alone as a run plans it: the door's directory held before anything is
// written, and a run that finds it held turned away, its caller told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

namespace korvanex {
namespace {

// What a turned-away caller reads, ended with CR LF; it is expected on the socket in one row and
// on standard output in another.
constexpr char kInUse[] =
    "This door is in use on another node. Please try again later.\r\n";

TEST(DoorDirectoryHoldTest, ARunThatFindsTheDirectoryHeldIsTurnedAway) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    const char* line;
    // The outcome the fake gives for the hold: kInUse tells the caller, where there is one to
    // tell, while kUnheld is reported on the error output alone.
    DirectoryHold hold;
    // Stays empty for kInUse; for kUnheld it ends the error line, after the directory's name.
    const char* reason;
    std::string errors;
    // The fake puts the socket's number first, so "7: " also shows that the text went to the
    // socket named by --socket.
    std::string told_caller;  // on the socket
    std::string output;       // on korvanex's standard output
  } cases[] = {
      {"a caller on the socket",
       {"--socket", "7", "--dir", "doors"},
       "DOOR32 1 38400 C 1 1 1 A",
       DirectoryHold::kInUse,
       "",
       "korvanex: the door in doors is in use on another node\n",
       std::string("7: ") + kInUse,
       ""},
      {"a DOS door's caller on standard output",
       {"--dosbox", "doors"},
       "GAP 1 2400 C 1 1 1 A",
       DirectoryHold::kInUse,
       "",
       "korvanex: the door in doors is in use on another node\n",
       "",
       kInUse},
      {"no caller korvanex talks to",
       {"--dir", "doors"},
       "GAP 1 2400 C 1 1 1 A",
       DirectoryHold::kInUse,
       "",
       "korvanex: the door in doors is in use on another node\n",
       "",
       ""},
      {"a directory the system cannot hold",
       {"--dir", "doors"},
       "GAP 1 2400 C 1 1 1 A",
       DirectoryHold::kUnheld,
       "Permission denied",
       "korvanex: --alone cannot hold doors: Permission denied\n",
       "",
       ""},
  };
  for (const auto& c : cases) {
    testing::FakeRun run;
    run.dos_box.dos_programs = {"DOOR"};
    run.doors.hold_outcome = {c.hold, c.reason};
    std::vector<std::string> options = c.options;
    // Added to every row's own options, so the first runs as --socket 7 --dir doors --alone --run
    // DOOR.
    options.insert(options.end(), {"--alone", "--run", "DOOR"});
    EXPECT_EQ(run.Run(options, c.line), ExitStatus::kFailed) << c.what;
    EXPECT_EQ(run.console.errors, c.errors) << c.what;
    EXPECT_EQ(run.doors.told_caller, c.told_caller) << c.what;
    EXPECT_EQ(run.console.output, c.output) << c.what;
    // With no start here and no file below, a refused hold must end the run before it touches the
    // directory the other node is using.
    EXPECT_EQ(run.doors.starts, 0) << c.what;
    EXPECT_TRUE(run.files.files.empty()) << c.what;
  }
}

TEST(DoorDirectoryHoldTest, AHeldDirectoryIsTheDoors) {
  testing::FakeRun run;
  // The scripted door exits at the fake's present time.
  run.doors.script.exits_at = run.doors.now;
  EXPECT_EQ(run.Run({"--alone", "--dir", "doors", "--run", "DOOR"},
                    "GAP 1 2400 C 1 1 1 A"),
            ExitStatus::kDoorFileWritten)
      << run.console.errors;
  // The hold must be on the directory given to --dir, and the door then starts exactly once.
  EXPECT_EQ(run.doors.held_directory, "doors");
  EXPECT_EQ(run.doors.starts, 1);
}

}  // namespace
}  // namespace korvanex
