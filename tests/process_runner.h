#ifndef KORVANEX_TESTS_PROCESS_RUNNER_H_
#define KORVANEX_TESTS_PROCESS_RUNNER_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "system_call_fault.h"

namespace korvanex::testing {

// How the built executable is started for an end-to-end run.
struct ProcessOptions {
  std::filesystem::path working_directory{};
  // Removes the (empty) working directory after entering it, before exec.
  bool remove_working_directory = false;
  // Runs the program as an unprivileged user (through setpriv when the test
  // runs as root).
  bool unprivileged = false;
  // Lowers RLIMIT_NOFILE to this many descriptors before exec.
  std::optional<unsigned> descriptor_limit{};
  // Lowers RLIMIT_FSIZE to this many bytes before exec.
  std::optional<unsigned> file_size_limit{};
  // POSIX: a system call the kernel refuses with an error, for faults no
  // file system here can produce (see FailSystemCall).
  std::optional<FailedSystemCall> failed_call{};
  // Standard output is a pipe whose reading end is already closed.
  bool output_closed = false;
  // POSIX: standard output is this file of the working directory instead of
  // the captured pipe, opened to write from its start or, with
  // output_appends, at its end.
  std::string output_file{};
  bool output_appends = false;
  // POSIX: the program starts with this umask.
  std::optional<unsigned> umask{};
  // POSIX: lowers RLIMIT_AS to this many bytes before exec.
  std::optional<unsigned long> address_space_limit{};
  // POSIX: NAME=value settings added to the program's environment.
  std::vector<std::string> environment{};
  // POSIX: standard input and output are a terminal (a pseudo-terminal in
  // raw mode, so the program's bytes arrive as written). Typeahead is there
  // before the program starts; the key is pressed once the output holds
  // key_prompt.
  bool terminal = false;
  // POSIX, on a terminal: the program runs in a process group of its own,
  // in the terminal's background, and a write to the terminal from there
  // raises SIGTTOU (TOSTOP).
  bool background = false;
  // POSIX: korvanex runs from a shell (/bin/sh -c), which runs this command
  // after it in the same process group, on the same standard streams.
  std::string then_in_shell{};
  std::string typeahead{};
  std::string key_prompt{};
  // Windows: the command line after the program name exactly as given
  // (UTF-8), instead of the arguments joined with one blank each.
  std::optional<std::string> raw_command_tail{};
};

struct ProcessResult {
  int exit_status = -1;  // -1 when the process did not exit normally
  std::string output;    // all of standard output
  // All of standard error; on a terminal it is the terminal, in output.
  std::string errors;
  // On a terminal: the program was still waiting a while after it showed
  // key_prompt, before the key was pressed.
  bool waited_for_key = false;
};

// Runs the korvanex executable of this build with the given arguments, with
// standard input from the null device and standard output captured through a
// pipe.
ProcessResult RunKorvanexProcess(const std::vector<std::string>& arguments,
                                 const ProcessOptions& options);

// Why an unprivileged run cannot be arranged here, or nullopt when it can.
std::optional<std::string> UnprivilegedRunUnavailable();

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_PROCESS_RUNNER_H_
