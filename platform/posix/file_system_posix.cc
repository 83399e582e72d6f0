#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/posix/posix_error.h"
#include "platform/posix/standard_output.h"

namespace korvanex {
namespace {

// A file as the system knows it, whatever name it is reached by.
struct FileIdentity {
  dev_t device;
  ino_t inode;
};

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino};
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// The directory part of a path and its last component.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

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

  // Closes the descriptor held, unchecked, and holds fd.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

  // Lets go of the descriptor without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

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

// Checks a locked file that was there before the run, to know it is a door
// file the run may replace:
//  1. It is a regular file: a device or a socket under the door file's name
//     would swallow the file, so it is "Device unavailable".
//  2. It has a write permission for someone: a file with none is read-only,
//     for the superuser too, as the read-only attribute is on the systems
//     the door files come from.
//  3. It is not where standard output goes: the screen would overwrite or
//     follow the door file, as another program holding it would.
//  4. It is not the file the run read its board names from, under another
//     name: the names would be lost for every later run.
// Fills info with what the file is.
std::optional<RunError> CheckExistingFile(
    int fd, const std::optional<FileIdentity>& read_before, struct stat& info) {
  if (::fstat(fd, &info) != 0) return PosixError(FileOperation::kCreate, errno);
  if (!S_ISREG(info.st_mode)) return RunError(ErrorNumber::kDeviceUnavailable);
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return RunError(ErrorNumber::kPathFileAccessError);
  }
  if (read_before && read_before->device == info.st_dev &&
      read_before->inode == info.st_ino) {
    return RunError(ErrorNumber::kPathFileAccessError);
  }
  if (IsStandardOutput(info)) return RunError(ErrorNumber::kPermissionDenied);
  return std::nullopt;
}

// Writes all of bytes at the file's position; a short write is the medium
// or the file-size limit reached.
std::optional<RunError> WriteAll(int fd, std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const ssize_t written =
      Retrying([&] { return ::write(fd, bytes.data(), bytes.size()); });
  if (written < 0) return PosixError(FileOperation::kWrite, errno);
  if (static_cast<std::size_t>(written) != bytes.size()) {
    return RunError(ErrorNumber::kDiskFull);
  }
  return std::nullopt;
}

// Whether a symbolic link may be followed: it belongs to the user the run
// is for, or to the owner of the directory that holds it, the rule Linux
// keeps for sticky world-writable directories, here everywhere. A run as
// root trusts root's links alone: a directory's owner who could steer a
// root run through a link would read and write what only root may.
bool TrustedLink(const struct stat& link, const struct stat& directory) {
  const uid_t user = ::geteuid();
  return link.st_uid == user || (user != 0 && link.st_uid == directory.st_uid);
}

// The most links one name may pass through, as many as the system allows.
constexpr int kMostLinks = 40;

// Why a walk stopped, besides errno.
struct WalkFault {
  bool planted = false;       // a link that is not trusted
  bool no_directory = false;  // a directory on the way is missing
};

