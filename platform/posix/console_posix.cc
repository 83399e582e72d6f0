#include <signal.h>
#include <sys/uio.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ansi_screen.h"
#include "platform/console.h"
#include "platform/posix/standard_output.h"

namespace korvanex {
namespace {

// A run in the background of a terminal would be stopped by SIGTTOU when it
// writes to the terminal or sets its mode, and by SIGTTIN when it reads a
// key, and never end; ignored, the write goes through and the read fails.
// Done once, before the first use of a terminal, so that a run whose
// output is redirected pays nothing for it.
void KeepTerminalFromStoppingTheRun() {
  static bool done = false;
  if (done) return;
  done = true;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGTTOU, &ignore, nullptr);
  ::sigaction(SIGTTIN, &ignore, nullptr);
}

// A terminal that says it is "dumb" shows escape sequences as text.
bool TerminalTakesNoSequences() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") == 0;
}

// Writes bytes whole, or stops at the first refusal; returns whether all
// were taken.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

class PosixConsole final : public Console {
 public:
  void Write(std::string_view bytes) override {
    if (StandardOutputIsTerminal()) KeepTerminalFromStoppingTheRun();
    WriteAll(STDOUT_FILENO, bytes);
  }

  bool WriteText(std::string_view text) override {
    if (StandardOutputIsTerminal()) KeepTerminalFromStoppingTheRun();
    return WriteAll(STDOUT_FILENO, text);
  }

  // One write for the line and its end, so that lines of runs logged to
  // one file never mix.
  void WriteErrorLine(std::string_view text) override {
    KeepTerminalFromStoppingTheRun();
    iovec parts[] = {{const_cast<char*>(text.data()), text.size()},
                     {const_cast<char*>("\n"), 1}};
    ssize_t written;
    do {
      written = ::writev(STDERR_FILENO, parts, 2);
    } while (written < 0 && errno == EINTR);
    if (written < 0 || static_cast<std::size_t>(written) > text.size()) return;
    const auto taken = static_cast<std::size_t>(written);
    if (WriteAll(STDERR_FILENO, text.substr(taken))) {
      WriteAll(STDERR_FILENO, "\n");
    }
  }

  // The display is the terminal behind standard output, cleared and
  // addressed with the ANSI sequences, in the same write as the lines.
  void ShowScreen(std::string_view lines, int cursor_row) override {
    if (!OutputIsDisplay()) {
      WriteAll(STDOUT_FILENO, lines);
      return;
    }
    KeepTerminalFromStoppingTheRun();
    if (TerminalTakesNoSequences()) {
      WriteAll(STDOUT_FILENO, lines);
      return;
    }
    Write(AnsiScreen(lines, cursor_row));
  }

  bool OutputIsDisplay() override { return StandardOutputIsTerminal(); }

  // A key can be read only by a run in the terminal's foreground: in the
  // background nobody is there to press it.
  bool InputIsKeyboard() override {
    return ::isatty(STDIN_FILENO) == 1 &&
           ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
  }

  void AwaitKeystroke() override {
    KeepTerminalFromStoppingTheRun();
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSAFLUSH discards the keys typed before the question was shown.
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) {
      char key;
      while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
      }
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
};

}  // namespace

Console& SystemConsole() {
  static PosixConsole console;
  return console;
}

}  // namespace korvanex
