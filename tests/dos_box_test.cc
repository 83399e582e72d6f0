// DOS doors under DOSBox: the configuration korvanex writes, the options
// --dosbox refuses, and whole runs of a DOS door of the tests' own under
// headless DOSBox for a caller on a loopback TCP connection.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fake_platform.h"
#include "run/dos/dos_box_config.h"

namespace korvanex {
namespace {

TEST(DosBoxConfigurationTest, IsTheGoldenFile) {
  std::ifstream golden(KORVANEX_GOLDEN_DIR "/dosbox.conf", std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(golden)),
                             std::istreambuf_iterator<char>());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(DosBoxConfiguration({40123, "/bbs/dos doors/lord",
                                 "/tmp/korvanex-Ab12Cd",
                                 "LORD.EXE /N3 C:\\DOOR.SYS > NUL %%1"}),
            expected);
}

// Refused before anything is written or started.
TEST(DosBoxOptionsTest, RefusesWhatADosDoorCannotHave) {
  const struct {
    std::vector<std::string> options;
    const char* line;
    bool runs_dos_box;
    const char* errors;
  } cases[] = {
      {{"--dosbox", "doors"}, "GAP 1 2400 C 1 1 1 A", true,
       "korvanex: --dosbox is for --run only\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--dir", "x"},
       "GAP 1 2400 C 1 1 1 A", true,
       "korvanex: --dir is refused with --dosbox (the door runs from C:\\, "
       "its DIR)\n"},
      {{"--run", "LORD", "--dosbox", "doors"}, "GAP 1 2400 C 1 1 1 A", false,
       "korvanex: --dosbox is not on Windows yet\n"},
      {{"--run", "LORD", "--dosbox", "missing"}, "GAP 1 2400 C 1 1 1 A", true,
       "korvanex: --dosbox missing is not a directory korvanex can write the "
       "door file in\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "node3/door.sys"},
       "GAP 1 2400 C 1 1 1 A", true,
       "korvanex: with --dosbox, --out is a bare 8.3 name (DOOR.SYS), not "
       "node3/door.sys\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "DOORFILE1.SYS"},
       "GAP 1 2400 C 1 1 1 A", true,
       "korvanex: with --dosbox, --out is a bare 8.3 name (DOOR.SYS), not "
       "DOORFILE1.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "DOOR32 1 38400 C 1 1 1 A", true,
       "korvanex: --dosbox takes no DOOR32 door: a DOS door does not read "
       "DOOR32.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors"}, "DOORSYS 0 0 C 1 1 1 A", true,
       "korvanex: --dosbox needs a remote caller (PORT 1 to 4): a DOSBox "
       "without a screen has no local one\n"},
      {{"--run", "LORD", "--dosbox", "doors"}, "GAP 0 2400 C 1 1 1 A", true,
       "korvanex: --dosbox needs a remote caller (PORT 1 to 4): a DOSBox "
       "without a screen has no local one\n"},
  };
  for (const auto& c : cases) {
    testing::FakeRun run;
    run.doors.runs_dos_box = c.runs_dos_box;
    run.doors.missing_directories = {"missing"};
    EXPECT_EQ(run.Run(c.options, c.line), ExitStatus::kFailed) << c.errors;
    EXPECT_EQ(run.console.errors, c.errors);
    EXPECT_EQ(run.console.output, "") << c.errors;
    EXPECT_EQ(run.doors.starts, 0) << c.errors;
    EXPECT_TRUE(run.files.files.empty()) << c.errors;
  }
}

// The file goes into DIR with COM1 for the caller whatever PORT was, the
// door is named by its DOS path, and DOSBox gets the configuration.
TEST(DosBoxOptionsTest, WritesTheFileInTheDoorsDrive) {
  testing::FakeRun run;
  run.doors.script.exits_at = run.doors.now;
  run.doors.dos_programs = {"LORD"};
  run.doors.private_files["KVXSTAT.DAT"] = std::string(1, '\x05');
  const ExitStatus status = run.Run(
      {"--run", "LORD %f %%1", "--dosbox", "doors", "--keep", "--socket",
       "9"},
      "GAP 3 2400 C 1 1 1 A");
  EXPECT_EQ(static_cast<int>(status), 5) << run.console.errors;
  EXPECT_EQ(run.files.Contents("doors/DOOR.SYS").value_or("").substr(0, 7),
            "COM1:\r\n");
  EXPECT_TRUE(run.doors.started_dos_box);
  EXPECT_EQ(run.doors.started_words,
            (std::vector<std::string>{"dosbox", "-conf",
                                      "/private/dosbox.conf"}));
  EXPECT_EQ(run.doors.started_socket, 9);
  const std::string configuration = run.doors.private_files["dosbox.conf"];
  EXPECT_NE(configuration.find("port:4711 transparent:1\n"),
            std::string::npos);
  EXPECT_NE(configuration.find("mount c \"/board/doors\"\nmount k "
                               "\"/private\"\nc:\nCALL LORD C:\\DOOR.SYS "
                               "%%1\nK:\\KVXWAIT.COM\nexit\n"),
            std::string::npos);
  EXPECT_EQ(run.doors.private_files["KVXWAIT.COM"].size(), 109);
  EXPECT_EQ(run.doors.private_removals, 1);
}

TEST(DosBoxOptionsTest, ADoorThatIsNotInItsDriveIsNotStarted) {
  testing::FakeRun run;
  const ExitStatus status =
      run.Run({"--run", "LORD", "--dosbox", "doors"}, "GAP 3 2400 C 1 1 1 A");
  EXPECT_EQ(static_cast<int>(status), 127);
  EXPECT_EQ(run.console.errors,
            "korvanex: LORD: not found in /board/doors; the door was not "
            "started\n");
  EXPECT_EQ(run.doors.starts, 0);
  EXPECT_FALSE(run.files.Contents("doors/DOOR.SYS"));
}

}  // namespace
}  // namespace korvanex
