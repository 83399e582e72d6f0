#include "platform/posix/door_keeper_linux.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "platform/door_process.h"
#include "platform/posix/monotonic_clock.h"
#include "platform/posix/process_tree_linux.h"

namespace korvanex {

bool SendToLine(int line, KeeperMessage message) {
  ssize_t sent;
  do {
    sent = ::send(line, &message, sizeof message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(sizeof message);
}

std::optional<KeeperMessage> ReadFromLine(int line, int flags) {
  KeeperMessage message;
  ssize_t got;
  do {
    got = ::recv(line, &message, sizeof message, flags);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof message)) return message;
  // A packet of another size is no message of the keeper's: taken as the
  // line's end, as its close is.
  if (got >= 0) errno = 0;
  return std::nullopt;
}

namespace {

[[noreturn]] void NotStarted(int line, int error) {
  SendToLine(line, {KeeperMessage::kNotStarted, error});
  ::_exit(1);
}

}  // namespace

void RunKeeper(int line, ChildPlan plan) {
  // A group of its own: a signal to korvanex's group (a board's kill of
  // its whole job) leaves the keeper to end the door.
  ::setpgid(0, 0);
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) NotStarted(line, errno);
  // The keeper is born with korvanex's watched signals held: a signal to
  // stop never ends it, and SIGCHLD is read from a descriptor.
  sigset_t children_ended;
  ::sigemptyset(&children_ended);
  ::sigaddset(&children_ended, SIGCHLD);
  if (::sigprocmask(SIG_BLOCK, &children_ended, nullptr) != 0) {
    NotStarted(line, errno);
  }
  plan.parent = ::getpid();
  const pid_t door = ::fork();
  if (door == 0) RunChild(plan);
  if (door < 0) NotStarted(line, errno);
  // Also made in the child, whichever runs first; EACCES once the child
  // has run its exec, when the group is made already. A door on a
  // terminal makes a session of its own, which a group made here first
  // would refuse.
  if (plan.terminal < 0 && ::setpgid(door, door) != 0 && errno != EACCES) {
    const int error = errno;
    ::kill(door, SIGKILL);
    NotStarted(line, error);
  }
  SendToLine(line, {KeeperMessage::kStarted, door});
  // Nothing of korvanex's stays open here: not its lock on the door file,
  // not the caller's socket, not the streams a board reads to their end.
  int keep[2] = {line, plan.hold};
  if (keep[0] > keep[1]) std::swap(keep[0], keep[1]);
  CloseAllBut(0, keep);
  const int reaped = ::signalfd(-1, &children_ended, SFD_NONBLOCK);

  bool door_exited = false;
  bool told_all_ended = false;
  bool korvanex_gone = false;
  int steps_taken = 0;  // of kHangUp, kTerminate, kKill
  bool carrier_dropped = false;
  std::int64_t next_step = INT64_MAX;
  constexpr DoorEnding kSteps[] = {DoorEnding::kHangUp, DoorEnding::kTerminate,
                                   DoorEnding::kKill};
  for (;;) {
    int status;
    std::optional<int> exit_status;
    for (pid_t ended;
         (ended = ::waitpid(-1, &status, WNOHANG | WUNTRACED)) > 0;) {
      if (ended != door) continue;
      if (WIFSTOPPED(status)) {
        SendToLine(line, {KeeperMessage::kStopped, WSTOPSIG(status)});
      } else if (!door_exited) {
        door_exited = true;
        exit_status = status;
      }
    }
    // While the door's first process runs, something does; after it the
    // rest is looked for among the keeper's descendants.
    const bool runs = !door_exited || DescendantsRun(nullptr);
    if (exit_status) {
      told_all_ended = !runs;
      SendToLine(line, {KeeperMessage::kExited, *exit_status, !runs});
    } else if (!runs && !told_all_ended) {
      told_all_ended = true;
      SendToLine(line, {KeeperMessage::kAllEnded, 0});
    }
    if (korvanex_gone && !runs) ::_exit(0);
    const std::int64_t now = MonotonicMillisecondsNow();
    if (korvanex_gone && now >= next_step) {
      if (steps_taken == 3) ::_exit(0);
      SendEndingStep(door, kSteps[steps_taken++]);
      next_step = now + kEndingStepMilliseconds;
    }
    // What the door left behind may end without a SIGCHLD reaching the
    // keeper (a grandchild reaped by its own parent): looked at often, as
    // is everything when the SIGCHLD descriptor could not be made.
    std::int64_t wait = (runs && door_exited) || reaped < 0 ? 200 : -1;
    if (korvanex_gone) {
      wait = std::min<std::int64_t>(wait < 0 ? INT_MAX : wait, next_step - now);
    }
    pollfd watched[2] = {{reaped, POLLIN, 0}, {line, POLLIN, 0}};
    const int ready = ::poll(watched, korvanex_gone ? 1 : 2,
                             static_cast<int>(std::max<std::int64_t>(
                                 -1, std::min<std::int64_t>(wait, INT_MAX))));
    if (ready <= 0) continue;
    if ((watched[0].revents & POLLIN) != 0) {
      signalfd_siginfo drained[8];
      while (::read(reaped, drained, sizeof drained) > 0) {
      }
    }
    if (korvanex_gone || watched[1].revents == 0) continue;
    const std::optional<KeeperMessage> order = ReadFromLine(line);
    const auto ordered = [&order](DoorEnding step) {
      return order && order->kind == KeeperMessage::kEnd &&
             order->value == static_cast<std::int32_t>(step);
    };
    if (ordered(DoorEnding::kDropCarrier) && steps_taken == 0) {
      // korvanex dropped the door's carrier: the door's grace runs from now.
      carrier_dropped = true;
      next_step = MonotonicMillisecondsNow() + kCarrierGraceMilliseconds;
    } else if (ordered(DoorEnding::kHangUp) ||
               ordered(DoorEnding::kTerminate) || ordered(DoorEnding::kKill)) {
      const int index = order->value - 1;
      steps_taken = std::max(steps_taken, index + 1);
      SendEndingStep(door, kSteps[index]);
      next_step = MonotonicMillisecondsNow() + kEndingStepMilliseconds;
    } else if (!order) {
      // korvanex is gone: the next step is due a step's time after the
      // last one it took, or at once when it took none; but a door that
      // ends by its carrier lost it with korvanex (DOSBox's connection
      // closed) and has its grace first.
      korvanex_gone = true;
      if (steps_taken == 0 && !carrier_dropped) {
        next_step = MonotonicMillisecondsNow() +
                    (plan.ends_by_carrier ? kCarrierGraceMilliseconds : 0);
      }
    }
  }
}

}  // namespace korvanex
