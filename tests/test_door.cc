// A door for the tests of --run: it does what its arguments say, in order,
// and tells what it was given in a report file.
//   report=PATH   writes the report to PATH (made whole by a rename): the
//                 descriptors it has open, its process group, whether it
//                 has the terminal's foreground, its blocked and ignored
//                 signals, the first line of the door file, its directory,
//                 the value of BBSDEV_DRP and how many settings name it
//   file=PATH     the door file whose first line the report gives
//   ignore=SIG    ignores SIGHUP (HUP) or SIGTERM (TERM), also in its child
//   daemon        as child, but the child leaves for a session of its own
//                 (setsid), as a server a door starts does
//   child         starts a child that sleeps until it is ended; its pid is
//                 in the report
//   socket=N      writes and reads the caller on descriptor N (else
//                 standard output and input)
//   say=TEXT      writes TEXT and CR LF to the caller
//   echo          reads one byte from the caller and writes it back
//   swap=PATH     puts another file in place of PATH
//   rewrite=PATH  writes PATH anew in place, as a door kit does on its exit
//   hup-mark=PATH on SIGHUP, creates PATH and exits with 1
//   sleep         waits until it is ended
//   die=N         raises signal N
//   status=N      exits with N (the default 0)
//   tty-report    writes to standard output what it has of a terminal:
//                 0-2 on a terminal, its session, the controlling
//                 terminal, the size, TERM and whether the modes are raw
//   hex=N         reads N bytes from standard input, writing each as <xx>
//   await-winch   waits for SIGWINCH, then writes the new size
//   flood=N       writes N bytes ('a' to 'w' over and over) to standard
//                 output
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string hup_mark;

void MarkHangUp(int) {
  const int fd = ::open(hup_mark.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd >= 0) ::close(fd);
  ::_exit(1);
}

// How many settings of the environment start with name_equals.
int SettingsNamed(const char* name_equals) {
  int count = 0;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    if (std::strncmp(*setting, name_equals, std::strlen(name_equals)) == 0) {
      ++count;
    }
  }
  return count;
}

std::string OpenDescriptors() {
  std::string list;
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return "?";
  const int own = ::dirfd(fds);
  std::vector<int> numbers;
  while (const dirent* entry = ::readdir(fds)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != own) numbers.push_back(fd);
  }
  ::closedir(fds);
  std::sort(numbers.begin(), numbers.end());
  for (const int fd : numbers) {
    if (!list.empty()) list += ' ';
    list += std::to_string(fd);
  }
  return list;
}

// The SigBlk and SigIgn lines of /proc/self/status.
std::string SignalMasks() {
  std::ifstream status("/proc/self/status");
  std::string line;
  std::string masks;
  while (std::getline(status, line)) {
    if (line.starts_with("SigBlk:") || line.starts_with("SigIgn:")) {
      masks += line + "\n";
    }
  }
  return masks;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string TerminalSize() {
  winsize size{};
  if (::ioctl(STDIN_FILENO, TIOCGWINSZ, &size) != 0) return "?";
  return std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row);
}

