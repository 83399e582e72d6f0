#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/posix/posix_error.h"
#include "platform/posix/standard_output.h"

namespace korvanex {
namespace {

// Repeats a system call that a signal interrupted.
template <typename Call>
auto Retrying(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

// Owns an open descriptor and closes it, unchecked, when the file is left
// through an error: the checked close is the one on the normal path.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }

  // Closes the descriptor and returns close()'s errno, or 0.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}

  std::optional<RunError> Read(std::span<char> buffer,
                               std::size_t& count) override {
    const ssize_t got = Retrying(
        [&] { return ::read(fd_.get(), buffer.data(), buffer.size()); });
    if (got < 0) return PosixError(FileOperation::kRead, errno);
    count = static_cast<std::size_t>(got);
    return std::nullopt;
  }

 private:
  Descriptor fd_;
};

// Takes the open door file for this run alone, with both kinds of lock a
// Linux program may use (neither sees the other), and fails at once when
// another program holds either: two runs started together in one directory
// must not write into the same file.
std::optional<RunError> LockExclusively(int fd) {
  if (Retrying([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
    return PosixError(FileOperation::kLock, errno);
  }
  struct flock whole_file {};
  whole_file.l_type = F_WRLCK;
  whole_file.l_whence = SEEK_SET;
  if (Retrying([&] { return ::fcntl(fd, F_SETLK, &whole_file); }) != 0) {
    return PosixError(FileOperation::kLock, errno);
  }
  return std::nullopt;
}

// Empties a locked file that was there before the run, once it is known to
// be a door file the run may replace:
//  1. It is a regular file: a device or a socket under the door file's name
//     would swallow the file, so it is "Device unavailable".
//  2. It has a write permission for someone: a file with none is read-only,
//     for the superuser too, as the read-only attribute is on the systems
//     the door files come from.
//  3. It is not where standard output goes: the screen would overwrite or
//     follow the door file, as another program holding it would.
std::optional<RunError> EmptyExistingFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return PosixError(FileOperation::kCreate, errno);
  if (!S_ISREG(info.st_mode)) return RunError(ErrorNumber::kDeviceUnavailable);
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return RunError(ErrorNumber::kPathFileAccessError);
  }
  if (IsStandardOutput(info)) return RunError(ErrorNumber::kPermissionDenied);
  if (info.st_size > 0 && Retrying([fd] { return ::ftruncate(fd, 0); }) != 0) {
    return PosixError(FileOperation::kCreate, errno);
  }
  return std::nullopt;
}

int OpenExisting(const std::string& path, int flags) {
  return Retrying([&] {
    return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags,
                  0666);
  });
}

// Opens the door file for writing: a file that is there as it is, without
// emptying it, so that a file another program holds is refused before
// anything in it changes; a missing one is created exclusively, so that the
// run knows the new file is its own, whatever mode the umask gave it. A
// file that appears between the two (another run's), or a link to a file
// yet to be made, is opened as one that was there. Returns the descriptor
// and whether the run created the file.
std::pair<int, bool> OpenDoorFile(const std::string& path) {
  int fd = OpenExisting(path, 0);
  if (fd >= 0 || errno != ENOENT) return {fd, false};
  fd = OpenExisting(path, O_CREAT | O_EXCL);
  if (fd >= 0 || errno != EEXIST) return {fd, fd >= 0};
  return {OpenExisting(path, O_CREAT), false};
}

// Files are opened without waiting: a FIFO in place of a file would
// otherwise hold the run until some other program opened its other end, and
// a file another program holds a lease on until that program let go. A
// regular file reads and writes the same either way.
class PosixFileSystem final : public FileSystem {
 public:
  std::optional<RunError> WriteFile(std::string_view name,
                                    std::string_view bytes) override {
    const auto [fd, created] = OpenDoorFile(std::string(name));
    if (fd < 0) return PosixError(FileOperation::kCreate, errno);
    Descriptor file(fd);
    if (auto error = LockExclusively(file.get())) return error;
    if (!created) {
      if (auto error = EmptyExistingFile(file.get())) return error;
    }

    if (!bytes.empty()) {
      const ssize_t written = Retrying(
          [&] { return ::write(file.get(), bytes.data(), bytes.size()); });
      if (written < 0) return PosixError(FileOperation::kWrite, errno);
      // The system takes less than asked only when the medium or the
      // file-size limit is reached.
      if (static_cast<std::size_t>(written) != bytes.size()) {
        return RunError(ErrorNumber::kDiskFull);
      }
    }
    if (const int error = file.Close(); error != 0) {
      return PosixError(FileOperation::kClose, error);
    }
    return std::nullopt;
  }

  std::optional<RunError> ReadFile(std::string_view name,
                                   const FileReader& read) override {
    const std::string path(name);
    const int fd = Retrying([&] {
      return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) {
      const ErrorNumber number =
          PosixErrorNumber(FileOperation::kOpenToRead, errno);
      if (number == ErrorNumber::kFileNotFound) return read(nullptr);
      return RunError(number);
    }
    PosixInputFile file(fd);
    return read(&file);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace korvanex
