/*
 * Starts the built executable in a forked child and collects what it prints and how it ends. The
 * command line is built before the fork, with setpriv and a shell in front when asked for; the
 * child then changes directory, applies limits and other options, and execs. Without a terminal,
 * two pipes carry output and errors and are drained before the child is reaped. With one, a
 * pseudo-terminal carries both, and the parent also types the early input and the key.
 */
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "process_runner.h"

namespace korvanex::testing {
namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr const char* kNobody = "65534";

}  // namespace

std::optional<std::string> UnprivilegedRunUnavailable() {
  if (::geteuid() != 0) return std::nullopt;
  if (::access(kSetpriv, X_OK) != 0) {
    return std::string("running as root and ") + kSetpriv + " is missing";
  }
  // The unprivileged user must be able to reach the executable.
  std::filesystem::path dir = std::filesystem::path(KORVANEX_EXE).parent_path();
  // Walks up from the executable's directory, so /a/b/program checks /a/b and then /a, each of
  // which needs search permission for others.
  for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
      return "the build directory " + dir.string() +
             " cannot be entered by an unprivileged user";
    }
  }
  return std::nullopt;
}

namespace {

// In the child: enters the working directory, applies the options and
// starts the program; never returns.
[[noreturn]] void ExecInChild(std::vector<char*>& argv,
                              const ProcessOptions& options) {
  // Status 126 marks a setup step that failed, 127 an exec that failed; _exit leaves stdio buffers
  // copied from the parent unflushed.
  if (::chdir(options.working_directory.c_str()) != 0) ::_exit(126);
  if (options.remove_working_directory &&
      ::rmdir(options.working_directory.c_str()) != 0) {
    ::_exit(126);
  }
  if (options.descriptor_limit) {
    const rlimit limit{*options.descriptor_limit, *options.descriptor_limit};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
  }
  if (options.file_size_limit) {
    const rlimit limit{*options.file_size_limit, *options.file_size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  // A relative name resolves inside the working directory entered above. Opening needs a free
  // descriptor under the limit just set: with a limit of 3 and streams 0 to 2 open, it fails with
  // 126. Without O_TRUNC, existing bytes beyond those written remain.
  if (!options.output_file.empty()) {
    const int flags =
        O_WRONLY | O_CREAT | (options.output_appends ? O_APPEND : 0);
    const int fd = ::open(options.output_file.c_str(), flags, 0644);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) ::_exit(126);
    ::close(fd);
  }
  // Set after the output file is opened, so that file's mode follows the inherited umask.
  if (options.umask) ::umask(static_cast<mode_t>(*options.umask));
  // Splits at the first equals sign, so A=b=c sets A to b=c, replacing an inherited value.
  for (const std::string& setting : options.environment) {
    const std::size_t equals = setting.find('=');
    ::setenv(setting.substr(0, equals).c_str(),
             setting.substr(equals + 1).c_str(), 1);
  }
  if (options.address_space_limit) {
    const rlimit limit{*options.address_space_limit,
                       *options.address_space_limit};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
  }
  // Comes last because a refused call could otherwise break the setup above; only the exec
  // follows.
  if (options.failed_call && FailSystemCall(*options.failed_call)) {
    ::_exit(126);
  }
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the terminal's output until the program closes it, pressing a key
// once the prompt has appeared.
ProcessResult RunOnTerminal(std::vector<char*>& argv,
                            const ProcessOptions& options) {
  termios raw{};
  ::cfmakeraw(&raw);
  if (options.background) raw.c_lflag |= TOSTOP;
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, &raw, nullptr);
  if (pid < 0) return {};
  if (pid == 0) {
    // The terminal passes typed keys on asynchronously; the program starts
    // only once they are there to be discarded.
    if (!options.typeahead.empty()) {
      pollfd input{STDIN_FILENO, POLLIN, 0};
      ::poll(&input, 1, 5000);
    }
    if (options.background) {
      // The session leader stays in the foreground and reports how the
      // program in the background group ended; one that was stopped is
      // killed so the test ends, with status -1.
      const pid_t program = ::fork();
      if (program == 0) {
        ::setpgid(0, 0);
        ExecInChild(argv, options);
      }
      int status = 0;
      // WUNTRACED makes waitpid return for a stop as well as an exit; without it, a program
      // stopped by SIGTTOU would keep this loop and the parent's read waiting forever.
      while (::waitpid(program, &status, WUNTRACED) < 0 && errno == EINTR) {
      }
      if (WIFSTOPPED(status)) {
        ::kill(program, SIGKILL);
        ::_exit(255);
      }
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
    }
    ExecInChild(argv, options);
  }

  ProcessResult result;
  if (!options.typeahead.empty()) {
    ::write(terminal, options.typeahead.data(), options.typeahead.size());
  }
  int status = 0;
  bool reaped = false;
  bool pressed = false;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(terminal, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // EIO once the program has closed the terminal
    result.output.append(buffer, static_cast<std::size_t>(count));
    // Searches all output so far, not just this buffer, because the prompt may arrive split over
    // two reads. The key is pressed only once.
    if (!pressed && !options.key_prompt.empty() &&
        result.output.find(options.key_prompt) != std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      reaped = ::waitpid(pid, &status, WNOHANG) == pid;
      result.waited_for_key = !reaped;
      ::write(terminal, "k", 1);
      pressed = true;
    }
  }
  ::close(terminal);
  // A child reaped in the loop cannot be waited for again: waitpid would fail with ECHILD, and
  // WaitForExit would report its initial 0 as a normal exit.
  if (reaped) {
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else {
    result.exit_status = WaitForExit(pid);
  }
  return result;
}

}  // namespace

ProcessResult RunKorvanexProcess(const std::vector<std::string>& arguments,
                                 const ProcessOptions& options) {
  std::vector<std::string> command;
  if (options.unprivileged && ::geteuid() == 0) {
    command = {kSetpriv, std::string("--reuid=") + kNobody,
               std::string("--regid=") + kNobody, "--clear-groups"};
  }
  if (!options.then_in_shell.empty()) {
    // The second sh becomes $0 and the rest "$@", so arguments reach the program without being
    // parsed again by the shell. The appended command runs however the program ended, and the
    // shell's exit status is then normally that of the appended command.
    command.insert(command.end(),
                   {"/bin/sh", "-c", "\"$@\"; " + options.then_in_shell, "sh"});
  }
  command.push_back(KORVANEX_EXE);
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  if (options.terminal) return RunOnTerminal(argv, options);

  int pipe_fds[2];
  int error_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  if (::pipe(error_fds) != 0) return {};
  // Closed before the fork so that no process holds the reading end and writes to the pipe fail.
  // The -1 makes the child and read_all skip it.
  if (options.output_closed) {
    ::close(pipe_fds[0]);
    pipe_fds[0] = -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    if (pipe_fds[0] >= 0) ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    ::dup2(error_fds[1], STDERR_FILENO);
    ::close(error_fds[0]);
    ::close(error_fds[1]);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, STDIN_FILENO);
    ::close(null_fd);
    ExecInChild(argv, options);
  }
  ::close(pipe_fds[1]);
  ::close(error_fds[1]);
  // The parent's write ends are closed by now; with one still open, the reads below would never
  // reach end of file.
  ProcessResult result;
  // The program writes a screen and at most one line to standard error, so
  // neither pipe fills while the other is read to its end.
  const auto read_all = [](int fd, std::string& into) {
    char buffer[4096];
    while (fd >= 0) {
      const ssize_t count = ::read(fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      into.append(buffer, static_cast<std::size_t>(count));
    }
    if (fd >= 0) ::close(fd);
  };
  read_all(pipe_fds[0], result.output);
  read_all(error_fds[0], result.errors);
  result.exit_status = WaitForExit(pid);
  return result;
}

}  // namespace korvanex::testing
