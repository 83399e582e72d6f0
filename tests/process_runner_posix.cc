#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "process_runner.h"

namespace korvanex::testing {
namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr const char* kNobody = "65534";

}  // namespace

std::optional<std::string> UnprivilegedRunUnavailable() {
  if (::geteuid() != 0) return std::nullopt;
  if (::access(kSetpriv, X_OK) != 0) {
    return std::string("running as root and ") + kSetpriv + " is missing";
  }
  // The unprivileged user must be able to reach the executable.
  std::filesystem::path dir = std::filesystem::path(KORVANEX_EXE).parent_path();
  for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
      return "the build directory " + dir.string() +
             " cannot be entered by an unprivileged user";
    }
  }
  return std::nullopt;
}

ProcessResult RunKorvanexProcess(const std::vector<std::string>& arguments,
                                 const ProcessOptions& options) {
  std::vector<std::string> command;
  if (options.unprivileged && ::geteuid() == 0) {
    command = {kSetpriv, std::string("--reuid=") + kNobody,
               std::string("--regid=") + kNobody, "--clear-groups"};
  }
  command.push_back(KORVANEX_EXE);
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, STDIN_FILENO);
    ::close(null_fd);
    if (::chdir(options.working_directory.c_str()) != 0) ::_exit(126);
    if (options.remove_working_directory &&
        ::rmdir(options.working_directory.c_str()) != 0) {
      ::_exit(126);
    }
    if (options.descriptor_limit) {
      const rlimit limit{*options.descriptor_limit, *options.descriptor_limit};
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  ProcessResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ScopedTempDir::ScopedTempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "korvanex-test-XXXXXX")
          .string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
  // Open to the unprivileged user some tests run the program as.
  ::chmod(path_.c_str(), 0755);
}

ScopedTempDir::~ScopedTempDir() {
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "kept %s\n", path_.c_str());
    return;
  }
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScopedTempDir::WriteFile(const std::string& name,
                              const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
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
    const std::filesystem::path& directory) {
  std::map<std::string, std::string> entries;
  std::error_code ignored;
  for (const auto& entry :
       std::filesystem::directory_iterator(directory, ignored)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + std::filesystem::read_symlink(entry).string();
    } else if (entry.is_directory()) {
      entries[name] = "<dir>";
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