// Opens path with flags one component at a time, from the current
// directory or the root, and follows every symbolic link on the way, in
// the directories of the path as in its last component, only when it is
// trusted, one link at a time: a chain of links, or a link used as a
// directory, that another user planted could otherwise make the run write,
// or show, a file that user cannot. Each decision is made on the link that
// is opened, and its target is read from that same link, so a name swapped
// in between changes nothing. Returns the descriptor, or -1 and errno, with
// fault telling an untrusted link or a missing directory.
int OpenWalking(std::string_view path, int flags, WalkFault& fault) {
  const auto open_directory = [](const char* name) {
    return Retrying(
        [&] { return ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC); });
  };
  Descriptor place(open_directory(path.starts_with('/') ? "/" : "."));
  if (place.get() < 0) return -1;
  std::string rest(path);
  for (int links = 0;;) {
    const std::size_t start = rest.find_first_not_of('/');
    if (start == std::string::npos) {
      // The path names a directory: the open says what it makes of it.
      return Retrying([&] { return ::openat(place.get(), ".", flags, 0666); });
    }
    const std::size_t end = std::min(rest.find('/', start), rest.size());
    const std::string name = rest.substr(start, end - start);
    const bool last = rest.find_first_not_of('/', end) == std::string::npos;
    if (last) {
      const int fd = Retrying([&] {
        return ::openat(place.get(), name.c_str(), flags | O_NOFOLLOW, 0666);
      });
      if (fd >= 0 || errno != ELOOP) return fd;
    }
    Descriptor next(Retrying([&] {
      return ::openat(place.get(), name.c_str(),
                      O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }));
    if (next.get() < 0) {
      fault.no_directory = !last && errno == ENOENT;
      return -1;
    }
    struct stat info {};
    if (::fstat(next.get(), &info) != 0) return -1;
    if (S_ISLNK(info.st_mode)) {
      struct stat place_info {};
      if (::fstat(place.get(), &place_info) != 0) return -1;
      if (!TrustedLink(info, place_info)) {
        fault.planted = true;
        return -1;
      }
      if (++links > kMostLinks) {
        errno = ELOOP;
        return -1;
      }
      char target[PATH_MAX];
      const ssize_t length =
          ::readlinkat(next.get(), "", target, sizeof target);
      if (length < 0) return -1;
      if (static_cast<std::size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return -1;
      }
      rest = std::string(target, static_cast<std::size_t>(length)) +
             rest.substr(end);
      if (target[0] == '/') {
        place.Reset(open_directory("/"));
        if (place.get() < 0) return -1;
      }
      continue;
    }
    if (last) {
      errno = ELOOP;
      return -1;
    }
    if (!S_ISDIR(info.st_mode)) {
      errno = ENOTDIR;
      return -1;
    }
    place.Reset(next.Release());
    rest.erase(0, end);
  }
}

// Opens path with flags under the link rule of OpenWalking. A bare name
// that is no link, the name of nearly every run, is opened at once.
int OpenTrusting(const std::string& path, int flags, WalkFault& fault) {
  fault = {};
  if (path.find('/') == std::string::npos) {
    const int fd = Retrying(
        [&] { return ::open(path.c_str(), flags | O_NOFOLLOW, 0666); });
    if (fd >= 0 || errno != ELOOP) return fd;
  }
  return OpenWalking(path, flags, fault);
}

int OpenExisting(const std::string& path, int flags, WalkFault& fault) {
  return OpenTrusting(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC | flags, fault);
}

// Opens the door file for writing: a file that is there as it is, without
// emptying it, so that a file another program holds is refused before
// anything in it changes; a missing one is created exclusively, so that the
// run knows the new file is its own, whatever mode the umask gave it. A
// file that appears between the two (another run's), or a link to a file
// yet to be made, is opened as one that was there. Returns the descriptor
// and whether the run created the file; fault tells why a walk stopped.
std::pair<int, bool> OpenDoorFile(const std::string& path, WalkFault& fault) {
  int fd = OpenExisting(path, 0, fault);
  if (fd >= 0 || fault.planted || fault.no_directory || errno != ENOENT) {
    return {fd, false};
  }
  fd = OpenExisting(path, O_CREAT | O_EXCL, fault);
  if (fd >= 0 || fault.planted || fault.no_directory || errno != EEXIST) {
    return {fd, fd >= 0};
  }
  return {OpenExisting(path, O_CREAT, fault), false};
}

// The RunError of an open that failed with errno, fault telling why a walk
// stopped.
RunError OpenError(FileOperation operation, const WalkFault& fault) {
  if (fault.planted) {
    return RunError(ErrorNumber::kPermissionDenied,
                    ErrorDetail::kUntrustedLink);
  }
  if (fault.no_directory) {
    return RunError(ErrorNumber::kPathNotFound, ErrorDetail::kNoDirectory);
  }
  return PosixError(operation, errno);
}

