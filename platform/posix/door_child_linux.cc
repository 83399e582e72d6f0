#include "platform/posix/door_child_linux.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korvanex {

void CloseAllBut(int first, std::span<const int> keep) {
  auto from = static_cast<unsigned>(first);
  for (const int fd : keep) {
    if (fd < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(fd) > from) {
      ::syscall(SYS_close_range, from, static_cast<unsigned>(fd) - 1, 0U);
    }
    from = static_cast<unsigned>(fd) + 1;
  }
  ::syscall(SYS_close_range, from, ~0U, 0U);
}

void SetForeground(pid_t group) {
  sigset_t hold;
  sigset_t before;
  ::sigemptyset(&hold);
  ::sigaddset(&hold, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &hold, &before);
  ::tcsetpgrp(STDIN_FILENO, group);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void RunChild(const ChildPlan& plan) {
  int error = 0;
  const bool own_session = plan.terminal >= 0;
  if ((own_session ? ::setsid() < 0 : ::setpgid(0, 0) != 0) ||
      ::prctl(PR_SET_PDEATHSIG, SIGHUP, 0, 0, 0) != 0) {
    error = errno;
  }
  // The parent died before the death signal was set: nobody would see the
  // door.
  if (::getppid() != plan.parent) ::_exit(129);
  // The door has the terminal before its first instruction, so a door
  // that sets its terminal at once is never stopped as a background one.
  if (error == 0 && plan.foreground) SetForeground(::getpid());
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    // SIGKILL, SIGSTOP and the C library's own refuse a handler: they
    // have their default already.
    ::sigaction(signal, &fallback, nullptr);
  }
  sigset_t none;
  ::sigemptyset(&none);
  if (error == 0 && ::sigprocmask(SIG_SETMASK, &none, nullptr) != 0) {
    error = errno;
  }
  if (error == 0 && own_session && ::ioctl(plan.terminal, TIOCSCTTY, 0) != 0) {
    error = errno;
  }
  const int streams = own_session ? plan.terminal : plan.null_device;
  if (error == 0 && streams >= 0) {
    for (int fd = 0; fd <= 2; ++fd) {
      if (::dup2(streams, fd) < 0) error = errno;
    }
  }
  if (error == 0 && plan.directory != nullptr && ::chdir(plan.directory) != 0) {
    error = errno;
  }
  if (error == 0 && plan.socket > 0 && ::fcntl(plan.socket, F_SETFD, 0) != 0) {
    error = errno;
  }
  if (error == 0) {
    int keep[2] = {plan.socket > 0 ? plan.socket : -1, plan.report};
    if (keep[0] > keep[1]) std::swap(keep[0], keep[1]);
    CloseAllBut(3, keep);
    ::execve(plan.program, plan.argv, plan.environment);
    error = errno;
  }
  while (::write(plan.report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(126);
}

}  // namespace korvanex