// What the door has of a terminal, one "name: value" a line, CR LF.
std::string TerminalReport() {
  const bool terminal = ::isatty(0) && ::isatty(1) && ::isatty(2);
  termios modes{};
  const bool raw =
      ::tcgetattr(0, &modes) == 0 &&
      (modes.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 &&
      (modes.c_iflag & (ICRNL | IXON | ISTRIP | INLCR | IGNCR)) == 0 &&
      (modes.c_oflag & OPOST) == 0 && (modes.c_cflag & CSIZE) == CS8;
  const char* term = std::getenv("TERM");
  return std::string("terminal: ") + (terminal ? "yes" : "no") +
         "\r\nsession leader: " + (::getsid(0) == ::getpid() ? "yes" : "no") +
         "\r\ncontrolling: " + (::tcgetpgrp(0) == ::getpgrp() ? "yes" : "no") +
         "\r\nsize: " + TerminalSize() +
         "\r\nTERM: " + (term != nullptr ? term : "(none)") +
         "\r\nraw: " + (raw ? "yes" : "no") + "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string report_path;
  std::string door_file;
  int out = STDOUT_FILENO;
  int in = STDIN_FILENO;
  int status = 0;
  pid_t child = 0;
  std::string report;
  const auto make_report = [&] {
    std::ostringstream text;
    std::string first_line;
    if (!door_file.empty()) {
      std::ifstream file(door_file);
      std::getline(file, first_line);
    }
    char directory[4096] = "";
    if (::getcwd(directory, sizeof directory) == nullptr) directory[0] = '\0';
    text << "fds: " << OpenDescriptors() << "\n"
         << "leads its group: " << (::getpgrp() == ::getpid() ? "yes" : "no")
         << "\n"
         << "foreground: "
         << (::isatty(0) && ::tcgetpgrp(0) == ::getpgrp() ? "yes" : "no")
         << "\n"
         << SignalMasks() << "file: " << first_line << "\n"
         << "directory: " << directory << "\n"
         << "child: " << child << "\n"
         << "bbsdev variable: "
         << (std::getenv("BBSDEV_DRP") ? std::getenv("BBSDEV_DRP") : "(none)")
         << "\n"
         << "bbsdev settings: " << SettingsNamed("BBSDEV_DRP=") << "\n"
         << "pid: " << ::getpid() << "\n";
    const std::string temporary = report_path + ".part";
    std::ofstream(temporary) << text.str();
    std::rename(temporary.c_str(), report_path.c_str());
  };
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string value =
        equals == std::string::npos ? "" : argument.substr(equals + 1);
    if (name == "report") {
      report_path = value;
    } else if (name == "file") {
      door_file = value;
    } else if (name == "ignore") {
      ::signal(value == "HUP" ? SIGHUP : SIGTERM, SIG_IGN);
    } else if (name == "child" || name == "daemon") {
      // The door goes on once the child is where it will stay.
      int settled[2];
      if (::pipe(settled) != 0) return 125;
      child = ::fork();
      if (child == 0) {
        if (name == "daemon") {
          // As daemons do: a session of its own, the null device for its
          // streams.
          ::setsid();
          const int null = ::open("/dev/null", O_RDWR);
          for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
        }
        ::close(settled[1]);
        for (;;) ::pause();
      }
      ::close(settled[1]);
      char byte;
      while (::read(settled[0], &byte, 1) < 0 && errno == EINTR) {
      }
      ::close(settled[0]);
    } else if (name == "socket") {
      out = in = std::atoi(value.c_str());
    } else if (name == "say") {
      if (!report_path.empty()) make_report();
      WriteAll(out, value + "\r\n");
    } else if (name == "echo") {
      char byte;
      if (::read(in, &byte, 1) == 1) WriteAll(out, std::string(1, byte));
    } else if (name == "swap") {
      const std::string other = value + ".other";
      std::ofstream(other) << "another file\r\n";
      std::rename(other.c_str(), value.c_str());
    } else if (name == "rewrite") {
      const int fd = ::open(value.c_str(), O_WRONLY | O_TRUNC);
      if (fd >= 0) {
        WriteAll(fd, "rewritten by the door\r\n");
        ::close(fd);
      }
    } else if (name == "hup-mark") {
      hup_mark = value;
      ::signal(SIGHUP, MarkHangUp);
    } else if (name == "sleep") {
      if (!report_path.empty()) make_report();
      for (;;) ::pause();
    } else if (name == "die") {
      ::raise(std::atoi(value.c_str()));
    } else if (name == "tty-report") {
      WriteAll(out, TerminalReport());
    } else if (name == "hex") {
      for (int left = std::atoi(value.c_str()); left > 0; --left) {
        unsigned char byte;
        if (::read(in, &byte, 1) != 1) break;
        char text[8];
        std::snprintf(text, sizeof text, "<%02x>", byte);
        WriteAll(out, text);
      }
    } else if (name == "await-winch") {
      sigset_t winch;
      sigemptyset(&winch);
      sigaddset(&winch, SIGWINCH);
      ::sigprocmask(SIG_BLOCK, &winch, nullptr);
      WriteAll(out, "waiting\r\n");
      int got = 0;
      ::sigwait(&winch, &got);
      WriteAll(out, "size: " + TerminalSize() + "\r\n");
    } else if (name == "flood") {
      std::string bytes;
      for (int k = 0, n = std::atoi(value.c_str()); k < n; ++k) {
        bytes += static_cast<char>('a' + k % 23);
      }
      WriteAll(out, bytes);
    } else if (name == "status") {
      status = std::atoi(value.c_str());
    }
  }
  if (!report_path.empty()) make_report();
  return status;
}
