// --run as a board runs it: the built executable, a door of the tests' own,
// a caller on a loopback TCP connection, and descriptors of the board's
// that the door must not get.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lock_holder.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::string_literals;

// The socket number the board hands korvanex.
constexpr int kBoardSocket = 7;
constexpr char kDoor[] = KORVANEX_TEST_DOOR;

// A caller on a loopback TCP connection: the board's end and the caller's.
struct Call {
  int board = -1;
  int caller = -1;

  // receive_buffer: the caller's socket takes in, and the board's end
  // holds, at most about that many bytes at once (0: the system's own), as
  // a slow caller's line does.
  explicit Call(int receive_buffer = 0) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address),
        0);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    caller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receive_buffer > 0) {
      ::setsockopt(caller, SOL_SOCKET, SO_RCVBUF, &receive_buffer,
                   sizeof receive_buffer);
    }
    EXPECT_EQ(::connect(caller, reinterpret_cast<sockaddr*>(&address),
                        sizeof address),
              0);
    board = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (receive_buffer > 0) {
      ::setsockopt(board, SOL_SOCKET, SO_SNDBUF, &receive_buffer,
                   sizeof receive_buffer);
    }
    ::close(listener);
  }
  ~Call() {
    if (board >= 0) ::close(board);
    if (caller >= 0) ::close(caller);
  }

  // What the caller receives until want is there or seconds pass.
  std::string Receive(const std::string& want, int seconds = 10) const {
    std::string got;
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (got.find(want) == std::string::npos && Clock::now() < until) {
      pollfd ready{caller, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = ::read(caller, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // Reads until size bytes are there or seconds pass, at most 2 KiB a
  // millisecond, as a slow caller does.
  std::string ReceiveSlowly(std::size_t size, int seconds) const {
    std::string got;
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (got.size() < size && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      char buffer[2048];
      const ssize_t n = ::recv(caller, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n == 0) break;
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  void Send(const std::string& bytes) const {
    ASSERT_EQ(::send(caller, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }

  void HangUp() {
    ::close(caller);
    caller = -1;
  }
};

struct BoardRunResult {
  int exit_status = -1;  // -1: korvanex did not exit by itself
  std::string output;
  std::string errors;
  double seconds = 0;
  // The processor time korvanex and what it waited for used, in seconds.
  double cpu_seconds = 0;
};

// korvanex started as a board starts it: in directory, with descriptors 9
// (the null device) and 10 and 11 (a pipe) open without close-on-exec, and
// the call's board end, when given, as descriptor 7.
class BoardRun {
 public:
  BoardRun(const std::vector<std::string>& arguments,
           const std::filesystem::path& directory, const Call* call,
           const std::vector<std::string>& environment = {}) {
    std::vector<std::string> command{KORVANEX_EXE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int output[2];
    int errors[2];
    int extra[2];
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0 ||
        ::pipe(extra) != 0) {
      return;
    }
    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<char*> argv;
      argv.reserve(command.size() + 1);
      for (std::string& part : command) argv.push_back(part.data());
      argv.push_back(nullptr);
      ::dup2(output[1], STDOUT_FILENO);
      ::dup2(errors[1], STDERR_FILENO);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, 9);
      ::dup2(extra[0], 10);
      ::dup2(extra[1], 11);
      // Without a call the socket's number names nothing open.
      if (call != nullptr) {
        ::dup2(call->board, kBoardSocket);
      } else {
        ::close(kBoardSocket);
      }
      // NAME=value sets a variable, a NAME alone unsets it.
      for (const std::string& setting : environment) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) {
          ::unsetenv(setting.c_str());
          continue;
        }
        ::setenv(setting.substr(0, equals).c_str(),
                 setting.substr(equals + 1).c_str(), 1);
      }
      if (::chdir(directory.c_str()) != 0) ::_exit(125);
      ::execv(argv[0], argv.data());
      ::_exit(125);
    }
    ::close(output[1]);
    ::close(errors[1]);
    ::close(extra[0]);
    ::close(extra[1]);
    output_ = output[0];
    errors_ = errors[0];
  }

  pid_t pid() const { return pid_; }

  // Kills korvanex outright and reaps it, without waiting for the end of
  // its output, which a door that outlived it would hold open.
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(output_);
    ::close(errors_);
  }

  // Reads korvanex's output to its end (the door's too, which shares it)
  // and waits for korvanex.
  BoardRunResult Finish() {
    BoardRunResult result;
    pollfd streams[] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
    std::string* into[] = {&result.output, &result.errors};
    int open = 2;
    while (open > 0) {
      if (::poll(streams, 2, -1) < 0 && errno != EINTR) break;
      for (int i = 0; i < 2; ++i) {
        if (streams[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(streams[i].fd, buffer, sizeof buffer);
        if (n > 0) {
          into[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
          ::close(streams[i].fd);
          streams[i].fd = -1;
          --open;
        }
      }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    result.cpu_seconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
            1e6;
    result.seconds =
        std::chrono::duration<double>(Clock::now() - started_).count();
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int errors_ = -1;
  Clock::time_point started_;
};

BoardRunResult RunAsBoard(const std::vector<std::string>& arguments,
                          const std::filesystem::path& directory,
                          const Call* call = nullptr,
                          const std::vector<std::string>& environment = {}) {
  return BoardRun(arguments, directory, call, environment).Finish();
}

std::optional<std::string> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// Waits until a file appears, for at most seconds.
bool AppearsWithin(const std::filesystem::path& path, int seconds) {
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  while (!std::filesystem::exists(path)) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Whether a process still runs (a zombie does not).
bool Runs(pid_t pid) {
  std::string state;
  if (auto stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat")) {
    const std::size_t close = stat->rfind(')');
    if (close != std::string::npos && close + 2 < stat->size()) {
      return (*stat)[close + 2] != 'Z';
    }
  }
  return false;
}

// The process state letter of pid (R, S, T for stopped, Z), or 0.
char StateOf(pid_t pid) {
  const std::string stat =
      ReadWhole("/proc/" + std::to_string(pid) + "/stat").value_or("");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return '\0';
  return stat[close + 2];
}

// The parent of pid, or 0.
pid_t ParentOf(pid_t pid) {
  const std::string stat =
      ReadWhole("/proc/" + std::to_string(pid) + "/stat").value_or("");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  return static_cast<pid_t>(std::atoi(stat.c_str() + close + 4));
}

// Seconds until pid no longer runs, or -1 after seconds.
double SecondsUntilEnded(pid_t pid, int seconds) {
  const auto from = Clock::now();
  while (Runs(pid)) {
    if (Clock::now() - from > std::chrono::seconds(seconds)) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The value of a line "head: value" of the door's report.
std::string ReportLine(const std::string& report, const std::string& head) {
  const std::size_t at = report.find(head + ":");
  if (at == std::string::npos) return "(missing)";
  const std::size_t start =
      report.find_first_not_of(" \t", at + head.size() + 1);
  return report.substr(start, report.find('\n', start) - start);
}

constexpr char kDoor32Line[] = "DOOR32 1 38400 C 100 30 12 ANN LEE";

TEST(DoorSessionEndToEndTest, TheDoorGetsItsStreamsTheSocketAndNothingElse) {
  ScopedTempDir dir;
  Call call;
  const std::string report = (dir.path() / "report").string();
  BoardRun run({"--socket", "7", "--run",
                std::string(kDoor) + " report=" + report +
                    " file=%f socket=%h \"say=hello caller\" echo status=3",
                kDoor32Line},
               dir.path(), &call);
  EXPECT_EQ(call.Receive("hello caller\r\n"), "hello caller\r\n");
  ASSERT_EQ(::write(call.caller, "x", 1), 1);
  EXPECT_EQ(call.Receive("x"), "x");
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");
  const std::string text = ReadWhole(report).value_or("");
  EXPECT_EQ(ReportLine(text, "fds"), "0 1 2 7");
  EXPECT_EQ(ReportLine(text, "leads its group"), "yes");
  EXPECT_EQ(ReportLine(text, "SigBlk"), "0000000000000000");
  EXPECT_EQ(ReportLine(text, "SigIgn"), "0000000000000000");
  EXPECT_EQ(ReportLine(text, "file"), "2\r");
  EXPECT_EQ(ReportLine(text, "directory"), dir.path().string());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR32.SYS"));
}

// A BBSDEV door finds its file through BBSDEV_DRP, by its full path, in
// place of a setting of that name the board's environment had.
TEST(DoorSessionEndToEndTest, ABbsDevDoorFindsItsFileThroughItsVariable) {
  ScopedTempDir dir;
  Call call;
  const std::string report = (dir.path() / "report").string();
  BoardRun run({"--socket", "7", "--run",
                std::string(kDoor) + " report=" + report + " file=%f",
                "BBSDEV 1 38400 C 100 30 12 ANN LEE"},
               dir.path(), &call, {"BBSDEV_DRP=/stale/BBSDEV.DRP"});
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.errors, "");
  const std::string text = ReadWhole(report).value_or("");
  EXPECT_EQ(ReportLine(text, "bbsdev variable"),
            (dir.path() / "BBSDEV.DRP").string());
  EXPECT_EQ(ReportLine(text, "bbsdev settings"), "1");
  EXPECT_EQ(ReportLine(text, "file"), "1.0\r");
  EXPECT_EQ(ReportLine(text, "fds"), "0 1 2 7");
}

// The hang-up and the board's signals end the door by the ladder: SIGHUP,
// then SIGTERM 5 s later, then SIGKILL 5 s after that, its children too.
TEST(DoorSessionEndToEndTest, TheCallersHangUpEndsTheDoorByTheLadder) {
  const struct {
    const char* what;
    const char* ignored;
    double at_least;
    bool stopped = false;  // the door is stopped when the caller hangs up
  } cases[] = {
      {"a door that ends on SIGHUP", "", 0},
      {"a door that ignores SIGHUP", "ignore=HUP", 5},
      {"a door that ignores SIGHUP and SIGTERM", "ignore=HUP ignore=TERM", 10},
      // SIGCONT follows SIGHUP, or a stopped door would wait for the kill.
      {"a stopped door that ends on SIGHUP", "", 0, true},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    Call call;
    const std::string report = (dir.path() / "report").string();
    BoardRun run({"--socket", "7", "--run",
                  std::string(kDoor) + " " + c.ignored +
                      " child report=" + report + " sleep",
                  kDoor32Line},
                 dir.path(), &call);
    ASSERT_TRUE(AppearsWithin(report, 10)) << c.what;
    const std::string lines = ReadWhole(report).value_or("");
    const pid_t child = std::stoi(ReportLine(lines, "child"));
    if (c.stopped) {
      const pid_t door = std::stoi(ReportLine(lines, "pid"));
      ASSERT_EQ(::kill(door, SIGSTOP), 0);
      for (int tries = 0; StateOf(door) != 'T' && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      ASSERT_EQ(StateOf(door), 'T');
    }
    const auto hung_up = Clock::now();
    call.HangUp();
    const BoardRunResult result = run.Finish();
    const double seconds =
        std::chrono::duration<double>(Clock::now() - hung_up).count();
    EXPECT_EQ(result.exit_status, 129) << c.what;
    EXPECT_EQ(result.errors,
              "korvanex: the caller hung up; the door was ended\n")
        << c.what;
    EXPECT_GE(seconds, c.at_least) << c.what;
    EXPECT_LT(seconds, c.at_least + 1) << c.what;
    // The steps are waited for, not polled for in a loop.
    EXPECT_LT(result.cpu_seconds, 0.5) << c.what;
    EXPECT_FALSE(Runs(child)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR32.SYS")) << c.what;
  }
}

// A door that exits by itself gives its own status, with no line, and what
// it left in its group is ended silently, by the same ladder.
TEST(DoorSessionEndToEndTest, WhatTheDoorLeftBehindIsEndedSilently) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  const BoardRunResult result = RunAsBoard(
      {"--run",
       std::string(kDoor) + " ignore=HUP child report=" + report + " status=2",
       "DOORSYS", "1", "38400", "C", "100", "30", "12", "ANN"},
      dir.path());
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_EQ(result.errors, "");
  EXPECT_GE(result.seconds, 5);
  EXPECT_LT(result.seconds, 6);
  EXPECT_FALSE(
      Runs(std::stoi(ReportLine(ReadWhole(report).value_or(""), "child"))));
}

// What the door started in a session of its own (a daemon) is the door's
// too: it ends by the same ladder, and korvanex waits for it.
TEST(DoorSessionEndToEndTest, ADaemonTheDoorStartedEndsWithIt) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  const BoardRunResult result = RunAsBoard(
      {"--run", std::string(kDoor) + " daemon report=" + report + " status=3",
       "DOORSYS", "1", "38400", "C", "100", "30", "12", "ANN"},
      dir.path());
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.errors, "");
  EXPECT_LT(result.seconds, 5);
  EXPECT_FALSE(
      Runs(std::stoi(ReportLine(ReadWhole(report).value_or(""), "child"))));
}

TEST(DoorSessionEndToEndTest, EachEndGivesItsStatus) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "bin");
  dir.WriteFile("bin/not-a-program", "just text\n");
  ::chmod((dir.path() / "bin/not-a-program").c_str(), 0755);
  const std::string door(kDoor);
  const struct {
    std::string command;
    int status;
    std::string errors;
  } cases[] = {
      {door, 0, ""},
      {door + " status=3", 3, ""},
      {door + " die=9", 137, ""},
      {door + " die=15", 143, ""},
      {"no-such-door-anywhere %f", 127,
       "korvanex: no-such-door-anywhere: not found; the door was not "
       "started\n"},
      {"./bin/missing", 127,
       "korvanex: ./bin/missing: not found; the door was not started\n"},
      {"./bin/not-a-program", 126,
       "korvanex: ./bin/not-a-program: Exec format error; the door was not "
       "started\n"},
      {"./bin", 126,
       "korvanex: ./bin: Permission denied; the door was not started\n"},
  };
  for (const auto& c : cases) {
    const BoardRunResult result =
        RunAsBoard({"--run", c.command, "DOORSYS", "1", "38400", "C", "100",
                    "30", "12", "ANN", "LEE"},
                   dir.path());
    EXPECT_EQ(result.exit_status, c.status) << c.command;
    EXPECT_EQ(result.errors, c.errors) << c.command;
    EXPECT_EQ(result.output, "") << c.command;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR.SYS")) << c.command;
  }
}

// A socket the board names that korvanex does not have open, or a number
// that names a file, cannot reach the door: nothing is written or started.
TEST(DoorSessionEndToEndTest, ASocketThatIsNotOpenStartsNoDoor) {
  for (const char* number : {"7", "9"}) {
    ScopedTempDir dir;
    const BoardRunResult result = RunAsBoard(
        {"--socket", number, "--run", kDoor, kDoor32Line}, dir.path());
    EXPECT_EQ(result.exit_status, 1) << number;
    EXPECT_EQ(result.errors, std::string("korvanex: --socket ") + number +
                                 " is no open socket\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR32.SYS"));
  }
}

TEST(DoorSessionEndToEndTest, ASignalToKorvanexEndsTheDoor) {
  // Every signal whose default would end korvanex and leave the door.
  for (const int signal :
       {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
        SIGPROF, SIGIO, SIGPWR, SIGXCPU, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX}) {
    ScopedTempDir dir;
    const std::string report = (dir.path() / "report").string();
    BoardRun run({"--run", std::string(kDoor) + " report=" + report + " sleep",
                  "DOORSYS", "1", "38400", "C", "100", "30", "12", "ANN"},
                 dir.path(), nullptr);
    ASSERT_TRUE(AppearsWithin(report, 10)) << signal;
    ::kill(run.pid(), signal);
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 129) << signal;
    EXPECT_EQ(result.errors,
              "korvanex: a signal to stop arrived; the door was ended\n")
        << signal;
    EXPECT_LT(result.seconds, 5) << signal;
  }
}

// Killed outright, korvanex leaves the door a SIGHUP at once, from its
// keeper; the file then stays.
TEST(DoorSessionEndToEndTest, ADoorNeverOutlivesKorvanexUnseen) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  const std::string mark = (dir.path() / "hung-up").string();
  BoardRun run({"--run",
                std::string(kDoor) + " hup-mark=" + mark + " report=" + report +
                    " sleep",
                "DOORSYS", "1", "38400", "C", "100", "30", "12", "ANN"},
               dir.path(), nullptr);
  ASSERT_TRUE(AppearsWithin(report, 10));
  run.Kill();
  EXPECT_TRUE(AppearsWithin(mark, 5));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "DOOR.SYS"));
  // A door that did outlive it is ended here, so the test leaves nothing.
  ::kill(std::stoi(ReportLine(ReadWhole(report).value_or(""), "pid")), SIGKILL);
}

// A door that ignores SIGHUP and has started a daemon, for a caller on the
// board's socket; its report names both.
std::vector<std::string> DoorIgnoringTheHangUp(const std::string& report) {
  return {"--socket", "7", "--run",
          std::string(kDoor) + " ignore=HUP daemon report=" + report + " sleep",
          kDoor32Line};
}

// Killed outright, korvanex leaves the door to its keeper, which takes the
// steps korvanex did not: a door that ignores SIGHUP, and the daemon it
// started, end on SIGTERM 5 s after the last step korvanex took (at once
// when it took none), and the keeper then exits too.
TEST(DoorSessionEndToEndTest, TheKeeperEndsTheDoorWhenKorvanexIsKilled) {
  const struct {
    const char* what;
    int hung_up_before = -1;  // seconds the caller's hang-up precedes the kill
    double ends_after;        // seconds after the kill
  } cases[] = {
      {"killed while the door runs", -1, 5},
      {"killed 2 s into the ending", 2, 3},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    Call call;
    const std::string report = (dir.path() / "report").string();
    BoardRun run(DoorIgnoringTheHangUp(report), dir.path(), &call);
    ASSERT_TRUE(AppearsWithin(report, 10)) << c.what;
    const std::string lines = ReadWhole(report).value_or("");
    const pid_t door = std::stoi(ReportLine(lines, "pid"));
    const pid_t daemon = std::stoi(ReportLine(lines, "child"));
    const pid_t keeper = ParentOf(door);
    ASSERT_NE(keeper, run.pid()) << c.what;
    if (c.hung_up_before >= 0) {
      call.HangUp();
      std::this_thread::sleep_for(std::chrono::seconds(c.hung_up_before));
    }
    run.Kill();
    const double seconds = SecondsUntilEnded(door, 15);
    EXPECT_GE(seconds, c.ends_after - 0.2) << c.what;
    EXPECT_LT(seconds, c.ends_after + 1) << c.what;
    EXPECT_GE(SecondsUntilEnded(daemon, 2), 0) << c.what;
    EXPECT_GE(SecondsUntilEnded(keeper, 2), 0) << c.what;
    // Whatever outlived the run is ended here, so a failure leaves nothing.
    for (const pid_t pid : {door, daemon}) {
      if (Runs(pid)) ::kill(pid, SIGKILL);
    }
  }
}

// A keeper killed outright leaves the door to korvanex, which then ends it
// by the same steps itself.
TEST(DoorSessionEndToEndTest, KorvanexEndsTheDoorWhenItsKeeperIsKilled) {
  ScopedTempDir dir;
  Call call;
  const std::string report = (dir.path() / "report").string();
  BoardRun run(DoorIgnoringTheHangUp(report), dir.path(), &call);
  ASSERT_TRUE(AppearsWithin(report, 10));
  const std::string lines = ReadWhole(report).value_or("");
  const pid_t door = std::stoi(ReportLine(lines, "pid"));
  const pid_t keeper = ParentOf(door);
  ASSERT_EQ(::kill(keeper, SIGKILL), 0);
  ASSERT_GE(SecondsUntilEnded(keeper, 2), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto hung_up = Clock::now();
  call.HangUp();
  const BoardRunResult result = run.Finish();
  const double seconds =
      std::chrono::duration<double>(Clock::now() - hung_up).count();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_EQ(result.errors,
            "korvanex: the caller hung up; the door was ended\n");
  EXPECT_GE(seconds, 5);
  EXPECT_LT(seconds, 6);
  const pid_t daemon = std::stoi(ReportLine(lines, "child"));
  EXPECT_FALSE(Runs(door));
  EXPECT_FALSE(Runs(daemon));
  // Whatever outlived the run is ended here, so a failure leaves nothing.
  for (const pid_t pid : {door, daemon}) {
    if (Runs(pid)) ::kill(pid, SIGKILL);
  }
}

TEST(DoorSessionEndToEndTest, RemovesOnlyTheFileItWrote) {
  const std::string door(kDoor);
  {
    ScopedTempDir dir;
    const BoardRunResult kept =
        RunAsBoard({"--keep", "--run", door, "DOORSYS", "1", "38400", "C",
                    "100", "30", "12", "ANN"},
                   dir.path());
    EXPECT_EQ(kept.exit_status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "DOOR.SYS"));
  }
  {
    // Another file under the door file's name stays.
    ScopedTempDir dir;
    const BoardRunResult swapped =
        RunAsBoard({"--run", door + " swap=%f", "DOORSYS", "1", "38400", "C",
                    "100", "30", "12", "ANN"},
                   dir.path());
    EXPECT_EQ(swapped.exit_status, 0);
    EXPECT_EQ(swapped.errors,
              "korvanex: DOOR.SYS was kept: its name leads to another file "
              "now\n");
    EXPECT_EQ(dir.ReadFile("DOOR.SYS"), "another file\r\n");
  }
  {
    // The file the door rewrote in place, as door kits do, is still the
    // file written: it goes, whatever it holds now.
    ScopedTempDir dir;
    const BoardRunResult rewritten =
        RunAsBoard({"--run", door + " rewrite=%f", "DOORSYS", "1", "38400", "C",
                    "100", "30", "12", "ANN"},
                   dir.path());
    EXPECT_EQ(rewritten.exit_status, 0);
    EXPECT_EQ(rewritten.errors, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR.SYS"));
  }
  {
    // The board's own file, rewritten in place, stays.
    ScopedTempDir dir;
    dir.WriteFile("DOOR32.SYS",
                  "2\r\n7\r\n38400\r\nBoard\r\n1\r\nAnn Lee\r\nAnn\r\n100\r\n"
                  "30\r\n1\r\n12\r\n");
    Call call;
    const BoardRunResult from =
        RunAsBoard({"--from", "DOOR32.SYS", "--out", "DOOR32.SYS", "--run",
                    door, "DOOR32"},
                   dir.path(), &call);
    EXPECT_EQ(from.exit_status, 0) << from.errors;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "DOOR32.SYS"));
  }
  {
    // With --dir the door runs there and finds the file by its full path.
    ScopedTempDir dir;
    std::filesystem::create_directory(dir.path() / "doors");
    const std::string report = (dir.path() / "report").string();
    const BoardRunResult elsewhere = RunAsBoard(
        {"--dir", "doors", "--run", door + " report=" + report + " file=%f",
         "--out", "node 12.sys", "DOORSYS", "1", "38400", "C", "100", "30",
         "12", "ANN"},
        dir.path());
    EXPECT_EQ(elsewhere.exit_status, 0) << elsewhere.errors;
    const std::string text = ReadWhole(report).value_or("");
    EXPECT_EQ(ReportLine(text, "file"), "COM1:\r");
    EXPECT_EQ(ReportLine(text, "directory"), (dir.path() / "doors").string());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "node 12.sys"));
  }
}

