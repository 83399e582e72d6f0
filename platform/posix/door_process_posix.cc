#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
#include <vector>

#include "common/letter_case.h"
#include "platform/door_process.h"
#include "platform/posix/dos_bridge.h"

extern char** environ;

namespace korvanex {
namespace {

constexpr int kWatchedSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGCHLD};

// Set by the handler, read and cleared by the wait. The handler runs only
// inside the wait's ppoll, where the signals are let through.
volatile sig_atomic_t signal_arrived = 0;

void NoteSignal(int signal) {
  if (signal != SIGCHLD) signal_arrived = 1;
}

// A path made of parts in room of its own, so that starting a door takes
// nothing from the heap. Parts that do not fit make it empty.
class PathText {
 public:
  // Constant: the program's own door process is built at compile time.
  constexpr PathText() : text_{} {}
  PathText(std::initializer_list<std::string_view> parts) { Set(parts); }

  void Set(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
      if (size + part.size() >= sizeof text_) {
        size = 0;
        break;
      }
      part.copy(text_ + size, part.size());
      size += part.size();
    }
    text_[size] = '\0';
  }

  const char* c_str() const { return text_; }
  bool empty() const { return text_[0] == '\0'; }

 private:
  char text_[PATH_MAX];
};

// The path as the door, in directory, will see it.
PathText SeenFromDoor(std::string_view path, std::string_view directory) {
  if (directory.empty() || path.starts_with('/')) return PathText{path};
  return PathText{directory, "/", path};
}

// Whether path is a directory that korvanex may use with mode (access()'s
// X_OK to enter it, W_OK to write in it).
bool IsDirectoryWith(std::string_view directory, int mode) {
  const PathText path{directory};
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), mode) == 0;
}

