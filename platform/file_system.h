#ifndef KORVANEX_PLATFORM_FILE_SYSTEM_H_
#define KORVANEX_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/run_error.h"

namespace korvanex {

// The file operations whose refusals the platform maps to error numbers.
enum class FileOperation {
  kOpenToRead,  // opening an existing file
  kRead,        // reading from a file that opened
  kCreate,      // creating a file, or emptying an existing one
  kLock,        // taking a file for this run alone
  kWrite,
  kClose,
};

// A file opened for reading. It is closed when destroyed.
class InputFile {
 public:
  virtual ~InputFile() = default;

  // Reads up to buffer.size() bytes into buffer and sets count to how many
  // it read; 0 means the end of the file. Returns the RunError when the
  // system refuses.
  [[nodiscard]] virtual std::optional<RunError> Read(std::span<char> buffer,
                                                     std::size_t& count) = 0;
};

// Reads a file that FileSystem::ReadFile opened; file is nullptr when the
// file is missing.
using FileReader = std::function<std::optional<RunError>(InputFile* file)>;

// Whether a file read may be written later in the run: the board names
// file never is, the board's own door file may be rewritten in place.
enum class LaterWrites { kRefused, kAllowed };

// How the removal of the file written ended.
enum class WrittenFileEnd {
  kRemoved,
  kKept,      // nothing to remove: none written, the board's own, or gone
  kReplaced,  // its name now leads to another file, which stays
};

// Files addressed by bare names, so they live in the current directory.
// Every refusal of the system is returned as a RunError carrying the number
// that FileOperation and the system's reason map to.
class FileSystem {
 public:
  // Creates the file, or opens it when it exists, takes it for this run
  // alone, empties it, writes bytes from its start and closes it. A file
  // that another program holds, or that is read-only, is refused untouched,
  // and so is the file ReadFile read last with LaterWrites::kRefused, by
  // whatever name it is reached; when a
  // write fails, the bytes written so far stay, except in the file ReadFile
  // read with LaterWrites::kAllowed: that one is replaced only by a whole
  // new file, and a write that fails leaves it as it was. Every symbolic link
  // on the way to the file, in the directories of its name as in its last part,
  // is followed only when it belongs to the user the run is for or (for a run
  // that is not root) to the owner of the directory that holds it; any
  // other is refused untouched with "Permission denied", as ReadFile
  // refuses it.
  [[nodiscard]] virtual std::optional<RunError> WriteFile(
      std::string_view name, std::string_view bytes) = 0;

  // Opens an existing file for reading, hands it to read and closes it when
  // read returns, giving what read gave. A missing file, which includes
  // every refusal that reports as "File not found", is handed over as
  // nullptr; the RunError of the other refusals (a missing directory,
  // refused access) is returned without calling read. The file lives only
  // as long as the call, so opening it takes no memory from the heap.
  [[nodiscard]] virtual std::optional<RunError> ReadFile(
      std::string_view name, const FileReader& read,
      LaterWrites later = LaterWrites::kRefused) = 0;

  // From here on WriteFile remembers the file it writes (the directory it
  // is in and the file itself) and ReadFile the file it reads with
  // LaterWrites::kAllowed, for RemoveWrittenFile; on Linux WriteFile then
  // also holds the file, locked, until RemoveWrittenFile, so that no other
  // run writes it while the door may read it, and removes a file it could
  // not write whole (never the board's own, which is replaced only whole).
  // A run that removes nothing pays nothing for it.
  virtual void RememberWrittenFile() = 0;

  // Removes the file WriteFile last wrote, by its name in the directory it
  // was written in, when that name, not followed, still leads to the same
  // file (on Linux the same device and inode, whatever the door wrote into
  // it; on Windows the same file, size and change time) and when it is not
  // the file ReadFile read with LaterWrites::kAllowed; then lets go of the
  // file. A file reached through a link stays, and so does the link. Gives
  // how it ended, or the RunError of a refusal.
  [[nodiscard]] virtual std::variant<WrittenFileEnd, RunError>
  RemoveWrittenFile() = 0;

  // Opens the directory the door runs in or is read from (--dir, --dosbox)
  // by the same rule of links as every file (Linux; Windows follows what
  // the system follows), and closes it: the RunError when the path cannot
  // be walked so ("a link of another user's is on the way to it").
  [[nodiscard]] virtual std::optional<RunError> WalkToDirectory(
      std::string_view path) = 0;

  // The name as a path from the root, for a program that runs in another
  // directory and must find the file there.
  virtual std::string FullPath(std::string_view name) = 0;

 protected:
  // Never destroyed through this interface: the system's lives as long as
  // the process, with nothing to run at its end.
  ~FileSystem() = default;
};

// The file system of the machine the program runs on.
FileSystem& SystemFileSystem();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_FILE_SYSTEM_H_
