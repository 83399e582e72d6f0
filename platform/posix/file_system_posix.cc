#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"
#include "platform/posix/posix_error.h"

namespace korvanex {
namespace {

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
    ssize_t count;
    do {
      count = ::read(fd_.get(), buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw PosixError(FileOperation::kOpenToRead, errno);
    return static_cast<std::size_t>(count);
  }

 private:
  Descriptor fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  void WriteFile(std::string_view name, std::string_view bytes) override {
    const std::string path(name);
    int fd;
    do {
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw PosixError(FileOperation::kCreate, errno);
    Descriptor file(fd);

    if (!bytes.empty()) {
      ssize_t written;
      do {
        written = ::write(file.get(), bytes.data(), bytes.size());
      } while (written < 0 && errno == EINTR);
      if (written < 0) throw PosixError(FileOperation::kWrite, errno);
      // The system takes less than asked only when the medium is full.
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
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw PosixError(FileOperation::kOpenToRead, errno);
    return std::make_unique<PosixInputFile>(fd);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace korvanex
