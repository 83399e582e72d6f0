// --run on Windows: the door started, its status returned, the door file
// removed, the job ended at time-up, and only the handles the door is
// meant to have.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

// The tests' door sits next to the tests.
std::string TestDoor() {
  wchar_t module[MAX_PATH];
  ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  return (std::filesystem::path(module).parent_path() /
          "korvanex_test_door.exe")
      .string();
}

class DoorSessionWindowsTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::string& door_arguments, const std::string& line,
                    const std::string& options = "") {
    return RunKorvanexProcess(
        {}, {.working_directory = dir_.path(),
             .raw_command_tail = " " + options + " --run \"\\\"" + TestDoor() +
                                 "\\\" " + door_arguments + "\" " + line});
  }

  ScopedTempDir dir_;
};

constexpr char kLine[] = "DOORSYS 1 38400 C 100 30 12 ANN LEE";

TEST_F(DoorSessionWindowsTest, TheDoorsStatusIsTheRunsAndItsFileIsRemoved) {
  const ProcessResult result =
      Run("file=%f report=" + (dir_.path() / "report").string() + " status=3",
          kLine);
  EXPECT_EQ(result.exit_status, 3) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");
  EXPECT_EQ(dir_.ReadFile("report"), "file: COM1:\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DOOR.SYS"));
}

// A terminal for the door is Linux's alone: refused before anything is
// written.
TEST_F(DoorSessionWindowsTest, APtyIsRefused) {
  const ProcessResult result = Run("", kLine, "--pty");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "korvanex: --pty is not on Windows\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DOOR.SYS"));
}

TEST_F(DoorSessionWindowsTest, KeepLeavesTheFile) {
  const ProcessResult result = Run("", kLine, "--keep");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "DOOR.SYS"));
}

TEST_F(DoorSessionWindowsTest, ADoorThatIsNotThereIsNotStarted) {
  const ProcessResult result = RunKorvanexProcess(
      {},
      {.working_directory = dir_.path(),
       .raw_command_tail = " --run no-such-door.exe " + std::string(kLine)});
  EXPECT_EQ(result.exit_status, 127);
  EXPECT_EQ(result.errors,
            "korvanex: no-such-door.exe: not found; the door was not "
            "started\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DOOR.SYS"));
}

// A handle the board left inheritable does not reach the door.
TEST_F(DoorSessionWindowsTest, TheDoorGetsOnlyItsOwnHandles) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE board_handle = ::CreateEventW(&inherit, TRUE, FALSE, nullptr);
  const std::string number =
      std::to_string(reinterpret_cast<std::intptr_t>(board_handle));
  const ProcessResult result =
      Run("check=" + number + " report=" + (dir_.path() / "report").string(),
          kLine);
  ::CloseHandle(board_handle);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(dir_.ReadFile("report"), "handle " + number + ": closed\r\n");
}

// Once, end to end: a minute's time limit ends the door's job.
TEST_F(DoorSessionWindowsTest, TheTimeLimitEndsTheJob) {
  const auto started = std::chrono::steady_clock::now();
  const ProcessResult result =
      Run("sleep", "DOORSYS 1 38400 C 100 1 12 ANN LEE");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
          .count();
  EXPECT_EQ(result.exit_status, 124);
  EXPECT_EQ(result.errors,
            "korvanex: time ran out after 1 minute; the door was ended\r\n");
  EXPECT_GE(seconds, 60);
  EXPECT_LT(seconds, 70);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DOOR.SYS"));
}

}  // namespace
}  // namespace korvanex::testing
