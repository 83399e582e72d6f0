// The door as a Linux process, held by a keeper of its own (see
// door_keeper_linux.h): a subreaper, close_range, /proc, signalfd and
// POLLRDHUP are Linux's own.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/door_process.h"
#include "platform/posix/door_child_linux.h"
#include "platform/posix/door_keeper_linux.h"
#include "platform/posix/door_relay.h"
#include "platform/posix/monotonic_clock.h"
#include "platform/posix/path_text.h"
#include "platform/posix/process_tree_linux.h"
#include "platform/posix/program_search.h"
#include "platform/posix/terminal_relay_linux.h"

extern char** environ;

namespace korvanex {
namespace {

// Every signal from outside whose default would end korvanex and leave
// the door behind: each is taken as a board's request to stop, as SIGTERM
// is. (SIGPIPE and SIGXFSZ are ignored from the start; the real-time
// signals are added where the set is made.)
constexpr int kStopSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1,
                                SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                                SIGPWR,  SIGXCPU, SIGSTKFLT};

// Calls each with every watched signal, in turn: the stop signals and the
// real-time ones, and SIGCHLD for the door's end. Stops at the first call
// that returns false, and returns whether none did.
template <typename Each>
bool ForEachWatchedSignal(Each each) {
  for (const int signal : kStopSignals) {
    if (!each(signal)) return false;
  }
  // The C library tells the real-time range with a call each time.
  for (int signal = SIGRTMIN, last = SIGRTMAX; signal <= last; ++signal) {
    if (!each(signal)) return false;
  }
  return each(SIGCHLD);
}

sigset_t WatchedSignals() {
  sigset_t watched;
  ::sigemptyset(&watched);
  ForEachWatchedSignal([&watched](int signal) {
    ::sigaddset(&watched, signal);
    return true;
  });
  return watched;
}

int ShellStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

// Whether a signal to stop waits for korvanex.
bool StopSignalPending() {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  // The walk stops at the first stop signal found pending.
  return !ForEachWatchedSignal([&pending](int signal) {
    return signal == SIGCHLD || ::sigismember(&pending, signal) != 1;
  });
}

// The words as execve takes them, in words_in_place when they fit there,
// else in more_words.
template <std::size_t kInPlace>
char** ArgumentVector(const DoorStart& start, char* (&words_in_place)[kInPlace],
                      std::vector<char*>& more_words) {
  char** argv = words_in_place;
  if (start.word_count + 1 > kInPlace) {
    more_words.resize(start.word_count + 1);
    argv = more_words.data();
  }
  std::size_t count = 0;
  for (std::size_t at = 0; count < start.word_count; ++count) {
    argv[count] = const_cast<char*>(start.words.data() + at);
    at = start.words.find('\0', at) + 1;
  }
  argv[count] = nullptr;
  return argv;
}

// The door's environment: korvanex's, with the settings in place of any of
// the same name, which a lookup would find first.
char** DoorEnvironment(std::string_view settings,
                       std::vector<char*>& door_environment) {
  if (settings.empty()) return environ;
  std::vector<std::string_view> added;
  for (std::size_t at = 0; at < settings.size();) {
    const std::size_t end = settings.find('\0', at);
    added.push_back(settings.substr(at, end - at));
    at = end + 1;
  }
  const auto replaced = [&added](std::string_view setting) {
    const std::string_view key = setting.substr(0, setting.find('=') + 1);
    return std::any_of(
        added.begin(), added.end(),
        [key](std::string_view each) { return each.starts_with(key); });
  };
  for (char** setting = environ; *setting != nullptr; ++setting) {
    if (!replaced(*setting)) door_environment.push_back(*setting);
  }
  for (const std::string_view setting : added) {
    door_environment.push_back(const_cast<char*>(setting.data()));
  }
  door_environment.push_back(nullptr);
  return door_environment.data();
}

DoorStartOutcome NotStarted(std::string_view program, int error) {
  return {DoorStartResult::kNotStarted,
          std::string(program),
          std::strerror(error),
          {}};
}

class LinuxDoorProcess final : public DoorProcess {
 public:
  // Built at compile time, so that a run that starts no door pays nothing
  // for it.
  constexpr LinuxDoorProcess() = default;