bool IsRegularFile(const PathText& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Finds the program to execute for name, as a shell finds it, into
// program: a name with "/" as it is, any other in PATH's directories in
// order (PATH unset is /usr/bin:/bin; an empty element is skipped, never
// the current directory). Relative names are checked from directory, where
// the door will run. A file found that may not be executed is kNotStarted.
DoorStartResult FindProgram(std::string_view name, std::string_view directory,
                            PathText& program) {
  if (name.find('/') != std::string_view::npos) {
    program.Set({name});
    struct stat info {};
    if (::stat(SeenFromDoor(name, directory).c_str(), &info) != 0 &&
        (errno == ENOENT || errno == ENOTDIR)) {
      return DoorStartResult::kNotFound;
    }
    return DoorStartResult::kStarted;
  }
  const char* variable = std::getenv("PATH");
  const std::string_view path =
      variable == nullptr ? "/usr/bin:/bin" : variable;
  bool not_executable = false;
  for (std::size_t begin = 0; begin <= path.size();) {
    std::size_t end = path.find(':', begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view element = path.substr(begin, end - begin);
    begin = end + 1;
    if (element.empty()) continue;
    const PathText candidate{element, "/", name};
    const PathText checked = SeenFromDoor(candidate.c_str(), directory);
    if (candidate.empty() || !IsRegularFile(checked)) continue;
    if (::access(checked.c_str(), X_OK) == 0) {
      program = candidate;
      return DoorStartResult::kStarted;
    }
    not_executable = true;
  }
  return not_executable ? DoorStartResult::kNotStarted
                        : DoorStartResult::kNotFound;
}

// Closes every descriptor from 3 up but those in keep (sorted), with only
// calls a child may make between fork and exec.
void CloseAllBut(const int (&keep)[2]) {
  unsigned from = 3;
  for (const int fd : keep) {
    if (fd < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(fd) > from) {
      ::syscall(SYS_close_range, from, static_cast<unsigned>(fd) - 1, 0U);
    }
    from = static_cast<unsigned>(fd) + 1;
  }
  ::syscall(SYS_close_range, from, ~0U, 0U);
}

// Whether any process of the group still runs: one that has exited but is
// not yet reaped does not.
bool GroupRuns(pid_t group) {
  // No process of the group at all, not even one to be reaped: the usual
  // end, told without a look through every process.
  if (::kill(-group, 0) != 0 && errno == ESRCH) return false;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return ::kill(-group, 0) == 0;
  bool runs = false;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string name = std::string("/proc/") + entry->d_name + "/stat";
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char stat[512];
    const ssize_t got = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (got <= 0) continue;
    stat[got] = '\0';
    // "pid (name) state ppid pgrp ...", the name possibly holding ")".
    const char* close = std::strrchr(stat, ')');
    if (close == nullptr) continue;
    char state = 0;
    int parent = 0;
    int process_group = 0;
    if (std::sscanf(close + 1, " %c %d %d", &state, &parent, &process_group) !=
        3) {
      continue;
    }
    if (process_group == group && state != 'Z' && state != 'X') {
      runs = true;
      break;
    }
  }
  ::closedir(proc);
  return runs;
}

int ShellStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

// Calls tcsetpgrp with SIGTTOU held back, as korvanex may be in the
// terminal's background when it takes the foreground back.
void SetForeground(pid_t group) {
  sigset_t hold;
  sigset_t before;
  ::sigemptyset(&hold);
  ::sigaddset(&hold, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &hold, &before);
  ::tcsetpgrp(STDIN_FILENO, group);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

class PosixDoorProcess final : public DoorProcess {
 public:
  // Built at compile time, so that a run that starts no door pays nothing
  // for it.
  constexpr PosixDoorProcess() = default;

  // The standard descriptors a board left closed are opened on the null
  // device, so that no file korvanex opens takes their numbers and reaches
  // the door as its input or output. The watched signals are held back
  // from here on, so none can slip between a check and the wait.
  void Prepare() override {
    for (int fd = 0; fd <= 2; ++fd) {
      if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
        ::open("/dev/null", O_RDWR);
      }
    }
    sigset_t watched;
    ::sigemptyset(&watched);
    for (const int signal : kWatchedSignals) ::sigaddset(&watched, signal);
    ::sigprocmask(SIG_BLOCK, &watched, &wait_mask_);
    for (const int signal : kWatchedSignals) ::sigdelset(&wait_mask_, signal);
    struct sigaction note {};
    note.sa_handler = NoteSignal;
    ::sigemptyset(&note.sa_mask);
    for (const int signal : kWatchedSignals)
      ::sigaction(signal, &note, nullptr);
    // Whatever the door leaves behind when its first process exits comes
    // to korvanex to be reaped and watched.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  }

  bool CanEnter(std::string_view directory) override {
    return IsDirectoryWith(directory, X_OK);
  }

  bool HoldsSocket(std::int64_t number) override {
    struct stat info {};
    return number <= INT_MAX && ::fstat(static_cast<int>(number), &info) == 0 &&
           S_ISSOCK(info.st_mode);
  }

  DoorStartOutcome Start(const DoorStart& start) override {
    sigset_t pending;
    ::sigpending(&pending);
    if (::sigismember(&pending, SIGHUP) == 1 ||
        ::sigismember(&pending, SIGTERM) == 1 ||
        ::sigismember(&pending, SIGINT) == 1) {
      return {DoorStartResult::kSignalled, {}, {}, {}};
    }
    const std::string_view name = start.words.substr(0, start.words.find('\0'));
    PathText program;
    const DoorStartResult found = FindProgram(name, start.directory, program);
    if (found == DoorStartResult::kNotFound) {
      return {DoorStartResult::kNotFound, std::string(name), "not found", {}};
    }
    if (found == DoorStartResult::kNotStarted) {
      return {DoorStartResult::kNotStarted,
              std::string(name),
              std::strerror(EACCES),
              {}};
    }

    if (start.socket > 0 &&
        ::fcntl(static_cast<int>(start.socket), F_GETFD) < 0) {
      return {DoorStartResult::kNotStarted,
              std::string(name),
              "the caller's socket " + std::to_string(start.socket) +
                  " is not open",
              {}};
    }

    // Everything the child needs is made before the fork, which leaves it
    // only calls that are safe there; a door of the usual number of words
    // takes nothing from the heap for them.
    constexpr std::size_t kWordsInPlace = 64;
    char* words_in_place[kWordsInPlace + 1];
    std::vector<char*> more_words;
    char** argv = words_in_place;
    if (start.word_count > kWordsInPlace) {
      more_words.resize(start.word_count + 1);
      argv = more_words.data();
    }
    std::size_t count = 0;
    for (std::size_t at = 0; count < start.word_count; ++count) {
      argv[count] = const_cast<char*>(start.words.data() + at);
      at = start.words.find('\0', at) + 1;
    }
    argv[count] = nullptr;
    const PathText directory{start.directory};
    // DOSBox never gets the caller's socket: korvanex bridges it.
    const int socket = start.dos_box ? 0 : static_cast<int>(start.socket);
    // The door's environment is korvanex's with the settings in place of
    // any of the same name, which a lookup would find first. DOSBox's
    // streams are the null device, as its log lines must not reach the
    // caller.
    std::vector<char*> door_environment;
    char** environment = environ;
    if (!start.environment.empty()) {
      std::vector<std::string_view> added;
      for (std::size_t at = 0; at < start.environment.size();) {
        const std::size_t end = start.environment.find('\0', at);
        added.push_back(start.environment.substr(at, end - at));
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
      environment = door_environment.data();
    }
    int null_device = -1;
    if (start.dos_box) {
      null_device = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      return {DoorStartResult::kNotStarted,
              std::string(name),
              std::strerror(errno),
              {}};
    }
    const pid_t parent = ::getpid();
    const bool foreground =
        ::isatty(STDIN_FILENO) == 1 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
    const pid_t child = ::fork();
    if (child < 0) {
      const int error = errno;
      ::close(report[0]);
      ::close(report[1]);
      return {DoorStartResult::kNotStarted,
              std::string(name),
              std::strerror(error),
              {}};
    }
    if (child == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGHUP, 0, 0, 0);
      // korvanex died before the death signal was set: nobody would see
      // the door.
      if (::getppid() != parent) ::_exit(129);
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &fallback, nullptr);
      }
      sigset_t none;
      ::sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      int error = 0;
      if (null_device >= 0) {
        for (int fd = 0; fd <= 2; ++fd) {
          if (::dup2(null_device, fd) < 0) error = errno;
        }
      }
      if (!start.directory.empty() && ::chdir(directory.c_str()) != 0) {
        error = errno;
      }
      if (error == 0 && socket > 0 && ::fcntl(socket, F_SETFD, 0) != 0) {
        error = errno;
      }
      if (error == 0) {
        int keep[2] = {socket > 0 ? socket : -1, report[1]};
        if (keep[0] > keep[1]) std::swap(keep[0], keep[1]);
        CloseAllBut(keep);
        ::execve(program.c_str(), argv, environment);
        error = errno;
      }
      while (::write(report[1], &error, sizeof error) < 0 && errno == EINTR) {
      }
      ::_exit(126);
    }
    ::close(report[1]);
    if (null_device >= 0) ::close(null_device);
    ::setpgid(child, child);
    int error = 0;
    ssize_t got;
    do {
      got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
      int status;
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return {DoorStartResult::kNotStarted,
              std::string(name),
              std::strerror(error),
              {}};
    }
    door_ = child;
    socket_ = socket;
    if (start.dos_box && bridge_ != nullptr) {
      bridging_ = true;
      bridge_->Connect(static_cast<int>(start.socket), child);
      bridge_deadline_ = Now() + kBridgeWaitMilliseconds;
    }
    if (foreground && !start.dos_box) {
      SetForeground(child);
      gave_foreground_ = true;
    }
    return {DoorStartResult::kStarted, {}, {}, {}};
  }

  DoorEvents Wait(std::int64_t until) override {
    DoorEvents events;
    pollfd watched[5];
    std::size_t count = 0;
    if (socket_ > 0 && !hung_up_ && !bridging_) {
      watched[count++] = {socket_, POLLRDHUP, 0};
    }
    if (bridging_ && !hung_up_) count = bridge_->AddWaits(watched, count);
    if (bridging_ && !bridge_->connected() && !never_connected_told_) {
      until = std::min(until, bridge_deadline_);
    }
    std::int64_t wait = until - Now();
    // Once the first process has gone, the rest of the group may end
    // without a signal that reaches korvanex; it is looked at often.
    if (door_exited_) wait = std::min<std::int64_t>(wait, 200);
    timespec timeout{};
    if (wait > 0) {
      timeout.tv_sec = static_cast<time_t>(wait / 1000);
      timeout.tv_nsec = static_cast<long>(wait % 1000) * 1'000'000;
    }
    const bool forever = until == INT64_MAX && !door_exited_;
    const int ready = ::ppoll(count > 0 ? watched : nullptr, count,
                              forever ? nullptr : &timeout, &wait_mask_);
    if (ready > 0 && !bridging_ && count > 0 &&
        (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) !=
            0) {
      hung_up_ = true;
      events.hung_up = true;
    }
    if (ready > 0 && bridging_ && !hung_up_ && bridge_->Serve(watched)) {
      hung_up_ = true;
      events.hung_up = true;
    }
    if (bridging_ && !bridge_->connected() && !never_connected_told_ &&
        Now() >= bridge_deadline_) {
      never_connected_told_ = true;
      events.never_connected = true;
    }
    if (signal_arrived != 0) {
      signal_arrived = 0;
      events.signalled = true;
    }
    int status;
    for (pid_t ended; (ended = ::waitpid(-1, &status, WNOHANG)) > 0;) {
      if (ended == door_ && !door_exited_) {
        door_exited_ = true;
        events.door_exited = true;
        events.door_status = ShellStatus(status);
      }
    }
    if (door_exited_) events.group_ended = !GroupRuns(door_);
    return events;
  }

  void End(DoorEnding step) override {
    switch (step) {
      case DoorEnding::kHangUp:
        ::kill(-door_, SIGHUP);
        ::kill(-door_, SIGCONT);
        break;
      case DoorEnding::kTerminate:
        ::kill(-door_, SIGTERM);
        ::kill(-door_, SIGCONT);
        break;
      case DoorEnding::kKill:
        ::kill(-door_, SIGKILL);
        break;
    }
  }

  std::int64_t Now() override {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 +
           now.tv_nsec / 1'000'000;
  }

  void Finish() override {
    if (gave_foreground_) SetForeground(::getpgrp());
    gave_foreground_ = false;
    if (bridging_) bridge_->Drain();
  }

  bool RunsDosBox() override { return true; }

  bool CanWriteIn(std::string_view directory) override {
    return IsDirectoryWith(directory, W_OK | X_OK);
  }

  bool HoldsDosProgram(std::string_view directory,
                       std::string_view word) override {
    const PathText path{directory};
    DIR* entries = ::opendir(path.c_str());
    if (entries == nullptr) return false;
    bool holds = false;
    while (!holds) {
      const dirent* entry = ::readdir(entries);
      if (entry == nullptr) break;
      const std::string_view name = entry->d_name;
      holds = SameWordIgnoringCase(name, word);
      for (const std::string_view extension : {".COM", ".EXE", ".BAT"}) {
        holds = holds ||
                (name.size() == word.size() + extension.size() &&
                 SameWordIgnoringCase(name.substr(0, word.size()), word) &&
                 SameWordIgnoringCase(name.substr(word.size()), extension));
      }
    }
    ::closedir(entries);
    return holds;
  }

  std::string MakePrivateDirectory() override {
    const char* temporary = std::getenv("TMPDIR");
    const PathText pattern{temporary != nullptr && *temporary != '\0'
                               ? std::string_view(temporary)
                               : std::string_view("/tmp"),
                           "/korvanex-XXXXXX"};
    std::string path(pattern.c_str());
    if (path.empty() || ::mkdtemp(path.data()) == nullptr) return {};
    private_dir_.Set({path});
    return path;
  }

  bool WritePrivateFile(std::string_view name,
                        std::string_view bytes) override {
    const PathText path{private_dir_.c_str(), "/", name};
    const int fd =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) ==
                       static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && whole;
  }

  std::string ReadPrivateFile(std::string_view name) override {
    const PathText path{private_dir_.c_str(), "/", name};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    char bytes[64];
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got))
                   : std::string();
  }

  void RemovePrivateDirectory() override {
    if (bridge_ != nullptr) {
      bridge_->Drain();
      delete bridge_;
      bridge_ = nullptr;
      bridging_ = false;
    }
    if (private_dir_.empty()) return;
    if (DIR* entries = ::opendir(private_dir_.c_str())) {
      while (const dirent* entry = ::readdir(entries)) {
        if (entry->d_name[0] == '.') continue;
        ::unlinkat(::dirfd(entries), entry->d_name, 0);
      }
      ::closedir(entries);
    }
    ::rmdir(private_dir_.c_str());
    private_dir_.Set({});
  }

  int OpenBridge() override {
    bridge_ = new DosBridge();
    return bridge_->Open();
  }

 private:
  sigset_t wait_mask_{};
  pid_t door_ = 0;
  int socket_ = 0;
  bool bridging_ = false;
  bool never_connected_told_ = false;
  std::int64_t bridge_deadline_ = 0;
  // Made only for a DOS door: the program's own object lives from the
  // start to the end of every run, and a bridge's buffers would cost each
  // of them the pages they fill.
  DosBridge* bridge_ = nullptr;
  PathText private_dir_;
  bool door_exited_ = false;
  bool hung_up_ = false;
  bool gave_foreground_ = false;
};

}  // namespace

DoorProcess& SystemDoorProcess() {
  static PosixDoorProcess doors;
  return doors;
}

}  // namespace korvanex
