#include "platform/posix/terminal_relay_linux.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace korvanex {

int TerminalRelay::Open(CallerLineRules rules) {
  rules_ = rules;
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (master_ < 0) return -1;
  char name[64];
  int door_side = -1;
  if (::grantpt(master_) == 0 && ::unlockpt(master_) == 0 &&
      ::ptsname_r(master_, name, sizeof name) == 0) {
    door_side = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  termios raw{};
  const winsize size{24, 80, 0, 0};
  if (door_side < 0 || ::tcgetattr(door_side, &raw) != 0 ||
      (::cfmakeraw(&raw), ::tcsetattr(door_side, TCSANOW, &raw)) != 0 ||
      ::ioctl(master_, TIOCSWINSZ, &size) != 0) {
    const int error = errno;
    if (door_side >= 0) ::close(door_side);
    CloseMaster();
    errno = error;
    return -1;
  }
  return door_side;
}

void TerminalRelay::Begin(int caller, pid_t, std::int64_t) {
  relay_.SetCaller(caller, rules_);
  relay_.SetDoorEnd(master_, false);
}

std::size_t TerminalRelay::AddWaits(pollfd* fds, std::size_t count) {
  return relay_.AddWaits(fds, count);
}

bool TerminalRelay::Serve(const pollfd* fds) {
  const bool hung_up = relay_.Serve(fds);
  if (const auto size = relay_.TakeWindowSize(); size && master_ >= 0) {
    const winsize reported{size->rows, size->columns, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &reported);
  }
  // The door learns of the hang-up from its terminal, as from a modem's.
  if (hung_up) CloseMaster();
  return hung_up;
}

void TerminalRelay::DropCarrier() {
  relay_.StopAtDoorEnd();
  CloseMaster();
}

void TerminalRelay::Drain() {
  relay_.Drain(1000);
  CloseMaster();
}

void TerminalRelay::CloseMaster() {
  relay_.SetDoorEnd(-1, false);
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

}  // namespace korvanex