// A handle a board's DOOR32.SYS names is passed on only when it is a
// socket: korvanex's other descriptors (9 is the null device here) never
// reach the door.
TEST(DoorSessionEndToEndTest, AHandleThatIsNoSocketStartsNothing) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  dir.WriteFile("DOOR32.SYS",
                "2\r\n9\r\n38400\r\nBoard\r\n1\r\nAnn Lee\r\nAnn\r\n100\r\n"
                "30\r\n1\r\n12\r\n");
  const BoardRunResult result =
      RunAsBoard({"--from", "DOOR32.SYS", "--out", "door32.sys", "--run",
                  std::string(kDoor) + " report=" + report, "DOOR32"},
                 dir.path());
  EXPECT_EQ(result.exit_status, 126);
  EXPECT_EQ(result.errors,
            std::string("korvanex: ") + kDoor +
                ": the caller's socket 9 is no socket; the door was not "
                "started\n");
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "door32.sys"));
}

// The door file is held, locked, while its door runs: a second run for the
// same file is refused at once, as one another program holds, and the
// file stays the first caller's.
TEST(DoorSessionEndToEndTest,
     ASecondRunForTheSameFileIsRefusedWhileTheDoorRuns) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  BoardRun first({"--run", std::string(kDoor) + " report=" + report + " sleep",
                  "DOORSYS", "1", "38400", "C", "100", "30", "12", "ANN"},
                 dir.path(), nullptr);
  ASSERT_TRUE(AppearsWithin(report, 10));
  const std::string written = dir.ReadFile("DOOR.SYS").value_or("");
  const BoardRunResult second =
      RunAsBoard({"--run", std::string(kDoor), "DOORSYS", "1", "38400", "C",
                  "100", "30", "12", "BOB"},
                 dir.path());
  EXPECT_EQ(second.exit_status, 1);
  EXPECT_EQ(second.errors,
            "korvanex: DOOR.SYS: Permission denied (70): another run or "
            "program holds the file\n");
  EXPECT_EQ(dir.ReadFile("DOOR.SYS").value_or(""), written);
  ::kill(first.pid(), SIGTERM);
  EXPECT_EQ(first.Finish().exit_status, 129);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR.SYS"));
}