  // The standard descriptors a board left closed are opened on the null
  // device, so that no file korvanex opens takes their numbers and reaches
  // the door as its input or output. The watched signals are held back
  // from here on, so none can slip between a check and the wait.
  std::optional<Refusal> Prepare() override {
    for (int fd = 0; fd <= 2; ++fd) {
      if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF &&
          ::open("/dev/null", O_RDWR) != fd) {
        return Unprepared(
            "/dev/null could not take the place of a closed "
            "standard stream");
      }
    }
    // The watched signals are held and read from a descriptor the wait
    // polls with the rest: no handler runs, and none is needed for each.
    const sigset_t watched = WatchedSignals();
    if (::sigprocmask(SIG_BLOCK, &watched, nullptr) != 0) {
      return Unprepared("its signals could not be held");
    }
    if (signals_ < 0) {
      signals_ = ::signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
      if (signals_ < 0) return Unprepared("its signals could not be taken");
    }
    // Whatever the door leaves behind when its first process exits comes
    // to korvanex to be reaped and watched.
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
      return Unprepared("korvanex could not become its subreaper");
    }
    return std::nullopt;
  }

  bool CanEnter(std::string_view directory) override {
    return IsDirectoryWith(directory, X_OK);
  }

  DirectoryHoldOutcome HoldDirectory(std::string_view directory) override {
    const PathText path{directory};
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {DirectoryHold::kUnheld, std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return {DirectoryHold::kInUse, {}};
      return {DirectoryHold::kUnheld, std::strerror(error)};
    }
    held_directory_ = fd;
    return {};
  }

  void TellCaller(std::int64_t socket, std::string_view line) override {
    if (socket <= 0 || socket > INT_MAX) return;
    while (!line.empty()) {
      const ssize_t sent = ::send(static_cast<int>(socket), line.data(),
                                  line.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return;
      line.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  bool HoldsSocket(std::int64_t number) override {
    struct stat info {};
    return number <= INT_MAX && ::fstat(static_cast<int>(number), &info) == 0 &&
           S_ISSOCK(info.st_mode);
  }

  // The steps of a start: a signal already waiting starts nothing; the
  // program is found; the child's plan is made; the child is forked and
  // reports whether its exec failed; then the door is watched.
  DoorStartOutcome Start(const DoorStart& start) override {
    if (StopSignalPending()) return {DoorStartResult::kSignalled, {}, {}, {}};
    const std::string_view name = start.words.substr(0, start.words.find('\0'));
    PathText program{PathText::Unfilled{}};
    const DoorStartResult found = FindProgram(name, start.directory, program);
    if (found == DoorStartResult::kNotFound) {
      return {DoorStartResult::kNotFound, std::string(name), "not found", {}};
    }
    if (found == DoorStartResult::kNotStarted) return NotStarted(name, EACCES);
    // A number a board's file gave is passed on only as the socket it
    // says it is: any other descriptor of korvanex's is not the door's.
    if (start.socket > 0 && !HoldsSocket(start.socket)) {
      const bool open = start.socket <= INT_MAX &&
                        ::fcntl(static_cast<int>(start.socket), F_GETFD) >= 0;
      return {DoorStartResult::kNotStarted,
              std::string(name),
              "the caller's socket " + std::to_string(start.socket) +
                  (open ? " is no socket" : " is not open"),
              {}};
    }

    // A door of the usual number of words takes nothing from the heap.
    char* words_in_place[65];
    std::vector<char*> more_words;
    std::vector<char*> door_environment;
    const PathText directory{start.directory};
    ChildPlan plan;
    plan.program = program.c_str();
    plan.argv = ArgumentVector(start, words_in_place, more_words);
    // A terminal of korvanex's is an ANSI terminal unless the board's
    // environment names its own.
    std::string_view settings = start.environment;
    std::string with_term;
    if (start.terminal && ::getenv("TERM") == nullptr) {
      with_term = std::string(settings).append("TERM=ansi", 10);
      settings = with_term;
    }
    plan.environment = DoorEnvironment(settings, door_environment);
    plan.directory = start.directory.empty() ? nullptr : directory.c_str();
    // A relayed door never gets the caller's socket. Its streams are a
    // terminal of korvanex's, or the null device, as DOSBox's log lines
    // must not reach the caller.
    DoorRelay* relay = start.relay;
    if (start.terminal) {
      if (terminal_ == nullptr) terminal_ = new TerminalRelay();
      plan.terminal = terminal_->Open(start.line);
      if (plan.terminal < 0) return NotStarted(name, errno);
      relay = terminal_;
    }
    plan.socket = relay != nullptr ? 0 : static_cast<int>(start.socket);
    if (start.relay != nullptr) {
      plan.null_device = ::open("/dev/null", O_RDWR | O_CLOEXEC);
      if (plan.null_device < 0) return NotStarted(name, errno);
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      const int error = errno;
      for (const int fd : {plan.null_device, plan.terminal}) {
        if (fd >= 0) ::close(fd);
      }
      return NotStarted(name, error);
    }
    int line[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, line) != 0) {
      const int error = errno;
      for (const int fd :
           {report[0], report[1], plan.null_device, plan.terminal}) {
        if (fd >= 0) ::close(fd);
      }
      return NotStarted(name, error);
    }
    plan.report = report[1];
    plan.hold = held_directory_;
    plan.ends_by_carrier = start.ends_by_carrier;
    plan.foreground = relay == nullptr && ::isatty(STDIN_FILENO) == 1 &&
                      ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    const pid_t keeper = ::fork();
    if (keeper == 0) {
      ::close(line[0]);
      RunKeeper(line[1], plan);
    }
    const int fork_error = errno;
    for (const int fd : {report[1], line[1], plan.null_device, plan.terminal}) {
      if (fd >= 0) ::close(fd);
    }
    if (keeper < 0) {
      ::close(report[0]);
      ::close(line[0]);
      return NotStarted(name, fork_error);
    }
    keeper_ = keeper;
    line_ = line[0];
    const std::optional<KeeperMessage> forked = ReadFromLine(line_);
    if (!forked || forked->kind != KeeperMessage::kStarted) {
      ::close(report[0]);
      EndKeeper();
      return NotStarted(name, forked ? forked->value : ECHILD);
    }
    const pid_t child = forked->value;
    // The report pipe ends when the door's exec closes it, or brings the
    // errno of its failure.
    int error = 0;
    ssize_t got;
    do {
      got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
      EndKeeper();
      return NotStarted(name, error);
    }
    door_ = child;
    socket_ = plan.socket;
    relay_ = relay;
    if (relay_ != nullptr) {
      relay_->Begin(static_cast<int>(start.socket), child,
                    MonotonicMilliseconds());
    }
    if (plan.foreground) {
      // Also given from here, whichever of the two runs first.
      SetForeground(child);
      gave_foreground_ = true;
    }
    return {DoorStartResult::kStarted, {}, {}, {}};
  }

  DoorEvents Wait(std::int64_t until) override {
    DoorEvents events;
    pollfd watched[7];
    std::size_t count = 0;
    const bool watch_caller = !hung_up_;
    if (watch_caller && relay_ != nullptr) {
      count = relay_->AddWaits(watched, count);
      until = std::min(until, relay_->ConnectDeadline());
    } else if (watch_caller && socket_ > 0) {
      watched[count++] = {socket_, POLLRDHUP, 0};
    }
    std::int64_t wait = until - MonotonicMilliseconds();
    // Without the keeper, the rest of the door may end without a signal
    // that reaches korvanex once its first process has gone: it is looked
    // at often.
    if (door_exited_ && line_ < 0) wait = std::min<std::int64_t>(wait, 200);
    timespec timeout{};
    if (wait > 0) {
      timeout.tv_sec = static_cast<time_t>(wait / 1000);
      timeout.tv_nsec = static_cast<long>(wait % 1000) * 1'000'000;
    }
    const bool forever = until == INT64_MAX && (!door_exited_ || line_ >= 0);
    // The keeper's line and the signals last, after what the caller's side
    // added.
    const std::size_t keeper_at = count;
    if (line_ >= 0) watched[count++] = {line_, POLLIN, 0};
    watched[count] = {signals_, POLLIN, 0};
    const int ready =
        ::ppoll(watched, count + 1, forever ? nullptr : &timeout, nullptr);
    if (ready > 0 && watch_caller && CallerHungUp(watched)) {
      hung_up_ = true;
      events.hung_up = true;
    }
    if (relay_ != nullptr && relay_->NeverConnected(MonotonicMilliseconds())) {
      events.never_connected = true;
    }
    if (ready > 0 && (watched[count].revents & POLLIN) != 0) {
      events.signalled = StopSignalRead();
    }
    if (ready > 0 && line_ >= 0 && watched[keeper_at].revents != 0) {
      HearKeeper(events);
    }
    // The keeper, once it has gone, and the door and what it left behind,
    // which come to korvanex when the keeper has gone before them.
    int status;
    for (pid_t ended;
         (ended = ::waitpid(-1, &status, WNOHANG | WUNTRACED)) > 0;) {
      if (ended == keeper_ && !WIFSTOPPED(status)) {
        keeper_ = 0;
        EndKeeper();
      } else if (ended == door_ && WIFSTOPPED(status)) {
        StopWithTheDoor(WSTOPSIG(status));
      } else if (ended == door_) {
        DoorExited(status, events);
      }
    }
    if (door_exited_) {
      events.group_ended = line_ >= 0 ? all_ended_ : !DescendantsRun(nullptr);
    }
    return events;
  }

  // Each step goes through the keeper, to the door's group and to every
  // other process that descends from it, so that what the door started in
  // a group or session of its own ends with it. Without the keeper
  // korvanex sends it to every process that descends from korvanex.
  // The carrier is dropped here, where the relay is, and the keeper told,
  // so that it keeps the grace after it were korvanex to go.
  void End(DoorEnding step) override {
    if (step == DoorEnding::kDropCarrier && relay_ != nullptr) {
      relay_->DropCarrier();
    }
    if (line_ >= 0 &&
        SendToLine(line_, {KeeperMessage::kEnd, static_cast<int>(step)})) {
      return;
    }
    SendEndingStep(door_, step);
  }

  std::int64_t MonotonicMilliseconds() override {
    return MonotonicMillisecondsNow();
  }

  void Finish() override {
    if (gave_foreground_) SetForeground(::getpgrp());
    gave_foreground_ = false;
    if (relay_ != nullptr) relay_->Drain();
    relay_ = nullptr;
    // With nothing of the door left the keeper exits at once; were
    // anything left, it goes on ending it after korvanex.
    if (all_ended_) {
      EndKeeper();
    } else if (line_ >= 0) {
      ::close(line_);
      line_ = -1;
    }
  }

 private:
  static std::optional<Refusal> Unprepared(std::string_view what) {
    return Refusal({"the door cannot be watched: ", what, " (",
                    std::strerror(errno), ")"});
  }

  // The door at the terminal was stopped from it (Ctrl-Z): as a shell does
  // for a job, korvanex takes the terminal back and stops itself, so that
  // the shell that started it sees it stopped; once continued, it gives the
  // terminal to the door again and continues it.
  void StopWithTheDoor(int signal) {
    if (!gave_foreground_ ||
        (signal != SIGTSTP && signal != SIGTTIN && signal != SIGTTOU)) {
      return;
    }
    SetForeground(::getpgrp());
    ::kill(::getpid(), SIGSTOP);
    SetForeground(door_);
    ::kill(-door_, SIGCONT);
  }

  // Reads every signal that has arrived; whether one was a stop signal
  // (SIGCHLD only wakes the wait, which then reaps).
  bool StopSignalRead() const {
    bool stop = false;
    signalfd_siginfo arrived[8];
    for (;;) {
      const ssize_t got = ::read(signals_, arrived, sizeof arrived);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return stop;
      const auto count = static_cast<std::size_t>(got) / sizeof arrived[0];
      for (std::size_t i = 0; i < count; ++i) {
        stop = stop || arrived[i].ssi_signo != SIGCHLD;
      }
    }
  }

  // Closes korvanex's end of the keeper's line and, while the keeper has
  // not been reaped, waits for it, so that it leaves no zombie: with
  // nothing of the door left it exits at once.
  void EndKeeper() {
    if (line_ >= 0) ::close(line_);
    line_ = -1;
    int status;
    while (keeper_ > 0 && ::waitpid(keeper_, &status, 0) < 0 &&
           errno == EINTR) {
    }
    keeper_ = 0;
  }

  // What the keeper told; at the end of its line it has gone, and the door
  // and all it started come to korvanex, the next subreaper up.
  // Reads every message that waits.
  void HearKeeper(DoorEvents& events) {
    for (int flags = 0;; flags = MSG_DONTWAIT) {
      const std::optional<KeeperMessage> news = ReadFromLine(line_, flags);
      if (!news && flags == MSG_DONTWAIT && errno == EAGAIN) return;
      if (!news) {
        ::close(line_);
        line_ = -1;
        return;
      }
      switch (news->kind) {
        case KeeperMessage::kExited:
          DoorExited(news->value, events);
          all_ended_ = news->all_ended;
          break;
        case KeeperMessage::kStopped:
          StopWithTheDoor(news->value);
          break;
        case KeeperMessage::kAllEnded:
          all_ended_ = true;
          break;
        default:
          break;
      }
    }
  }

  void DoorExited(int wait_status, DoorEvents& events) {
    if (door_exited_) return;
    door_exited_ = true;
    events.door_exited = true;
    events.door_status = ShellStatus(wait_status);
  }

  // What the poll saw of the caller: through the relay, or on the socket
  // the door holds itself.
  bool CallerHungUp(const pollfd* watched) {
    if (relay_ != nullptr) return relay_->Serve(watched);
    return socket_ > 0 && (watched[0].revents &
                           (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  int signals_ = -1;  // the signalfd of the watched signals
  // The door's directory held for --alone, open until korvanex ends.
  int held_directory_ = -1;
  pid_t keeper_ = 0;        // until reaped
  int line_ = -1;           // to the keeper, until its end or korvanex's
  bool all_ended_ = false;  // the keeper found nothing of the door left
  pid_t door_ = 0;
  int socket_ = 0;
  DoorRelay* relay_ = nullptr;
  bool door_exited_ = false;
  bool hung_up_ = false;
  bool gave_foreground_ = false;
  // Made only for a door on a terminal, so a run that starts none pays
  // nothing for its buffers.
  TerminalRelay* terminal_ = nullptr;
};

}  // namespace

bool DoorTerminalsExist() { return true; }

bool StandardStreamsOpen() {
  return ::fcntl(STDIN_FILENO, F_GETFD) >= 0 &&
         ::fcntl(STDOUT_FILENO, F_GETFD) >= 0;
}

DoorProcess& SystemDoorProcess() {
  static LinuxDoorProcess doors;
  return doors;
}

}  // namespace korvanex
