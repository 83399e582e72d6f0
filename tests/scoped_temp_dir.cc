/*
 * Gives a test a directory under the system's temporary one and reads back what a run left there.
 * The constructor finds an unused name, the destructor deletes the tree unless the test failed,
 * and the snapshot turns each entry into text that can be compared.
 */
#include "scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace korvanex::testing {

namespace fs = std::filesystem;

ScopedTempDir::ScopedTempDir() {
  std::random_device random;
  for (;;) {
    path_ = fs::temp_directory_path() /
            ("korvanex-test-" + std::to_string(random()));
    // False means the name already exists, so another is tried; other errors throw.
    if (fs::create_directory(path_)) break;
  }
  // Open to the unprivileged user some tests run the program as.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
}

ScopedTempDir::~ScopedTempDir() {
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "kept %s\n", path_.string().c_str());
    return;
  }
  std::error_code ignored;
  // The owner's rights come back first, in case a test took them away; errors are ignored because
  // a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScopedTempDir::WriteFile(const std::string& name,
                              const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::optional<std::string> ScopedTempDir::ReadFile(
    const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> SnapshotDirectory(
    const fs::path& directory) {
  std::map<std::string, std::string> entries;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(directory, ignored)) {
    const std::string name = entry.path().filename().string();
    // Tested first, because is_directory() follows links.
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry).string();
    } else if (entry.is_directory()) {
      entries[name] = "<dir>";
    } else if (entry.is_fifo()) {
      // Opening a FIFO for reading would block until a writer came.
      entries[name] = "<fifo>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      entries[name] = in ? bytes.str() : "<unreadable>";
    }
  }
  return entries;
}

}  // namespace korvanex::testing