// With --run a door file cut short by a full disk or a size limit is
// removed, --keep or not: nothing would read it. The status and the line
// stay those of the failed file.
TEST(DoorSessionEndToEndTest, AHalfWrittenDoorFileIsRemoved) {
  for (const bool keep : {false, true}) {
    ScopedTempDir dir;
    std::vector<std::string> arguments = {"--run",  std::string(kDoor),
                                          "DOOR32", "1",
                                          "38400",  "C",
                                          "100",    "30",
                                          "12",     "ANN"};
    if (keep) arguments.insert(arguments.begin(), "--keep");
    const ProcessResult result = RunKorvanexProcess(
        arguments, {.working_directory = dir.path(), .file_size_limit = 5});
    EXPECT_EQ(result.exit_status, 1) << keep;
    EXPECT_EQ(result.errors, "korvanex: DOOR32.SYS: Disk full (61)\n") << keep;
    EXPECT_TRUE(dir.Snapshot().empty()) << keep;
  }
}

// --dir and --dosbox follow a link only as a file's path does: another
// user's link on the way is refused before anything is written, so a run as
// root never runs that user's choice of directory.
TEST(DoorSessionEndToEndTest, TheDoorsDirectoryFollowsNoOtherUsersLink) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "planting another user's link needs root";
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "doors");
  std::filesystem::create_directory_symlink("doors", dir.path() / "planted");
  ASSERT_EQ(::lchown((dir.path() / "planted").c_str(), 65534, 65534), 0);
  for (const char* option : {"--dir", "--dosbox"}) {
    const BoardRunResult result =
        RunAsBoard({option, "planted", "--run", std::string(kDoor), "GAP", "1",
                    "2400", "C", "100", "30", "1", "ANN"},
                   dir.path());
    EXPECT_EQ(result.exit_status, 1) << option;
    EXPECT_EQ(result.errors,
              std::string("korvanex: ") + option +
                  " planted: Permission denied: a link of another user's is "
                  "on the way to it\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR.SYS")) << option;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "doors" / "DOOR.SYS"))
        << option;
  }
}

