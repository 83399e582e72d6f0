#include "platform/posix/program_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "scoped_temp_dir.h"

namespace korvanex {
namespace {

// PATH as a case sets it, and as it was once the case is over.
class ScopedPath {
 public:
  explicit ScopedPath(const std::optional<std::string>& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    if (value) {
      ::setenv("PATH", value->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  ~ScopedPath() {
    if (old_) {
      ::setenv("PATH", old_->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> old_;
};

// The program a name is started as, looked up as a shell does: a name
// with a slash as it is, any other in PATH's directories in order, where a
// file that may not be executed is passed over for a later one and is
// itself the answer only when no later one is found.
TEST(FindProgramTest, FindsTheProgramAsAShellDoes) {
  testing::ScopedTempDir dir;
  const std::string root = dir.path().string();
  for (const char* folder : {"text", "both", "run"}) {
    std::filesystem::create_directory(dir.path() / folder);
  }
  const auto program = [&](const std::string& name, unsigned mode) {
    dir.WriteFile(name, "#!/bin/sh\n");
    ::chmod((dir.path() / name).c_str(), mode);
  };
  program("text/door", 0644);
  program("both/door", 0644);
  program("run/door", 0755);
  program("door", 0755);  // in the door's directory, which PATH never is
  const struct {
    std::optional<std::string> path;
    const char* name;
    std::string directory;
    DoorStartResult result;
    std::string program;
  } cases[] = {
      // A namesake without its x bit earlier in PATH is passed over.
      {root + "/text:" + root + "/run", "door", "", DoorStartResult::kStarted,
       root + "/run/door"},
      {root + "/both:" + root + "/text", "door", "",
       DoorStartResult::kNotStarted, ""},
      // Empty elements are skipped, never the current directory.
      {"::" + root + "/nowhere:", "door", root, DoorStartResult::kNotFound, ""},
      // A relative element is looked up from the door's directory.
      {"run", "door", root, DoorStartResult::kStarted, "run/door"},
      // Without PATH, /usr/bin and then /bin.
      {std::nullopt, "true", "", DoorStartResult::kStarted, "/usr/bin/true"},
      {std::nullopt, "door", root, DoorStartResult::kNotFound, ""},
      // A name with a slash is the path, from the door's directory.
      {"", "./door", root, DoorStartResult::kStarted, "./door"},
      {"", "./missing", root, DoorStartResult::kNotFound, ""},
  };
  for (const auto& c : cases) {
    ScopedPath path(c.path);
    PathText found;
    EXPECT_EQ(FindProgram(c.name, c.directory, found), c.result)
        << c.path.value_or("(unset)") << " " << c.name;
    if (c.result == DoorStartResult::kStarted) {
      EXPECT_EQ(std::string(found.c_str()), c.program)
          << c.path.value_or("(unset)") << " " << c.name;
    }
  }
}

}  // namespace
}  // namespace korvanex
