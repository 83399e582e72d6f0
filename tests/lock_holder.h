#ifndef KORVANEX_TESTS_LOCK_HOLDER_H_
#define KORVANEX_TESTS_LOCK_HOLDER_H_

#include <sys/types.h>

#include <filesystem>

namespace korvanex::testing {

// Another process that holds a file locked, as another program on the board
// would, for as long as the holder lives. (The test process could not hold
// an fcntl lock itself: closing any descriptor of the file, as reading it
// does, releases the process's fcntl locks on it.)
class LockHolder {
 public:
  enum class Kind { kFlock, kFcntl };

  LockHolder(const std::filesystem::path& path, Kind kind);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the other process holds the lock.
  bool locked() const { return locked_; }

 private:
  int release_ = -1;  // the holder lets go when this closes
  pid_t pid_ = -1;
  bool locked_ = false;
};

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_LOCK_HOLDER_H_
