// Many runs of the built executable started at the same moment in one
// directory, as the nodes of a multi-node board may start doors: the door
// file left behind must be exactly one run's file, and each run must either
// have written it whole (status 0) or refused (status 1).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expected_screens.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

constexpr int kRounds = 50;
constexpr int kRunsPerRound = 24;

// DOOR.SYS for GAP 1 2400 C 100 60 1 and a one-word name: the sample file
// with line 10 the name and two blanks.
std::string DoorSysFor(const std::string& first_name) {
  std::string file = kJohnSmithDoorSys;
  const std::string sample_name = "\r\nJOHN SMITH\r\n";
  file.replace(file.find(sample_name), sample_name.size(),
               "\r\n" + first_name + "  \r\n");
  return file;
}

// Starts one run per name, all held at a gate until every one is forked,
// and returns their exit statuses (-1 for a run that did not exit).
std::vector<int> RunAllAtOnce(const std::filesystem::path& dir,
                              const std::vector<std::string>& names) {
  int gate[2];
  if (::pipe(gate) != 0) return {};
  std::vector<pid_t> runs;
  for (const std::string& name : names) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char ignored;
      while (::read(gate[0], &ignored, 1) > 0) {
      }
      const int null_fd = ::open("/dev/null", O_RDWR);
      ::dup2(null_fd, STDIN_FILENO);
      ::dup2(null_fd, STDOUT_FILENO);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execl(KORVANEX_EXE, KORVANEX_EXE, "GAP", "1", "2400", "C", "100", "60",
              "1", name.c_str(), nullptr);
      ::_exit(127);
    }
    runs.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);  // opens the gate
  std::vector<int> statuses;
  for (const pid_t pid : runs) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return statuses;
}

TEST(ConcurrentRunsTest, LeaveOneRunsWholeFileOrARefusal) {
  std::vector<std::string> names;
  std::vector<std::string> files;
  for (int i = 1; i <= kRunsPerRound; ++i) {
    // Names of different lengths, so a file overwritten by a shorter one
    // without being emptied would show the longer one's tail.
    names.push_back(std::string(static_cast<std::size_t>(i * 3),
                                static_cast<char>('A' + i - 1)));
    files.push_back(DoorSysFor(names.back()));
  }
  for (int round = 1; round <= kRounds; ++round) {
    ScopedTempDir dir;
    const std::vector<int> statuses = RunAllAtOnce(dir.path(), names);
    ASSERT_EQ(statuses.size(), names.size());
    for (const int status : statuses) {
      EXPECT_TRUE(status == 0 || status == 1)
          << "round " << round << ": status " << status;
    }
    EXPECT_NE(std::count(statuses.begin(), statuses.end(), 0), 0)
        << "round " << round << ": no run wrote the file";
    const std::string left = dir.ReadFile("DOOR.SYS").value_or("<missing>");
    const auto writer = std::find(files.begin(), files.end(), left);
    ASSERT_NE(writer, files.end()) << "round " << round << " left:\n" << left;
    EXPECT_EQ(statuses[static_cast<std::size_t>(writer - files.begin())], 0)
        << "round " << round << ": the file is that of a run that failed";
  }
}

}  // namespace
}  // namespace korvanex::testing
