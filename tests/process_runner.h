#ifndef KORVANEX_TESTS_PROCESS_RUNNER_H_
#define KORVANEX_TESTS_PROCESS_RUNNER_H_

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
};

struct ProcessResult {
  int exit_status = -1;  // -1 when the process did not exit normally
  std::string output;    // all of standard output
};

// Runs the korvanex executable of this build with the given arguments, with
// standard input from /dev/null and standard output captured through a pipe.
ProcessResult RunKorvanexProcess(const std::vector<std::string>& arguments,
                                 const ProcessOptions& options);

// Why an unprivileged run cannot be arranged here, or nullopt when it can.
std::optional<std::string> UnprivilegedRunUnavailable();

// Every entry of a directory with its contents ("<dir>" for a directory,
// "-> target" for a symbolic link), to show what a run changed.
std::map<std::string, std::string> SnapshotDirectory(
    const std::filesystem::path& directory);

// A fresh directory for one test, removed afterwards unless the test failed.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::optional<std::string> ReadFile(const std::string& name) const;
  std::map<std::string, std::string> Snapshot() const {
    return SnapshotDirectory(path_);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_PROCESS_RUNNER_H_
