/*
 * A forked child takes the lock, answers with one byte on the first pipe, then blocks reading the
 * second until its write end closes. The constructor waits for that answer; the destructor closes
 * the write end before reaping the child, since the reverse order would deadlock.
 */
#include "lock_holder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvanex::testing {
namespace {

bool Lock(int fd, LockHolder::Kind kind) {
  if (kind == LockHolder::Kind::kFlock) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  // Zero start and length cover the whole file, however far it grows.
  struct flock whole_file {};
  whole_file.l_type = F_WRLCK;
  whole_file.l_whence = SEEK_SET;
  return ::fcntl(fd, F_SETLK, &whole_file) == 0;
}

}  // namespace

LockHolder::LockHolder(const std::filesystem::path& path, Kind kind) {
  int ready[2];
  int release[2];
  // Close-on-exec keeps programs the test starts from inheriting the write end of release, which
  // would hold the lock past the destructor's close.
  if (::pipe2(ready, O_CLOEXEC) != 0) return;
  if (::pipe2(release, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    // flock takes a directory too, which opens only for reading.
    const int fd =
        ::open(path.c_str(), kind == Kind::kFlock ? O_RDONLY : O_RDWR);
    const char answer = fd >= 0 && Lock(fd, kind) ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
    char ignored;
    while (::read(release[0], &ignored, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char answer = 'n';
  locked_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
}

LockHolder::~LockHolder() {
  if (release_ >= 0) ::close(release_);
  if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

}  // namespace korvanex::testing
