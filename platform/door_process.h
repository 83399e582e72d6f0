#ifndef KORVANEX_PLATFORM_DOOR_PROCESS_H_
#define KORVANEX_PLATFORM_DOOR_PROCESS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanex {

// What the door is started with.
struct DoorStart {
  // Linux: the program and its arguments, each ended by a NUL; a program
  // without "/" is looked up in PATH.
  std::string_view words;
  std::size_t word_count = 0;
  // Windows: the command line as it stands.
  std::string_view command_line;
  // The door's working directory; empty for korvanex's own.
  std::string_view directory;
  // The caller's socket, the one descriptor or handle besides the standard
  // ones the door gets and the one korvanex watches; 0 for none.
  std::int64_t socket = 0;
  // DOSBox (Linux): its standard streams are the null device, and korvanex
  // bridges the caller (the socket, which DOSBox then does not get, or
  // korvanex's own standard input and output) to the first connection the
  // started DOSBox makes to the bridge.
  bool dos_box = false;
  // Settings (each NAME=value ended by a NUL) added to korvanex's own
  // environment for the door, each in place of one of the same name.
  std::string_view environment;
};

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
  // SIGHUP, SIGTERM or SIGINT (Windows: a console's Ctrl-C, Ctrl-Break or
  // close) reached korvanex.
  bool signalled = false;
  // The caller's socket reports the peer's close or an error; when
  // bridged, also the end of the caller's input or a refused write to the
  // caller. Told once.
  bool hung_up = false;
  // DOSBox did not connect to the bridge in kBridgeWaitMilliseconds. Told
  // once.
  bool never_connected = false;
};

// How long a started DOSBox has to connect to the bridge.
inline constexpr std::int64_t kBridgeWaitMilliseconds = 30'000;

// The steps of ending a door, each sent to all of it.
enum class DoorEnding {
  kHangUp,     // Linux: SIGHUP and SIGCONT; Windows: Ctrl-Break
  kTerminate,  // Linux: SIGTERM and SIGCONT; Windows: nothing more
  kKill,       // Linux: SIGKILL; Windows: the job terminated
};

// The door as a process of the system: started once, watched until
// nothing of it runs, ended by steps. Time is a monotonic count of
// milliseconds, read through Now.
class DoorProcess {
 public:
  // Readies korvanex to watch the door: from here on SIGHUP, SIGTERM and
  // SIGINT no longer end korvanex but are kept for the run. Called before
  // the door file is written.
  virtual void Prepare() = 0;

  // Whether directory is one the door can be started in.
  virtual bool CanEnter(std::string_view directory) = 0;

  // Whether korvanex holds an open socket under this number, the one a
  // board passes with --socket: a number that names nothing, or a file,
  // would reach the door as a caller it cannot talk to.
  virtual bool HoldsSocket(std::int64_t number) = 0;

  virtual DoorStartOutcome Start(const DoorStart& start) = 0;

  // Waits until something of DoorEvents happens or the clock reaches
  // until, whichever is first, and tells what happened.
  virtual DoorEvents Wait(std::int64_t until) = 0;

  virtual void End(DoorEnding step) = 0;

  virtual std::int64_t Now() = 0;

  // Hands back what the door had while it ran (the terminal's foreground)
  // and passes on what DOSBox still sent through the bridge.
  virtual void Finish() = 0;

  // DOS doors under DOSBox: whether this system runs them.
  virtual bool RunsDosBox() = 0;

  // Whether korvanex can write files into directory.
  virtual bool CanWriteIn(std::string_view directory) = 0;

  // Whether directory holds the program DOS runs for word: a file named
  // word, or word with .COM, .EXE or .BAT added, in any letter case.
  virtual bool HoldsDosProgram(std::string_view directory,
                               std::string_view word) = 0;

  // Makes a directory of korvanex's own for the run (mode 0700, in $TMPDIR
  // or /tmp) and gives its path, empty when it cannot.
  virtual std::string MakePrivateDirectory() = 0;

  // Writes a file of bytes into that directory; returns whether it could.
  virtual bool WritePrivateFile(std::string_view name,
                                std::string_view bytes) = 0;

  // The bytes of a file in that directory, or empty when there is none.
  virtual std::string ReadPrivateFile(std::string_view name) = 0;

  // Removes that directory and everything in it.
  virtual void RemovePrivateDirectory() = 0;

  // Listens on 127.0.0.1, on a port the system picks, for the bridge, and
  // gives the port; 0 when it cannot.
  virtual int OpenBridge() = 0;

 protected:
  // Never destroyed through this interface: the system's lives as long as
  // the process, with nothing to run at its end.
  ~DoorProcess() = default;
};

// The system's processes, signals and monotonic clock.
DoorProcess& SystemDoorProcess();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOOR_PROCESS_H_
