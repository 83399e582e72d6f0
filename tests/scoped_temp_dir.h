#ifndef KORVANEX_TESTS_SCOPED_TEMP_DIR_H_
#define KORVANEX_TESTS_SCOPED_TEMP_DIR_H_

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace korvanex::testing {

// Every entry of a directory with its contents ("<dir>" for a directory,
// "<fifo>" for a FIFO, "-> target" for a symbolic link), to show what a run
// changed.
std::map<std::string, std::string> SnapshotDirectory(
    const std::filesystem::path& directory);

// A fresh directory for one test, open to every user, removed afterwards
// unless the test failed.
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

#endif  // KORVANEX_TESTS_SCOPED_TEMP_DIR_H_