// While it runs, the door has the terminal's foreground, and korvanex has it
// back after.
// The door has the terminal's foreground while it runs, and korvanex's own
// group has it back afterwards: a program the shell runs next in that
// group has it too.
TEST(DoorSessionEndToEndTest, TheDoorHasTheTerminalsForeground) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  const std::string after = (dir.path() / "after").string();
  ProcessOptions options;
  options.working_directory = dir.path();
  options.terminal = true;
  options.then_in_shell = std::string(kDoor) + " report=" + after;
  const ProcessResult result = RunKorvanexProcess(
      {"--run", std::string(kDoor) + " report=" + report, "DOORSYS", "1",
       "38400", "C", "100", "30", "12", "ANN"},
      options);
  EXPECT_EQ(result.exit_status, 0);
  const std::string door = ReadWhole(report).value_or("");
  const std::string next = ReadWhole(after).value_or("");
  EXPECT_EQ(ReportLine(door, "foreground"), "yes");
  EXPECT_EQ(ReportLine(door, "leads its group"), "yes");
  EXPECT_EQ(ReportLine(next, "foreground"), "yes");
}

// Ctrl-Z at the terminal stops the door, and korvanex then does as a
// shell does for a job: it takes the terminal back and stops itself, so the
// shell that started it sees it stopped; continued, it gives the terminal
// to the door again and continues it.
TEST(DoorSessionEndToEndTest, CtrlZStopsTheDoorAndKorvanexAsOneJob) {
  ScopedTempDir dir;
  const std::string report = (dir.path() / "report").string();
  int terminal = -1;
  const pid_t korvanex = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(korvanex, 0);
  if (korvanex == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(125);
    const std::string door =
        std::string(kDoor) + " report=" + report + " sleep";
    ::execl(KORVANEX_EXE, KORVANEX_EXE, "--run", door.c_str(), "DOORSYS", "1",
            "38400", "C", "100", "30", "12", "ANN",
            static_cast<char*>(nullptr));
    ::_exit(125);
  }
  // A check that fails leaves no korvanex behind (nor its door, which dies
  // with it).
  struct KilledAtTheEnd {
    pid_t pid;
    ~KilledAtTheEnd() {
      if (pid <= 0) return;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } killed{korvanex};
  ASSERT_TRUE(AppearsWithin(report, 10));
  const pid_t door =
      std::stoi(ReportLine(ReadWhole(report).value_or(""), "pid"));
  ASSERT_EQ(::tcgetpgrp(terminal), door);
  ASSERT_EQ(::write(terminal, "\x1a", 1), 1);  // Ctrl-Z
  int status = 0;
  pid_t seen = 0;
  for (int i = 0; i < 100 && seen == 0; ++i) {
    seen = ::waitpid(korvanex, &status, WNOHANG | WUNTRACED);
    if (seen == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(seen, korvanex);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(StateOf(door), 'T');
  EXPECT_EQ(::tcgetpgrp(terminal), korvanex);

  ::kill(korvanex, SIGCONT);
  for (int i = 0; i < 100 && StateOf(door) == 'T'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(StateOf(door), 'T');
  EXPECT_EQ(::tcgetpgrp(terminal), door);

  ::kill(korvanex, SIGTERM);
  ASSERT_EQ(::waitpid(korvanex, &status, 0), korvanex);
  killed.pid = 0;
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 129);
  ::close(terminal);
}

// Once, end to end: a minute's time limit ends the door after 60 s.
TEST(DoorSessionEndToEndTest, TheTimeLimitEndsTheDoor) {
  ScopedTempDir dir;
  const BoardRunResult result =
      RunAsBoard({"--run", std::string(kDoor) + " sleep", "DOORSYS", "1",
                  "38400", "C", "100", "1", "12", "ANN"},
                 dir.path());
  EXPECT_EQ(result.exit_status, 124);
  EXPECT_EQ(result.errors,
            "korvanex: time ran out after 1 minute; the door was ended\n");
  EXPECT_GE(result.seconds, 60);
  EXPECT_LT(result.seconds, 61);
}

// A DOS door under headless DOSBox, its caller on a loopback TCP
// connection bridged to COM1; korvanex's private directory is made in the
// test's own TMPDIR, so the test sees that it is gone after.
// A door on a terminal of korvanex's (--pty), its caller a telnet
// connection on the board's socket.
std::vector<std::string> TerminalRun(
    const std::string& door, const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"--socket", "7", "--pty"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.insert(arguments.end(),
                   {"--run", std::string(kDoor) + " " + door, "DOOR32", "1",
                    "38400", "C", "100", "30", "2", "ANN", "LEE"});
  return arguments;
}

// The door has a raw terminal of 80 by 24, its controlling one in a session
// of its own, TERM=ansi when the board sets no TERM, and its file says it
// is on its standard streams; the caller's hang-up gives it SIGHUP.
TEST(TerminalDoorEndToEndTest, TheDoorHasARawTerminalOfItsOwn) {
  ScopedTempDir dir;
  Call call;
  const std::string mark = (dir.path() / "hung-up").string();
  BoardRun run(
      TerminalRun("tty-report hup-mark=" + mark + " sleep", {"--keep"}),
      dir.path(), &call, {"TERM"});
  EXPECT_EQ(call.Receive("raw: yes\r\n"),
            "terminal: yes\r\nsession leader: yes\r\ncontrolling: yes\r\n"
            "size: 80x24\r\nTERM: ansi\r\nraw: yes\r\n");
  call.HangUp();
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_EQ(result.errors,
            "korvanex: the caller hung up; the door was ended\n");
  EXPECT_TRUE(std::filesystem::exists(mark));
  EXPECT_EQ(ReadWhole(dir.path() / "DOOR32.SYS").value_or("").substr(0, 13),
            "0\r\n0\r\n38400\r\n");
}

// The board's TERM is the door's.
TEST(TerminalDoorEndToEndTest, TheBoardsTermIsKept) {
  ScopedTempDir dir;
  Call call;
  BoardRun run(TerminalRun("tty-report"), dir.path(), &call, {"TERM=vt100"});
  EXPECT_NE(call.Receive("raw: ").find("TERM: vt100\r\n"), std::string::npos);
  EXPECT_EQ(run.Finish().exit_status, 0);
}

// Every key arrives once: under telnet a doubled 0xFF is one, CR NUL is
// CR and a command is removed; with --raw every byte is the door's.
TEST(TerminalDoorEndToEndTest, KeysArriveOnceAndUnchanged) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::string keys;
    const char* count;  // of the bytes the door reads
    std::string door_got;
  } cases[] = {
      {"telnet",
       {},
       "a\xff\xff\r\0\xff\xfb\x01"
       "b\x01\x7f"s,
       "6",
       "<61><ff><0d><62><01><7f>"},
      {"raw", {"--raw"}, "a\xff\r\0b\x01"s, "6", "<61><ff><0d><00><62><01>"},
      {"utf8", {"--utf8"}, "\xc3\xa9\xe2\x96\x88?!", "4", "<82><db><3f><21>"},
  };
  for (const auto& c : cases) {
    ScopedTempDir dir;
    Call call;
    BoardRun run(TerminalRun(std::string("say=ready hex=") + c.count + " say=",
                             c.options),
                 dir.path(), &call);
    ASSERT_EQ(call.Receive("ready\r\n"), "ready\r\n") << c.what;
    call.Send(c.keys);
    EXPECT_EQ(call.Receive(c.door_got + "\r\n"), c.door_got + "\r\n") << c.what;
    EXPECT_EQ(run.Finish().exit_status, 0) << c.what;
  }
}

// With --utf8 the door's CP437 reaches the caller as UTF-8.
TEST(TerminalDoorEndToEndTest, Cp437ReachesAUtf8CallerAsUtf8) {
  ScopedTempDir dir;
  Call call;
  BoardRun run(TerminalRun("say=\xdb\x82\xc9\xcd\xbb", {"--utf8"}), dir.path(),
               &call);
  EXPECT_EQ(call.Receive("\r\n"), "█é╔═╗\r\n");
  EXPECT_EQ(run.Finish().exit_status, 0);
}

// A window-size report sets the terminal's size, and the door gets
// SIGWINCH.
TEST(TerminalDoorEndToEndTest, AWindowSizeReportChangesTheSize) {
  ScopedTempDir dir;
  Call call;
  BoardRun run(TerminalRun("await-winch"), dir.path(), &call);
  ASSERT_EQ(call.Receive("waiting\r\n"), "waiting\r\n");
  call.Send("\xff\xfa\x1f\x00\x84\x00\x30\xff\xf0"s);
  EXPECT_EQ(call.Receive("\r\n"), "size: 132x48\r\n");
  EXPECT_EQ(run.Finish().exit_status, 0);
}

// What the door wrote just before it exited reaches the caller whole, a
// slow caller too.
TEST(TerminalDoorEndToEndTest, AMegabyteWrittenBeforeTheEndArrivesWhole) {
  ScopedTempDir dir;
  Call call(4096);
  BoardRun run(TerminalRun("flood=1048576 status=3"), dir.path(), &call);
  std::string expected;
  for (int i = 0; i < 1048576; ++i) expected += static_cast<char>('a' + i % 23);
  const std::string got = call.ReceiveSlowly(expected.size(), 30);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(run.Finish().exit_status, 3);
}

// Whether another process holds a lock on path now.
bool LockedByAnother(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

// A second caller finds the door's directory held (--alone): it is told
// so, and nothing is written.
TEST(AloneEndToEndTest, ASecondCallerIsTurnedAway) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "doors");
  LockHolder other_node(dir.path() / "doors", LockHolder::Kind::kFlock);
  ASSERT_TRUE(other_node.locked());
  Call call;
  const BoardRunResult result =
      RunAsBoard({"--socket", "7", "--alone", "--dir", "doors", "--run", kDoor,
                  kDoor32Line},
                 dir.path(), &call);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors,
            "korvanex: the door in doors is in use on another node\n");
  EXPECT_EQ(call.Receive("later.\r\n"),
            "This door is in use on another node. Please try again later.\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR32.SYS"));
}