// Files are opened without waiting: a FIFO in place of a file would
// otherwise hold the run until some other program opened its other end, and
// a file another program holds a lease on until that program let go. A
// regular file reads and writes the same either way.
class PosixFileSystem final : public FileSystem {
 public:
  std::optional<RunError> WriteFile(std::string_view name,
                                    std::string_view bytes) override {
    WalkFault fault;
    const auto [fd, created] = OpenDoorFile(std::string(name), fault);
    if (fd < 0) return OpenError(FileOperation::kCreate, fault);
    Descriptor file(fd);
    if (auto error = LockExclusively(file.get())) return error;
    if (!created) {
      struct stat info {};
      if (auto error = CheckExistingFile(file.get(), read_, info)) {
        return error;
      }
      if (board_file_ &&
          SameFile(*board_file_, FileIdentity{info.st_dev, info.st_ino})) {
        if (auto rewritten = RewriteBoardFile(std::string(name), info, bytes)) {
          return *rewritten;
        }
      }
      if (info.st_size > 0 &&
          Retrying([&] { return ::ftruncate(file.get(), 0); }) != 0) {
        return PosixError(FileOperation::kCreate, errno);
      }
    }
    if (auto error = WriteAll(file.get(), bytes)) {
      // With --run nothing would read a file cut short: it goes.
      if (remember_) {
        Remember(file.get(), std::string(name));
        if (const auto removed = RemoveWrittenFile();
            std::holds_alternative<RunError>(removed)) {
          // The write's fault is the one to tell.
        }
      }
      return error;
    }
    if (remember_) {
      // Held, and so locked, until the run ends: another run for the same
      // file is refused meanwhile, as one that holds it is.
      Remember(file.get(), std::string(name));
      if (held_ >= 0) ::close(held_);
      held_ = file.Release();
      return std::nullopt;
    }
    if (const int error = file.Close(); error != 0) {
      return PosixError(FileOperation::kClose, error);
    }
    return std::nullopt;
  }

  void RememberWrittenFile() override { remember_ = true; }

