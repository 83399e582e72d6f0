#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"
#include "platform/posix/posix_error.h"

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

  std::size_t Read(std::span<char> buffer) override {
    const ssize_t count = Retrying(
        [&] { return ::read(fd_.get(), buffer.data(), buffer.size()); });
    if (count < 0) throw PosixError(FileOperation::kRead, errno);
    return static_cast<std::size_t>(count);
  }

 private:
  Descriptor fd_;
};

// Takes the open door file for this run alone, with both kinds of lock a
// Linux program may use (neither sees the other), and fails at once when
// another program holds either: two runs started together in one directory
// must not write into the same file.
void LockExclusively(int fd) {
  if (Retrying([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
    throw PosixError(FileOperation::kLock, errno);
  }
  struct flock whole_file {};
  whole_file.l_type = F_WRLCK;
  whole_file.l_whence = SEEK_SET;
  if (Retrying([&] { return ::fcntl(fd, F_SETLK, &whole_file); }) != 0) {
    throw PosixError(FileOperation::kLock, errno);
  }
}

// Empties the locked file, unless it has no write permission for anyone: such
// a file is read-only, for the superuser too, as the read-only attribute is
// on the systems the door files come from.
void EmptyUnlessReadOnly(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) throw PosixError(FileOperation::kCreate, errno);
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    throw RunError(ErrorNumber::kPathFileAccessError);
  }
  // A new file, or a device such as /dev/full, has nothing to empty.
  if (S_ISREG(info.st_mode) && info.st_size > 0 &&
      Retrying([fd] { return ::ftruncate(fd, 0); }) != 0) {
    throw PosixError(FileOperation::kCreate, errno);
  }
}

// Files are opened without waiting: a FIFO in place of a file would
// otherwise hold the run until some other program opened its other end, and
// a file another program holds a lease on until that program let go. A
// regular file reads and writes the same either way.
class PosixFileSystem final : public FileSystem {
 public:
  // The file is opened without emptying it, so that a file another run holds
  // is refused before anything in it changes.
  void WriteFile(std::string_view name, std::string_view bytes) override {
    const std::string path(name);
    const int fd = Retrying([&] {
      return ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                    0666);
    });
    if (fd < 0) throw PosixError(FileOperation::kCreate, errno);
    Descriptor file(fd);
    LockExclusively(file.get());
    EmptyUnlessReadOnly(file.get());

    if (!bytes.empty()) {
      const ssize_t written = Retrying(
          [&] { return ::write(file.get(), bytes.data(), bytes.size()); });
      if (written < 0) throw PosixError(FileOperation::kWrite, errno);
      // The system takes less than asked only when the medium or the
      // file-size limit is reached.
      if (static_cast<std::size_t>(written) != bytes.size()) {
        throw RunError(ErrorNumber::kDiskFull);
      }
    }
    if (const int error = file.Close(); error != 0) {
      throw PosixError(FileOperation::kClose, error);
    }
  }

  std::unique_ptr<InputFile> OpenToRead(std::string_view name) override {
    const std::string path(name);
    const int fd = Retrying([&] {
      return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) {
      const ErrorNumber number =
          PosixErrorNumber(FileOperation::kOpenToRead, errno);
      if (number == ErrorNumber::kFileNotFound) return nullptr;
      throw RunError(number);
    }
    return std::make_unique<PosixInputFile>(fd);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace korvanex