// The directory stays held until everything the door started has ended,
// also when korvanex is killed outright: its keeper holds it too.
TEST(AloneEndToEndTest, TheDirectoryIsHeldUntilTheDoorHasEnded) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "doors");
  Call call;
  const std::string report = (dir.path() / "report").string();
  BoardRun run({"--socket", "7", "--alone", "--dir", "doors", "--run",
                std::string(kDoor) + " ignore=HUP report=" + report + " sleep",
                kDoor32Line},
               dir.path(), &call);
  ASSERT_TRUE(AppearsWithin(report, 10));
  const pid_t door =
      std::stoi(ReportLine(ReadWhole(report).value_or(""), "pid"));
  EXPECT_TRUE(LockedByAnother(dir.path() / "doors"));
  run.Kill();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(Runs(door));
  EXPECT_TRUE(LockedByAnother(dir.path() / "doors"));
  ASSERT_GE(SecondsUntilEnded(door, 10), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(LockedByAnother(dir.path() / "doors"));
}

// A caller on korvanex's own terminal gets every byte as it is, typed
// ahead too.
TEST(TerminalDoorEndToEndTest, ACallerOnKorvanexsOwnTerminal) {
  ScopedTempDir dir;
  const ProcessResult result = RunKorvanexProcess(
      {"--pty", "--run", std::string(kDoor) + " say=ready hex=3 say=", "GAP",
       "1", "2400", "C", "100", "30", "1", "ANN"},
      {.working_directory = dir.path(),
       .terminal = true,
       .typeahead = "a\xff",
       .key_prompt = "ready"});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, "ready\r\n<61><ff><6b>\r\n");
}