  // The board's own file, the one the run read its caller from, rewritten
  // as the door file: the bytes go to a new file beside it, which takes its
  // place by a rename only when whole, so that a write that fails leaves
  // the board's file as it was. The new file gets the old one's mode and,
  // where the system lets the run, its owner. A board's file reached
  // through a link has no name of its own beside it to rename over, so it
  // is rewritten in place (nullopt is returned for that, and the caller
  // writes). Otherwise returns the outcome.
  std::optional<std::optional<RunError>> RewriteBoardFile(
      const std::string& name, const struct stat& board,
      std::string_view bytes) {
    const auto split = SplitPath(name);
    const std::string& base = split.second;
    Descriptor place(Retrying([&] {
      return ::open(split.first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }));
    struct stat named {};
    if (place.get() < 0 ||
        ::fstatat(place.get(), base.c_str(), &named, AT_SYMLINK_NOFOLLOW) !=
            0 ||
        !SameFile(IdentityOf(named), IdentityOf(board))) {
      return std::nullopt;
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
      temporary = "." + base + ".korvanex-" + std::to_string(::getpid()) + "-" +
                  std::to_string(attempt);
      fd = Retrying([&] {
        return ::openat(place.get(), temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
      });
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return PosixError(FileOperation::kCreate, errno);
    Descriptor file(fd);
    const auto discard = [&](const RunError& error) {
      ::unlinkat(place.get(), temporary.c_str(), 0);
      return error;
    };
    // The owner is the board's where the run may give it; the mode is set
    // after, as a change of owner may clear its set-id bits.
    if (::fchown(file.get(), board.st_uid, board.st_gid) != 0) {
      // A user who is not root keeps the file as its own.
    }
    if (::fchmod(file.get(), board.st_mode & 07777) != 0) {
      return discard(PosixError(FileOperation::kCreate, errno));
    }
    if (auto error = WriteAll(file.get(), bytes)) return discard(*error);
    // From here on the new file is the board's own.
    struct stat written {};
    if (::fstat(file.get(), &written) != 0) {
      return discard(PosixError(FileOperation::kCreate, errno));
    }
    board_file_ = FileIdentity{written.st_dev, written.st_ino};
    if (const int error = file.Close(); error != 0) {
      return discard(PosixError(FileOperation::kClose, error));
    }
    if (::renameat(place.get(), temporary.c_str(), place.get(), base.c_str()) !=
        0) {
      return discard(PosixError(FileOperation::kCreate, errno));
    }
    if (remember_) KeepWritten(place.Release(), base, *board_file_);
    return std::optional<RunError>();
  }

  std::variant<WrittenFileEnd, RunError> RemoveWrittenFile() override {
    // The lock goes with the run's last look at the file.
    const Descriptor held(held_);
    held_ = -1;
    if (written_directory_ < 0) return WrittenFileEnd::kKept;
    Descriptor place(written_directory_);
    written_directory_ = -1;
    struct stat info {};
    if (::fstatat(place.get(), written_name_, &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
      return WrittenFileEnd::kKept;
    }
    if (!SameFile(IdentityOf(info), written_)) {
      return WrittenFileEnd::kReplaced;
    }
    if (board_file_ && SameFile(*board_file_, written_)) {
      return WrittenFileEnd::kKept;
    }
    if (::unlinkat(place.get(), written_name_, 0) != 0) {
      return PosixError(FileOperation::kCreate, errno);
    }
    return WrittenFileEnd::kRemoved;
  }

  std::optional<RunError> WalkToDirectory(std::string_view path) override {
    // Without O_DIRECTORY, so that a link in its last part is told as one
    // (ELOOP) and walked by the rule; the directory is checked after.
    WalkFault fault;
    const Descriptor fd(OpenTrusting(std::string(path),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC, fault));
    if (fd.get() < 0) return OpenError(FileOperation::kOpenToRead, fault);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      return PosixError(FileOperation::kOpenToRead, ENOTDIR);
    }
    return std::nullopt;
  }

  std::string FullPath(std::string_view name) override {
    if (name.starts_with('/')) return std::string(name);
    std::string directory(PATH_MAX, '\0');
    if (::getcwd(directory.data(), directory.size()) == nullptr) {
      return std::string(name);
    }
    directory.resize(std::char_traits<char>::length(directory.c_str()));
    if (directory != "/") directory += '/';
    return directory + std::string(name);
  }

  std::optional<RunError> ReadFile(std::string_view name,
                                   const FileReader& read,
                                   LaterWrites later) override {
    WalkFault fault;
    const int fd = OpenTrusting(std::string(name),
                                O_RDONLY | O_NONBLOCK | O_CLOEXEC, fault);
    if (fd < 0) {
      const RunError error = OpenError(FileOperation::kOpenToRead, fault);
      if (error.number() == ErrorNumber::kFileNotFound) return read(nullptr);
      return error;
    }
    PosixInputFile file(fd);
    // The file the door file must not empty, or the board's own file, which
    // the door file replaces whole and a run that removes its door file
    // must leave.
    if (struct stat info{}; ::fstat(fd, &info) == 0) {
      (later == LaterWrites::kRefused ? read_ : board_file_) =
          FileIdentity{info.st_dev, info.st_ino};
    }
    return read(&file);
  }

 private:
  // Keeps the directory of the file written on fd and the file as it is
  // now, when its name there leads to that same file: a file reached
  // through a link, or swapped already, is never removed.
  void Remember(int fd, const std::string& name) {
    struct stat written {};
    if (::fstat(fd, &written) != 0) return;
    const auto split = SplitPath(name);
    const int place = Retrying([&] {
      return ::open(split.first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    });
    if (place >= 0) {
      KeepWritten(place, split.second, {written.st_dev, written.st_ino});
    }
  }

  // Takes place, the directory the file was written in, as the one to
  // remove it from, when base there, not followed, leads to the file
  // written; closes place otherwise.
  void KeepWritten(int place, const std::string& base,
                   const FileIdentity& written) {
    if (written_directory_ >= 0) ::close(written_directory_);
    written_directory_ = -1;
    struct stat named {};
    if (base.size() >= sizeof written_name_ ||
        ::fstatat(place, base.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(IdentityOf(named), written)) {
      ::close(place);
      return;
    }
    base.copy(written_name_, base.size());
    written_name_[base.size()] = '\0';
    written_directory_ = place;
    written_ = IdentityOf(named);
  }

  // The file ReadFile read last, which WriteFile must not empty.
  std::optional<FileIdentity> read_;
  bool remember_ = false;
  // The file written last, when remembered, and where its name is (kept
  // off the heap, so the file system has nothing to run at exit).
  int written_directory_ = -1;
  char written_name_[NAME_MAX + 1] = {};
  FileIdentity written_{};
  // The board's own file, which is never removed.
  std::optional<FileIdentity> board_file_;
  // The file written, held open with its locks for the run.
  int held_ = -1;
};

}  // namespace

FileSystem& SystemFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace korvanex
