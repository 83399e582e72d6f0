#ifndef KORVANEX_PLATFORM_DOOR_PROCESS_H_
#define KORVANEX_PLATFORM_DOOR_PROCESS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "platform/caller_line.h"

namespace korvanex {

class DoorRelay;

// What the door is started with.
struct DoorStart {
  // Linux: the program and its arguments, each ended by a NUL; a program
  // without "/" is looked up in PATH.
  std::string_view words = {};
  std::size_t word_count = 0;
  // Windows: the command line as it stands.
  std::string_view command_line = {};
  // The door's working directory; empty for korvanex's own.
  std::string_view directory = {};
  // The caller's socket, the one descriptor or handle besides the standard
  // ones the door gets and the one korvanex watches; 0 for none.
  std::int64_t socket = 0;
  // Settings (each NAME=value ended by a NUL) added to korvanex's own
  // environment for the door, each in place of one of the same name.
  std::string_view environment = {};
  // What carries the caller's bytes to and from the door instead of the
  // door itself (DOSBox's bridge, from DosBoxHost::OpenBridge): the door's
  // standard streams are then the null device, it never gets the socket,
  // and the relay joins the wait. nullptr for a door that talks to its
  // caller itself.
  DoorRelay* relay = nullptr;
  // Linux: the door's standard streams are a new terminal of korvanex's
  // (--pty), the door's controlling terminal in a session of its own,
  // raw, 80 by 24 until the caller reports its size, TERM=ansi unless
  // korvanex's environment has a TERM. korvanex relays between it and the
  // caller (the socket, or its own standard input and output) under line;
  // the door never gets the socket.
  bool terminal = false;
  CallerLineRules line = {};
  // The door learns of the end of its call by its line's carrier (a DOS
  // door under DOSBox): every ending korvanex begins drops the carrier
  // first and gives the door kCarrierGraceMilliseconds to end by itself
  // before the first signal, and so does the keeper once korvanex is gone.
  bool ends_by_carrier = false;
};

// Whether the system gives a door a terminal of korvanex's (--pty).
bool DoorTerminalsExist();

// Whether korvanex's standard input and output are both open, as a caller
// korvanex relays there needs.
bool StandardStreamsOpen();

// How a start went.
enum class DoorStartResult {
  kStarted,
  kSignalled,   // a signal reached korvanex before the door started
  kNotFound,    // no program of that name
  kNotStarted,  // found, but the system would not start it
};

struct DoorStartOutcome {
  DoorStartResult result = DoorStartResult::kStarted;
  // For kNotFound and kNotStarted: the program as named, and why, in the
  // system's words ("Permission denied").
  std::string program;
  std::string reason;
  // For kStarted: what the sysop should know of how it started, or empty.
  std::string note;
};

// What one wait saw; several at once may be true.
struct DoorEvents {
  // The door's first process has ended, with door_status as a shell gives
  // it (its exit status, or 128 + n for death by signal n). Told once.
  bool door_exited = false;
  int door_status = 0;
  // Nothing the door started still runs.
  bool group_ended = false;
  // A signal to stop reached korvanex: SIGHUP, SIGTERM, SIGINT or any
  // other whose default would end it (Windows: a console's Ctrl-C,
  // Ctrl-Break or close).
  bool signalled = false;
  // The caller's socket reports the peer's close or an error; through a
  // relay, also the end of the caller's input or a refused write to the
  // caller. Told once.
  bool hung_up = false;
  // The relay's other end (DOSBox) did not connect in
  // kRelayConnectMilliseconds. Told once.
  bool never_connected = false;
};

// How long a started DOSBox has to connect to the bridge.
inline constexpr std::int64_t kRelayConnectMilliseconds = 30'000;
inline constexpr std::string_view kRelayConnectTime = "30 seconds";

// The steps of ending a door, each sent to all of it, in this order.
enum class DoorEnding {
  kDropCarrier,  // the relay's line to the door closed: its carrier drops
  kHangUp,       // Linux: SIGHUP and SIGCONT; Windows: Ctrl-Break
  kTerminate,    // Linux: SIGTERM and SIGCONT; Windows: nothing more
  kKill,         // Linux: SIGKILL; Windows: the job terminated
};

// How long each step of ending a door is given before the next, and how
// long a door that ends by its carrier has to end by itself once it drops.
inline constexpr std::int64_t kEndingStepMilliseconds = 5000;
inline constexpr std::int64_t kCarrierGraceMilliseconds = 10'000;

// How a hold on the door's directory went (--alone).
enum class DirectoryHold {
  kHeld,    // held for this run, until everything the door started ends
  kInUse,   // another run holds it
  kUnheld,  // the system could not hold it: reason says why
};

struct DirectoryHoldOutcome {
  DirectoryHold result = DirectoryHold::kHeld;
  std::string reason;  // for kUnheld, in the system's words
};

// The door as a process of the system: started once, watched until
// nothing of it runs, ended by steps. Time is a monotonic count of
// milliseconds, never calendar time.
class DoorProcess {
 public:
  // Readies korvanex to watch the door: from here on the signals to stop
  // no longer end korvanex but are kept for the run. Called before
  // the door file is written. Refuses the run, in the system's words, when
  // korvanex cannot be readied.
  virtual std::optional<Refusal> Prepare() = 0;

  // Whether directory is one the door can be started in.
  virtual bool CanEnter(std::string_view directory) = 0;

  // Whether korvanex holds an open socket under this number, the one a
  // board passes with --socket: a number that names nothing, or a file,
  // would reach the door as a caller it cannot talk to.
  virtual bool HoldsSocket(std::int64_t number) = 0;

  // Holds directory for this run alone (Linux: a lock on the directory
  // itself, nothing written there), until korvanex and everything the door
  // started have ended: the door's keeper holds it too.
  virtual DirectoryHoldOutcome HoldDirectory(std::string_view directory) = 0;

  // Writes line to the caller's socket: the one thing korvanex says to a
  // caller whose door it does not start.
  virtual void TellCaller(std::int64_t socket, std::string_view line) = 0;

  virtual DoorStartOutcome Start(const DoorStart& start) = 0;

  // Waits until something of DoorEvents happens or the monotonic clock
  // reaches until, whichever is first, and tells what happened.
  virtual DoorEvents Wait(std::int64_t until) = 0;

  virtual void End(DoorEnding step) = 0;

  virtual std::int64_t MonotonicMilliseconds() = 0;

  // Hands back what the door had while it ran (the terminal's foreground)
  // and lets the relay pass on what the door still sent.
  virtual void Finish() = 0;

 protected:
  // Never destroyed through this interface: the system's lives as long as
  // the process, with nothing to run at its end.
  ~DoorProcess() = default;
};

// The system's processes, signals and monotonic clock.
DoorProcess& SystemDoorProcess();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOOR_PROCESS_H_