// Without a socket, korvanex's standard input and output are the caller:
// closed, there is none to relay.
TEST(TerminalDoorEndToEndTest, NoCallerIsRefused) {
  ScopedTempDir dir;
  int errors[2];
  ASSERT_EQ(::pipe2(errors, O_CLOEXEC), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(STDOUT_FILENO);
    if (::chdir(dir.path().c_str()) != 0) ::_exit(125);
    ::execl(KORVANEX_EXE, KORVANEX_EXE, "--pty", "--run", kDoor, "GAP", "1",
            "2400", "C", "100", "30", "1", "ANN", nullptr);
    ::_exit(125);
  }
  ::close(errors[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(errors[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(said,
            "korvanex: --pty needs a caller to relay: --socket, or standard "
            "input and output open\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DOOR.SYS"));
}

class DosDoorEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_.path() / "doors");
    std::filesystem::create_directory(dir_.path() / "tmp");
    std::filesystem::copy_file(KORVANEX_DOS_TEST_DOOR,
                               dir_.path() / "doors" / "DOSDOOR.COM");
    // A door whose batch file loads a FOSSIL driver of its own.
    std::filesystem::copy_file(KORVANEX_POLLED_FOSSIL,
                               dir_.path() / "doors" / "POLLFOS.COM");
    dir_.WriteFile("doors/OWNFOS.BAT", "@POLLFOS\r\n@DOSDOOR /F\r\n");
  }

  BoardRun Start(const std::string& time_left, const Call* call,
                 const std::vector<std::string>& environment = {},
                 const std::string& command = "dosdoor %f") {
    std::vector<std::string> arguments;
    if (call != nullptr) arguments = {"--socket", "7"};
    const std::vector<std::string> line = {
        "--dosbox", "doors", "--run",   command, "DOORSYS", "2",  "38400",
        "C",        "100",   time_left, "3",     "ANN",     "LEE"};
    arguments.insert(arguments.end(), line.begin(), line.end());
    std::vector<std::string> settings{"TMPDIR=" +
                                      (dir_.path() / "tmp").string()};
    settings.insert(settings.end(), environment.begin(), environment.end());
    return BoardRun(arguments, dir_.path(), call, settings);
  }

  // A run whose caller on call passes bytes unchanged (--raw).
  BoardRun StartRaw(const Call* call, const std::string& command) {
    return BoardRun(
        {"--socket", "7", "--raw", "--dosbox", "doors", "--run", command,
         "DOORSYS", "2", "38400", "C", "100", "30", "3", "ANN", "LEE"},
        dir_.path(), call, {"TMPDIR=" + (dir_.path() / "tmp").string()});
  }

  // Nothing of the run is left: no door file, no private directory.
  void ExpectNothingLeft() {
    EXPECT_EQ(SnapshotDirectory(dir_.path() / "doors").size(), 3u);
    EXPECT_TRUE(SnapshotDirectory(dir_.path() / "tmp").empty());
  }

  ScopedTempDir dir_;
};

// The caller's key reaches the door and the door's answer comes back,
// its last bytes before it exits too: the run waits for COM1 to empty
// before DOSBox ends.
TEST_F(DosDoorEndToEndTest, TheCallerTalksToTheDosDoor) {
  const struct {
    const char* key;
    std::string answer;
  } cases[] = {
      {"x", "x"},
      {"b", "b" + std::string(200, 'B')},  // a burst right before the exit
  };
  for (const auto& c : cases) {
    Call call;
    BoardRun run = Start("30", &call);
    EXPECT_EQ(call.Receive("ANN LEE\r\n", 30), "ANN LEE\r\n") << c.key;
    ASSERT_EQ(::write(call.caller, c.key, 1), 1);
    EXPECT_EQ(call.Receive(c.answer), c.answer) << c.key;
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 3) << c.key;
    EXPECT_EQ(result.output, "") << c.key;
    EXPECT_EQ(result.errors, "") << c.key;
    ExpectNothingLeft();
  }
}

// Every byte value passes both ways through DOSBox's COM1, by the caller
// line's rules: under telnet a 0xFF is doubled each way, with --raw every
// byte is as it is, with --utf8 the caller's UTF-8 reaches the door as
// CP437 and comes back as UTF-8.
TEST_F(DosDoorEndToEndTest, EveryByteValuePassesByTheCallersLine) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string telnet_all = all.substr(0, 255) + "\xff\xff";
  // The CP437 half as UTF-8, after 128 plain bytes: 256 bytes for the door.
  const std::string utf8_all =
      all.substr(0, 128) +
      "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
      "\u00a0";
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::string sent;
    std::string back;
  } cases[] = {
      {"telnet", {}, telnet_all, telnet_all},
      {"raw", {"--raw"}, all, all},
      {"utf8", {"--raw", "--utf8"}, utf8_all, utf8_all},
  };
  for (const auto& c : cases) {
    Call call;
    std::vector<std::string> arguments = {"--socket", "7"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const std::vector<std::string> line = {
        "--dosbox", "doors", "--run", "dosdoor /E", "DOORSYS", "2",  "38400",
        "C",        "100",   "30",    "3",          "ANN",     "LEE"};
    arguments.insert(arguments.end(), line.begin(), line.end());
    BoardRun run(arguments, dir_.path(), &call,
                 {"TMPDIR=" + (dir_.path() / "tmp").string()});
    ASSERT_EQ(call.Receive("echo\r\n", 30), "echo\r\n") << c.what;
    call.Send(c.sent);
    const std::string back = call.Receive(c.back, 30);
    EXPECT_EQ(back.size(), c.back.size()) << c.what;
    EXPECT_TRUE(back == c.back) << c.what;
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 4) << c.what;
    EXPECT_EQ(result.errors, "") << c.what;
  }
}

