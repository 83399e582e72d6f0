#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "common/dos_name.h"
#include "common/letter_case.h"
#include "platform/dos_box_host.h"
#include "platform/posix/dos_bridge.h"
#include "platform/posix/path_text.h"

namespace korvanex {
namespace {

// Hands each entry of directory, by its NUL-ended name, with the
// directory's descriptor, to found until it returns true.
template <typename Found>
void LookThrough(std::string_view directory, Found found) {
  const PathText path{directory};
  DIR* entries = ::opendir(path.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = ::readdir(entries)) {
    if (found(entry->d_name, ::dirfd(entries))) break;
  }
  ::closedir(entries);
}

class PosixDosBoxHost final : public DosBoxHost {
 public:
  // Built at compile time, with nothing to run at exit, so that a run that
  // starts no DOS door pays nothing for it.
  constexpr PosixDosBoxHost() = default;

  bool CanWriteIn(std::string_view directory) override {
    return IsDirectoryWith(directory, W_OK | X_OK);
  }

  // DOS runs word as a program only when it names a regular file of an
  // 8.3 name with .COM, .EXE or .BAT, as given or added: a long name, a
  // directory or a data file gives "Illegal command" and errorlevel 0.
  bool HoldsDosProgram(std::string_view directory,
                       std::string_view word) override {
    const std::size_t dot = word.find('.');
    const std::string_view given =
        dot == std::string_view::npos ? "" : word.substr(dot);
    const auto runs = [given](std::string_view extension) {
      return given.empty() || SameWordIgnoringCase(given, extension);
    };
    bool holds = false;
    LookThrough(directory, [&](const char* entry, int entries) {
      const std::string_view name = entry;
      if (!IsDosFileName(name)) return false;
      for (const std::string_view extension : kDosProgramExtensions) {
        const std::string_view stem = name.substr(0, name.find('.'));
        const std::string_view wanted =
            given.empty() ? word : word.substr(0, dot);
        holds = holds ||
                (runs(extension) && SameWordIgnoringCase(stem, wanted) &&
                 SameWordIgnoringCase(name.substr(stem.size()), extension));
      }
      struct stat info {};
      holds = holds &&
              ::fstatat(entries, entry, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
              S_ISREG(info.st_mode);
      return holds;
    });
    return holds;
  }

  std::string OtherLetterCase(std::string_view directory,
                              std::string_view name) override {
    std::string other;
    LookThrough(directory, [&](const char* entry, int) {
      const std::string_view each = entry;
      if (each == name || !SameWordIgnoringCase(each, name)) return false;
      other = each;
      return true;
    });
    return other;
  }

  std::string SubdirectoryNamed(std::string_view directory,
                                std::string_view name) override {
    std::string found;
    LookThrough(directory, [&](const char* entry, int entries) {
      if (!SameWordIgnoringCase(entry, name)) return false;
      struct stat info {};
      if (::fstatat(entries, entry, &info, 0) == 0 && S_ISDIR(info.st_mode)) {
        found = entry;
      }
      return found == name;
    });
    return found;
  }

  std::variant<std::string, std::string> MakePrivateDirectory() override {
    const char* temporary = std::getenv("TMPDIR");
    const std::string_view base = temporary != nullptr && *temporary != '\0'
                                      ? std::string_view(temporary)
                                      : std::string_view("/tmp");
    const PathText base_path{base};
    struct stat info {};
    if (::stat(base_path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      return Refused("no directory of korvanex's own could be made in ", base,
                     ", which is no directory");
    }
    // In a directory other users can write, only the sticky bit keeps them
    // from renaming korvanex's directory and putting another in its place.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 &&
        (info.st_mode & S_ISVTX) == 0) {
      return Refused("TMPDIR ", base,
                     " is writable by other users and has no sticky bit");
    }
    const PathText pattern{base, "/korvanex-XXXXXX"};
    std::string path(pattern.c_str());
    if (path.empty() || ::mkdtemp(path.data()) == nullptr) {
      return Refused("no directory of korvanex's own could be made in ", base,
                     "");
    }
    directory_ =
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory_ < 0 || ::fstat(directory_, &info) != 0 ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
      if (directory_ >= 0) ::close(directory_);
      directory_ = -1;
      return Refused("the directory of korvanex's own in ", base,
                     " was changed as it was made");
    }
    private_dir_.Set({path});
    return std::variant<std::string, std::string>(std::in_place_index<0>,
                                                  std::move(path));
  }

  bool WritePrivateFile(std::string_view name,
                        std::string_view bytes) override {
    const PathText file{name};
    const int fd =
        ::openat(directory_, file.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool whole = ::write(fd, bytes.data(), bytes.size()) ==
                       static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && whole;
  }

  std::optional<std::string> ReadPrivateFile(std::string_view name) override {
    const PathText file{name};
    struct stat info {};
    if (::fstatat(directory_, file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) return std::string();
    const int fd =
        ::openat(directory_, file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::string();
    char bytes[64];
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got))
                   : std::string();
  }

  int OpenBridge(CallerLineRules rules) override {
    delete bridge_;
    bridge_ = new DosBridge();
    return bridge_->Open(rules);
  }

  DoorRelay* Bridge() override { return bridge_; }

  std::uint64_t DroppedFromCaller() override {
    return bridge_ != nullptr ? bridge_->dropped() : 0;
  }

  void CleanUp() override {
    if (bridge_ != nullptr) {
      bridge_->Drain();
      delete bridge_;
      bridge_ = nullptr;
    }
    if (directory_ < 0) return;
    EmptyDirectory(directory_);
    ::close(directory_);
    directory_ = -1;
    // Empty now, unless the door still writes in it; a name that leads to
    // something else (a link put in its place) is no directory to remove.
    ::rmdir(private_dir_.c_str());
    private_dir_.Set({});
  }

 private:
  static std::variant<std::string, std::string> Refused(std::string_view a,
                                                        std::string_view b,
                                                        std::string_view c) {
    std::string why(a);
    (why += b) += c;
    return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                  std::move(why));
  }

  // Removes everything in the directory held open as fd, each subdirectory
  // through a descriptor of its own, never following a link.
  static void EmptyDirectory(int fd) {
    DIR* entries = ::fdopendir(::dup(fd));
    if (entries == nullptr) return;
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (::unlinkat(fd, entry->d_name, 0) == 0) continue;
      const int inner = ::openat(
          fd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner < 0) continue;
      EmptyDirectory(inner);
      ::close(inner);
      ::unlinkat(fd, entry->d_name, AT_REMOVEDIR);
    }
    ::closedir(entries);
  }

  // Made only for a DOS door, so a run that starts none pays nothing for a
  // bridge's buffers.
  DosBridge* bridge_ = nullptr;
  // The private directory, held open, and its path for DOSBox's mount and
  // the last removal.
  int directory_ = -1;
  PathText private_dir_;
};

}  // namespace

DosBoxHost* SystemDosBoxHost() {
  static PosixDosBoxHost host;
  return &host;
}

}  // namespace korvanex