// Each way of naming the door runs the door itself: typed with its
// extension, a batch file that runs the program, and a door named like a
// command of DOSBox's shell (DOSBox's own ECHO ran in 1.3). And the door
// starts with its carrier up, as a kit that checks it needs: DTR raised,
// DOSBox connected before the door runs.
TEST_F(DosDoorEndToEndTest, EachWayOfNamingTheDoorRunsIt) {
  dir_.WriteFile("doors/GO.BAT", "@DOSDOOR %1\r\n");
  std::filesystem::copy_file(KORVANEX_DOS_TEST_DOOR,
                             dir_.path() / "doors" / "ECHO.COM");
  const struct {
    const char* command;
    const char* greeting;
  } cases[] = {
      {"DOSDOOR.COM %f", "ANN LEE\r\n"},
      {"go %f", "ANN LEE\r\n"},
      {"echo %f", "ANN LEE\r\n"},
      {"dosdoor /C %f", "DCD=1\r\nANN LEE\r\n"},
  };
  for (const auto& c : cases) {
    Call call;
    BoardRun run = Start("30", &call, {}, c.command);
    EXPECT_EQ(call.Receive("ANN LEE\r\n", 30), c.greeting) << c.command;
    ASSERT_EQ(::write(call.caller, "x", 1), 1);
    EXPECT_EQ(call.Receive("x"), "x") << c.command;
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 3) << c.command;
    EXPECT_EQ(result.errors, "") << c.command;
  }
}

// A door as a kit writes it finds korvanex's FOSSIL (by its init and by
// the signature at its handler) and the carrier up, on the UART as through
// the FOSSIL, and every byte value passes both ways; a FOSSIL driver the
// door's batch file loads over korvanex's takes INT 14h, and works.
TEST_F(DosDoorEndToEndTest, AKitsDoorFindsTheFossilAndTheCarrier) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const struct {
    const char* command;
    const char* greeting;
  } cases[] = {
      {"dosdoor /U", "uart\r\n"},
      {"dosdoor /F", "fossil korvanex KVXFOS COM1\r\n"},
      {"ownfos", "fossil the tests' FOSSIL\r\n"},
  };
  for (const auto& c : cases) {
    Call call;
    BoardRun run = StartRaw(&call, c.command);
    ASSERT_EQ(call.Receive(c.greeting, 30), c.greeting) << c.command;
    call.Send(all);
    const std::string back = call.Receive(all, 30);
    EXPECT_TRUE(back == all) << c.command << ": " << back.size() << " bytes";
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 4) << c.command;
    EXPECT_EQ(result.errors, "") << c.command;
  }
}

// A caller at a terminal, korvanex's own standard input and output: the
// key typed reaches the door and the door's bytes come back, nothing else.
TEST_F(DosDoorEndToEndTest, ACallerAtATerminalTalksToTheDosDoor) {
  ProcessOptions options;
  options.working_directory = dir_.path();
  options.terminal = true;
  options.typeahead = "x";
  options.environment = {"TMPDIR=" + (dir_.path() / "tmp").string()};
  const ProcessResult result =
      RunKorvanexProcess({"--dosbox", "doors", "--run", "dosdoor %f", "DOORSYS",
                          "2", "38400", "C", "100", "1", "3", "ANN", "LEE"},
                         options);
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.output, "ANN LEE\r\nx");
  ExpectNothingLeft();
}

// A door that does not watch its carrier is ended once its 10 seconds
// are over, by the steps of --run.
TEST_F(DosDoorEndToEndTest, TheCallersCloseEndsDosBox) {
  Call call;
  BoardRun run = Start("30", &call);
  EXPECT_EQ(call.Receive("ANN LEE\r\n", 30), "ANN LEE\r\n");
  const auto hung_up = Clock::now();
  call.HangUp();
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_EQ(result.errors,
            "korvanex: the caller hung up; the door was ended\n");
  const double seconds =
      std::chrono::duration<double>(Clock::now() - hung_up).count();
  EXPECT_GE(seconds, 10);
  EXPECT_LT(seconds, 12);
  ExpectNothingLeft();
}

// Every end korvanex makes drops the door's carrier first: a door that
// watches it, on the UART or through the FOSSIL, saves its record and
// ends by itself within a moment, and the line says so, with the status
// of the end (129 for the hang-up and the signal).
TEST_F(DosDoorEndToEndTest, TheDoorSavesOnTheLostCarrier) {
  const struct {
    const char* command;
    const char* greeting;
    bool signal;  // a signal to korvanex, else the caller's hang-up
    const char* errors;
  } cases[] = {
      {"dosdoor /U", "uart\r\n", false,
       "korvanex: the caller hung up; the door ended on the lost carrier "
       "(errorlevel 3)\n"},
      {"dosdoor /F", "fossil korvanex KVXFOS COM1\r\n", false,
       "korvanex: the caller hung up; the door ended on the lost carrier "
       "(errorlevel 3)\n"},
      {"dosdoor /F", "fossil korvanex KVXFOS COM1\r\n", true,
       "korvanex: a signal to stop arrived; the door ended on the lost "
       "carrier (errorlevel 3)\n"},
      // The carrier's loss is made on the UART: another FOSSIL reads it.
      {"ownfos", "fossil the tests' FOSSIL\r\n", false,
       "korvanex: the caller hung up; the door ended on the lost carrier "
       "(errorlevel 3)\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_.path() / "doors" / "SAVED.DAT");
    Call call;
    BoardRun run = StartRaw(&call, c.command);
    ASSERT_EQ(call.Receive(c.greeting, 30), c.greeting) << c.command;
    const auto ended = Clock::now();
    if (c.signal) {
      ::kill(run.pid(), SIGTERM);
    } else {
      call.HangUp();
    }
    const BoardRunResult result = run.Finish();
    EXPECT_EQ(result.exit_status, 129) << c.command;
    EXPECT_EQ(result.errors, c.errors) << c.command;
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - ended).count(), 5)
        << c.command;
    EXPECT_EQ(
        ReadWhole((dir_.path() / "doors" / "SAVED.DAT").string()).value_or(""),
        "saved\r\n")
        << c.command;
  }
}

// The pid of the process whose command line names path, 0 for none.
pid_t ProcessNaming(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string command =
        ReadWhole((entry.path() / "cmdline").string()).value_or("");
    if (command.find(path) != std::string::npos) return std::stoi(name);
  }
  return 0;
}

// korvanex killed outright closes DOSBox's connection with it, so the
// carrier drops all the same: a door that watches it saves and ends, one
// that does not is ended by the keeper after its 10 seconds.
TEST_F(DosDoorEndToEndTest, TheCarrierDropsWhenKorvanexIsKilled) {
  const struct {
    const char* command;
    const char* greeting;
    bool saves;
  } cases[] = {
      {"dosdoor /F", "fossil korvanex KVXFOS COM1\r\n", true},
      {"dosdoor /E", "echo\r\n", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir_.path() / "doors" / "SAVED.DAT");
    Call call;
    BoardRun run = StartRaw(&call, c.command);
    ASSERT_EQ(call.Receive(c.greeting, 30), c.greeting) << c.command;
    const pid_t dos_box = ProcessNaming((dir_.path() / "tmp").string());
    ASSERT_GT(dos_box, 0) << c.command;
    run.Kill();
    const double ended = SecondsUntilEnded(dos_box, 20);
    if (c.saves) {
      EXPECT_GE(ended, 0) << c.command;
      EXPECT_LT(ended, 5) << c.command;
      EXPECT_EQ(ReadWhole((dir_.path() / "doors" / "SAVED.DAT").string())
                    .value_or(""),
                "saved\r\n")
          << c.command;
    } else {
      EXPECT_GE(ended, 9.5) << c.command;
      EXPECT_LT(ended, 12) << c.command;
    }
  }
}

// A caller that sends far more than a door that reads nothing takes, and
// hangs up: the hang-up is seen behind the keys (the door's 10 seconds
// start at once), and the end line counts what was dropped.
TEST_F(DosDoorEndToEndTest, AHangUpBehindKeysTheDoorNeverReadsIsSeen) {
  Call call;
  BoardRun run = StartRaw(&call, "dosdoor /N");
  ASSERT_EQ(call.Receive("idle\r\n", 30), "idle\r\n");
  const std::string keys(16 << 20, 'k');
  std::size_t sent = 0;
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (sent < keys.size() && Clock::now() < until) {
    pollfd room{call.caller, POLLOUT, 0};
    if (::poll(&room, 1, 100) <= 0) continue;
    const ssize_t put = ::send(call.caller, keys.data() + sent,
                               keys.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put > 0) sent += static_cast<std::size_t>(put);
  }
  ASSERT_EQ(sent, keys.size());
  const auto hung_up = Clock::now();
  call.HangUp();
  const BoardRunResult result = run.Finish();
  const double seconds =
      std::chrono::duration<double>(Clock::now() - hung_up).count();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_TRUE(result.errors.starts_with(
      "korvanex: the caller hung up; the door was ended; "))
      << result.errors;
  EXPECT_TRUE(result.errors.ends_with(" bytes from the caller were dropped\n"))
      << result.errors;
  EXPECT_GE(seconds, 10);
  EXPECT_LT(seconds, 12);
}

// Time up drops the carrier too, and the door saves; the caller's socket
// is the board's again, untouched: what the caller sends after it reaches
// the board.
TEST_F(DosDoorEndToEndTest, TimeUpDropsTheCarrierAndKeepsTheCaller) {
  Call call;
  BoardRun run = BoardRun(
      {"--socket", "7", "--raw", "--dosbox", "doors", "--run", "dosdoor /F",
       "DOORSYS", "2", "38400", "C", "100", "1", "3", "ANN", "LEE"},
      dir_.path(), &call, {"TMPDIR=" + (dir_.path() / "tmp").string()});
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 124);
  EXPECT_EQ(result.errors,
            "korvanex: time ran out after 1 minute; the door ended on the "
            "lost carrier (errorlevel 3)\n");
  EXPECT_EQ(
      ReadWhole((dir_.path() / "doors" / "SAVED.DAT").string()).value_or(""),
      "saved\r\n");
  call.Send("z");
  char byte = 0;
  pollfd ready{call.board, POLLIN, 0};
  ASSERT_EQ(::poll(&ready, 1, 5000), 1);
  EXPECT_EQ(::read(call.board, &byte, 1), 1);
  EXPECT_EQ(byte, 'z');
}

TEST_F(DosDoorEndToEndTest, TimeUpEndsDosBox) {
  Call call;
  const BoardRunResult result = Start("0", &call).Finish();
  EXPECT_EQ(result.exit_status, 124);
  EXPECT_EQ(result.errors,
            "korvanex: time ran out after 0 minutes; the door was ended\n");
  ExpectNothingLeft();
}

// Without a socket the caller is korvanex's own standard input and output:
// here the null device, whose end is the caller's hang-up.
TEST_F(DosDoorEndToEndTest, TheEndOfStandardInputIsTheHangUp) {
  const BoardRunResult result = Start("30", nullptr).Finish();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_EQ(result.errors,
            "korvanex: the caller hung up; the door was ended\n");
  ExpectNothingLeft();
}

// A DOSBox that ends before it runs the door is never a status 0, and one
// that never connects to the bridge is ended 30 seconds after it started;
// each has its line and status 126.
TEST_F(DosDoorEndToEndTest, ADosBoxThatFailsTheDoorIsAFailure) {
  const struct {
    const char* script;
    const char* errors;
    double at_least;
    double below;
  } cases[] = {
      {"exit 0", "korvanex: DOSBox ended with status 0 before the door ended\n",
       0, 10},
      {"exec sleep 600",
       "korvanex: DOSBox did not connect to the bridge within 30 seconds; the "
       "door was ended\n",
       30, 40},
  };
  std::filesystem::create_directory(dir_.path() / "bin");
  for (const auto& c : cases) {
    dir_.WriteFile("bin/dosbox", std::string("#!/bin/sh\n") + c.script + "\n");
    ::chmod((dir_.path() / "bin/dosbox").c_str(), 0755);
    Call call;
    const BoardRunResult result =
        Start("30", &call,
              {"PATH=" + (dir_.path() / "bin").string() + ":/usr/bin:/bin"})
            .Finish();
    EXPECT_EQ(result.exit_status, 126) << c.script;
    EXPECT_EQ(result.errors, c.errors) << c.script;
    EXPECT_GE(result.seconds, c.at_least) << c.script;
    EXPECT_LT(result.seconds, c.below) << c.script;
    ExpectNothingLeft();
  }
}

// The caller's close is its hang-up also before DOSBox has connected
// (DOSBox here never does): the end begins at once, not after the 30
// seconds DOSBox has to connect.
TEST_F(DosDoorEndToEndTest, AHangUpBeforeDosBoxConnectsIsSeen) {
  std::filesystem::create_directory(dir_.path() / "bin");
  dir_.WriteFile("bin/dosbox", "#!/bin/sh\nexec sleep 600\n");
  ::chmod((dir_.path() / "bin/dosbox").c_str(), 0755);
  Call call;
  BoardRun run =
      Start("30", &call,
            {"PATH=" + (dir_.path() / "bin").string() + ":/usr/bin:/bin"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  call.HangUp();
  const BoardRunResult result = run.Finish();
  EXPECT_EQ(result.exit_status, 129);
  EXPECT_EQ(result.errors,
            "korvanex: the caller hung up; the door was ended\n");
  EXPECT_LT(result.seconds, 15);
  ExpectNothingLeft();
}

TEST_F(DosDoorEndToEndTest, DosBoxThatIsNotInstalledIsNotFound) {
  Call call;
  const BoardRunResult result =
      Start("30", &call, {"PATH=/nonexistent"}).Finish();
  EXPECT_EQ(result.exit_status, 127);
  EXPECT_EQ(result.errors,
            "korvanex: dosbox: not found; the door was not started\n");
  ExpectNothingLeft();
}

}  // namespace
}  // namespace korvanex::testing
