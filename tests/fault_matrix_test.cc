// Provokes file-system faults for real around a run of the built executable
// and checks the screen, the exit status and every file left in the
// directory. A fault that needs privileges this run lacks is skipped with
// the reason, never faked.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "expected_screens.h"
#include "lock_holder.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"
#include "socket_file.h"

namespace korvanex::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::vector<std::string> kGap = {"GAP", "1", "2400", "C",    "100",
                                       "60",  "1", "JOHN", "SMITH"};
const std::vector<std::string> kRbbs = {"RBBS", "1", "2400", "C",  "10",
                                        "30",   "4", "ANN",  "LEE"};
const std::vector<std::string> kDoorSys = {"DOORSYS", "1", "2400", "C",  "10",
                                           "30",      "4", "ANN",  "LEE"};
constexpr char kGapEcho[] = "GAP 1 2400 C 100 60 1 JOHN SMITH";
constexpr char kDoorSysEcho[] = "DOORSYS 1 2400 C 10 30 4 ANN LEE";
constexpr char kRbbsEcho[] = "RBBS 1 2400 C 10 30 4 ANN LEE";
constexpr char kConfig[] = "THE CAVE\r\nBOB\r\nSMITH\r\n";
// A file that no run may touch.
constexpr char kBystander[] = "BULLETIN.TXT";
constexpr char kBystanderText[] = "Welcome, caller.\r\n";

// What a fault holds in place while the program runs: a tmpfs of its own
// for the directory, mounted in a mount namespace private to this test
// process so that nothing outside it sees the mount, and files that other
// processes hold locked.
class Scene {
 public:
  // Returns why the mount cannot be made here, or an empty text.
  std::string Mount(const std::filesystem::path& where, const char* options) {
    if (::geteuid() != 0) return "mounting a tmpfs needs root";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("no private mount namespace: ") + std::strerror(errno);
    }
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0) {
      return std::string("tmpfs mount refused: ") + std::strerror(errno);
    }
    where_ = where;
    return {};
  }

  std::string RemountReadOnly() {
    if (::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                nullptr) != 0) {
      return std::string("read-only remount refused: ") + std::strerror(errno);
    }
    return {};
  }

  // Creates the file with the bytes and has another process hold it locked
  // until the scene ends.
  void HoldLocked(const std::filesystem::path& path, const std::string& bytes,
                  LockHolder::Kind kind) {
    std::ofstream(path, std::ios::binary) << bytes;
    holders_.push_back(std::make_unique<LockHolder>(path, kind));
    EXPECT_TRUE(holders_.back()->locked()) << path;
  }

  ~Scene() {
    holders_.clear();
    if (!where_.empty()) ::umount2(where_.c_str(), MNT_DETACH);
  }

 private:
  std::filesystem::path where_;
  std::vector<std::unique_ptr<LockHolder>> holders_;
};

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Fills the file system under the directory until it takes no more.
void FillUp(const std::filesystem::path& dir) {
  std::ofstream filler(dir / "FILLER", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), std::ssize(block)) && filler.flush()) {
  }
}

// Lets the program start with standard input, output and error as its only
// descriptors, and no room for another.
std::string LeaveNoFreeDescriptor(ProcessOptions& options) {
  if (!KORVANEX_EXE_IS_STATIC) {
    return "a dynamically linked korvanex needs a free descriptor to load "
           "its libraries";
  }
  options.descriptor_limit = 3;
  return {};
}

// A dynamically linked program's loader opens, reads and closes its
// libraries through the same calls as the program's own files.
std::string FailInTheProgram(ProcessOptions& options, long number, int error) {
  if (!KORVANEX_EXE_IS_STATIC) {
    return "a dynamically linked korvanex makes the same system calls for "
           "its libraries";
  }
  options.failed_call = FailedSystemCall{number, error};
  return {};
}

// Arranges a fault in the directory; returns why it cannot, or "".
using Arrange = std::function<std::string(const std::filesystem::path&, Scene&,
                                          ProcessOptions&)>;

struct Fault {
  std::string name;
  Arrange arrange;
  std::vector<std::string> arguments;
  std::string output;
  int exit_status;
  // The directory afterwards, the bystander file aside.
  Files left;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::string NoSetup(const std::filesystem::path&, Scene&, ProcessOptions&) {
  return {};
}

// The directory becomes a tmpfs holding the bystander and filled up.
std::string FullTmpfs(const std::filesystem::path& dir, Scene& mount,
                      ProcessOptions&) {
  std::string why = mount.Mount(dir, "size=64k");
  if (!why.empty()) return why;
  Write(dir / kBystander, kBystanderText);
  FillUp(dir);
  return {};
}

std::string RemovedWorkingDirectory(const std::filesystem::path&, Scene&,
                                    ProcessOptions& options) {
  options.remove_working_directory = true;
  return {};
}

// The door file exists with mode 0444: no write bit for anyone.
Arrange ReadOnlyDoorFile(std::string name) {
  return [name = std::move(name)](const std::filesystem::path& dir, Scene&,
                                  ProcessOptions&) {
    Write(dir / name, "old\r\n");
    ::chmod((dir / name).c_str(), 0444);
    return std::string();
  };
}

// The directory becomes a tmpfs holding the bystander, then read-only.
std::string ReadOnlyTmpfs(const std::filesystem::path& dir, Scene& mount,
                          ProcessOptions&) {
  std::string why = mount.Mount(dir, "size=64k");
  if (!why.empty()) return why;
  Write(dir / kBystander, kBystanderText);
  return mount.RemountReadOnly();
}

// The door file's name is a link to a device.
Arrange DeviceInPlaceOf(std::string name, std::string device) {
  return [name = std::move(name), device = std::move(device)](
             const std::filesystem::path& dir, Scene&, ProcessOptions&) {
    std::filesystem::create_symlink(device, dir / name);
    return std::string();
  };
}

// Standard output goes to the door file, which the shell has made.
Arrange OutputInto(std::string name, std::string bytes, bool appends) {
  return
      [name = std::move(name), bytes = std::move(bytes), appends](
          const std::filesystem::path& dir, Scene&, ProcessOptions& options) {
        Write(dir / name, bytes);
        options.output_file = name;
        options.output_appends = appends;
        return std::string();
      };
}

Arrange WithUmask(unsigned mask) {
  return [mask](const std::filesystem::path&, Scene&, ProcessOptions& options) {
    options.umask = mask;
    return std::string();
  };
}

// The same arguments with --out FILE before them.
std::vector<std::string> Out(const std::string& file,
                             std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--out", file});
  return arguments;
}

const std::vector<std::string> kDorInfo = {"DORINFO", "1", "2400", "C",  "10",
                                           "30",      "4", "ANN",  "LEE"};

std::vector<Fault> Faults() {
  return {
      // Every rule of the door file holds for the file --out names.
      {"OutFileInAMissingDirectory",
       NoSetup,
       Out("none/door.sys", kGap),
       ParameterError(kGapEcho),
       1,
       {}},
      {"OutFileInAMissingDirectoryOnTheDefaultsRoad",
       NoSetup,
       Out("none/dorinfo1.def", kDorInfo),
       FatalReport("Path not found"),
       1,
       {}},
      {"OutFileIsALinkToDevFull",
       DeviceInPlaceOf("door.sys", "/dev/full"),
       Out("door.sys", kGap),
       ParameterError(kGapEcho),
       1,
       {{"door.sys", "-> /dev/full"}}},
      {"OutFileReadOnly",
       ReadOnlyDoorFile("door.sys"),
       Out("door.sys", kGap),
       ParameterError(kGapEcho),
       1,
       {{"door.sys", "old\r\n"}}},
      {"OutFileLockedWithFcntl",
       [](const auto& dir, auto& scene, auto&) {
         scene.HoldLocked(dir / "door.sys", "held\r\n",
                          LockHolder::Kind::kFcntl);
         return std::string();
       },
       Out("door.sys", kGap),
       ParameterError(kGapEcho),
       1,
       {{"door.sys", "held\r\n"}}},
      {"StandardOutputIsTheOutFile",
       OutputInto("door.sys", "", false),
       Out("door.sys", kGap),
       "",
       1,
       {{"door.sys", ParameterError(kGapEcho)}}},
      {"NewOutFileUnderAUmaskWithoutWriteBits",
       WithUmask(0222),
       Out("door.sys", kGap),
       Success("door.sys"),
       0,
       {{"door.sys", kJohnSmithDoorSys}}},
      // The door file is never the configuration it was read with.
      {"DoorFileIsAHardLinkToTheConfiguration",
       [](const auto& dir, auto&, auto&) {
         Write(dir / "KORVANEX.CFG", kConfig);
         std::filesystem::create_hard_link(dir / "KORVANEX.CFG",
                                           dir / "DOOR.SYS");
         return std::string();
       },
       kDoorSys,
       ParameterError(kDoorSysEcho),
       1,
       {{"KORVANEX.CFG", kConfig}, {"DOOR.SYS", kConfig}}},
      {"DoorFileIsALinkToTheConfigFile",
       [](const auto& dir, auto&, auto&) {
         Write(dir / "board.cfg", kConfig);
         std::filesystem::create_symlink("board.cfg", dir / "door.sys");
         return std::string();
       },
       {"--config", "board.cfg", "--out", "door.sys", "DOORSYS", "1", "2400",
        "C", "10", "30", "4", "ANN", "LEE"},
       ParameterError(kDoorSysEcho),
       1,
       {{"board.cfg", kConfig}, {"door.sys", "-> board.cfg"}}},
      // A link another user planted is never followed by the run.
      {"PlantedLinkInPlaceOfTheDoorFile",
       [](const auto& dir, auto&, auto&) {
         if (::geteuid() != 0) return std::string("planting needs root");
         Write(dir / "SECRET", "root only\r\n");
         std::filesystem::create_symlink("SECRET", dir / "DOOR.SYS");
         ::lchown((dir / "DOOR.SYS").c_str(), 65534, 65534);
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"SECRET", "root only\r\n"}, {"DOOR.SYS", "-> SECRET"}}},
      {"PlantedLinkInPlaceOfTheConfiguration",
       [](const auto& dir, auto&, auto&) {
         if (::geteuid() != 0) return std::string("planting needs root");
         Write(dir / "SECRET", kConfig);
         std::filesystem::create_symlink("SECRET", dir / "KORVANEX.CFG");
         ::lchown((dir / "KORVANEX.CFG").c_str(), 65534, 65534);
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"SECRET", kConfig}, {"KORVANEX.CFG", "-> SECRET"}}},
      {"MissingConfigFileIsNeverTheBuiltInNames",
       NoSetup,
       {"--config", "none.cfg", "DORINFO", "1", "2400", "C", "10", "30", "4",
        "ANN", "LEE"},
       ParameterError("DORINFO 1 2400 C 10 30 4 ANN LEE"),
       1,
       {}},
      // A device would swallow the door file: there would be none to start
      // the door on.
      {"DevFullInPlaceOfTheDoorFile",
       DeviceInPlaceOf("DOOR.SYS", "/dev/full"),
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "-> /dev/full"}}},
      {"DevNullInPlaceOfTheDoorFileOnTheDefaultsRoad",
       DeviceInPlaceOf("DORINFO4.DEF", "/dev/null"),
       kRbbs,
       FatalReport("Device unavailable"),
       1,
       {{"DORINFO4.DEF", "-> /dev/null"}}},
      // The screen would overwrite the door file, or follow it.
      {"StandardOutputIsTheDoorFile",
       OutputInto("DOOR.SYS", "", false),
       kGap,
       "",
       1,
       {{"DOOR.SYS", ParameterError(kGapEcho)}}},
      {"StandardOutputAppendsToTheDoorFileOnTheDefaultsRoad",
       OutputInto("DORINFO4.DEF", "old\r\n", true),
       kRbbs,
       "",
       1,
       {{"DORINFO4.DEF", "old\r\n" + FatalReport("Permission denied")}}},
      // A umask may leave the run's own new file without a write bit; it is
      // the run's all the same.
      {"NewDoorFileUnderAUmaskWithoutWriteBits",
       WithUmask(0222),
       kGap,
       Success("DOOR.SYS"),
       0,
       {{"DOOR.SYS", kJohnSmithDoorSys}}},
      {"NewDoorFileUnderTheWholeUmaskOnTheDefaultsRoad",
       WithUmask(0777),
       kRbbs,
       kDefaultsNotice + Success("DORINFO4.DEF"),
       0,
       {{"DORINFO4.DEF",
         "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
         "2400 BAUD,N,8,1\r\n0\r\nANN\r\nLEE\r\nN/A\r\n3\r\n10\r\n"
         "30\r\n"}}},
      {"DiskFullOnTmpfs",
       FullTmpfs,
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", ""}, {"FILLER", "<filler>"}}},
      {"ReadOnlyFileSystem",
       ReadOnlyTmpfs,
       kGap,
       ParameterError(kGapEcho),
       1,
       {}},
      {"ReadOnlyFileSystemOnTheDefaultsRoad",
       ReadOnlyTmpfs,
       kRbbs,
       FatalReport("Permission denied"),
       1,
       {}},
      {"ReadOnlyDoorFile",
       [](const auto& dir, auto&, auto& options) {
         if (auto why = UnprivilegedRunUnavailable()) return *why;
         Write(dir / "DOOR.SYS", "old\r\n");
         ::chmod((dir / "DOOR.SYS").c_str(), 0444);
         options.unprivileged = true;
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "old\r\n"}}},
      {"UnreadableConfiguration",
       [](const auto& dir, auto&, auto& options) {
         if (auto why = UnprivilegedRunUnavailable()) return *why;
         Write(dir / "KORVANEX.CFG", kConfig);
         ::chmod((dir / "KORVANEX.CFG").c_str(), 0000);
         ::chmod(dir.c_str(), 0777);
         options.unprivileged = true;
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", kConfig}}},
      {"DirectoryInPlaceOfTheDoorFile",
       [](const auto& dir, auto&, auto&) {
         std::filesystem::create_directory(dir / "DOOR.SYS");
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "<dir>"}}},
      {"DirectoryInPlaceOfTheDoorFileOnTheDefaultsRoad",
       [](const auto& dir, auto&, auto&) {
         std::filesystem::create_directory(dir / "DORINFO4.DEF");
         return std::string();
       },
       kRbbs,
       FatalReport("Path/File access error"),
       1,
       {{"DORINFO4.DEF", "<dir>"}}},
      {"NoFileHandleForTheDoorFile",
       [](const auto&, auto&, auto& options) {
         return LeaveNoFreeDescriptor(options);
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {}},
      // KORVANEX.CFG is there but cannot be opened: no missing file, so
      // never the built-in names.
      {"NoFileHandleForTheConfiguration",
       [](const auto& dir, auto&, auto& options) {
         Write(dir / "KORVANEX.CFG", kConfig);
         return LeaveNoFreeDescriptor(options);
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", kConfig}}},
      {"ConfigurationOfTwoItems",
       [](const auto& dir, auto&, auto&) {
         Write(dir / "KORVANEX.CFG", "THE CAVE\r\nBOB\r\n");
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", "THE CAVE\r\nBOB\r\n"}}},
      {"DiskFullOnTmpfsOnTheDefaultsRoad",
       FullTmpfs,
       kRbbs,
       FatalReport("Disk full"),
       1,
       {{"DORINFO4.DEF", ""}, {"FILLER", "<filler>"}}},
      // No inode is left for a new file: a full directory.
      {"NoRoomForANewFileOnTheDefaultsRoad",
       [](const auto& dir, auto& mount, auto&) {
         std::string why = mount.Mount(dir, "size=64k,nr_inodes=2");
         if (!why.empty()) return why;
         Write(dir / kBystander, kBystanderText);
         return std::string();
       },
       kRbbs,
       FatalReport("Too many files"),
       1,
       {}},
      // Under a file-size limit of 0 nothing can be written.
      {"FileSizeLimitOnTheDefaultsRoad",
       [](const auto& dir, auto&, auto& options) {
         Write(dir / "DORINFO4.DEF", "old\r\n");
         options.file_size_limit = 0;
         return std::string();
       },
       kRbbs,
       FatalReport("Disk full"),
       1,
       {{"DORINFO4.DEF", ""}}},
      // A limit of 100 bytes takes the first 100 bytes: a short write.
      {"ShortWriteAtTheFileSizeLimit",
       [](const auto&, auto&, auto& options) {
         options.file_size_limit = 100;
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", std::string(kJohnSmithDoorSys).substr(0, 100)}}},
      {"ReadOnlyDoorFileForTheSuperuser",
       ReadOnlyDoorFile("DOOR.SYS"),
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "old\r\n"}}},
      {"ReadOnlyDoorFileOnTheDefaultsRoad",
       ReadOnlyDoorFile("DORINFO4.DEF"),
       kRbbs,
       FatalReport("Path/File access error"),
       1,
       {{"DORINFO4.DEF", "old\r\n"}}},
      {"UnwritableDirectoryOnTheDefaultsRoad",
       [](const auto& dir, auto&, auto& options) {
         if (auto why = UnprivilegedRunUnavailable()) return *why;
         ::chmod(dir.c_str(), 0555);
         options.unprivileged = true;
         return std::string();
       },
       kRbbs,
       FatalReport("Path/File access error"),
       1,
       {}},
      {"DoorFileLockedWithFlock",
       [](const auto& dir, auto& scene, auto&) {
         scene.HoldLocked(dir / "DOOR.SYS", "held\r\n",
                          LockHolder::Kind::kFlock);
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "held\r\n"}}},
      {"DoorFileLockedWithFcntlOnTheDefaultsRoad",
       [](const auto& dir, auto& scene, auto&) {
         scene.HoldLocked(dir / "DORINFO4.DEF", "held\r\n",
                          LockHolder::Kind::kFcntl);
         return std::string();
       },
       kRbbs,
       FatalReport("Permission denied"),
       1,
       {{"DORINFO4.DEF", "held\r\n"}}},
      {"RemovedWorkingDirectory",
       RemovedWorkingDirectory,
       kGap,
       ParameterError(kGapEcho),
       1,
       {}},
      {"RemovedWorkingDirectoryOnTheDefaultsRoad",
       RemovedWorkingDirectory,
       kRbbs,
       FatalReport("Path not found"),
       1,
       {}},
      // A socket is no file to write to.
      {"SocketInPlaceOfTheDoorFileOnTheDefaultsRoad",
       [](const auto& dir, auto&, auto&) {
         return MakeSocketFile(dir / "DORINFO4.DEF");
       },
       kRbbs,
       FatalReport("Device unavailable"),
       1,
       {{"DORINFO4.DEF", "<unreadable>"}}},
      // A FIFO nobody reads from would hold the run until someone did.
      {"FifoInPlaceOfTheDoorFileOnTheDefaultsRoad",
       [](const auto& dir, auto&, auto&) {
         return ::mkfifo((dir / "DORINFO4.DEF").c_str(), 0666) == 0
                    ? std::string()
                    : std::strerror(errno);
       },
       kRbbs,
       FatalReport("Device unavailable"),
       1,
       {{"DORINFO4.DEF", "<fifo>"}}},
      // Only the first 64 KiB are read, so a file that never ends is
      // refused at once.
      {"ConfigurationThatNeverEnds",
       DeviceInPlaceOf("KORVANEX.CFG", "/dev/zero"),
       kDoorSys,
       ParameterError(kDoorSysEcho),
       1,
       {{"KORVANEX.CFG", "-> /dev/zero"}}},
      // A FIFO nobody writes to reads as an empty file.
      {"FifoInPlaceOfTheConfiguration",
       [](const auto& dir, auto&, auto&) {
         return ::mkfifo((dir / "KORVANEX.CFG").c_str(), 0666) == 0
                    ? std::string()
                    : std::strerror(errno);
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", "<fifo>"}}},
      // The kernel refuses the close; the bytes are written, but the run
      // cannot know that they reached the disk.
      {"CloseFailsOnTheDefaultsRoad",
       [](const auto&, auto&, auto& options) {
         return FailInTheProgram(options, SYS_close, EIO);
       },
       kRbbs,
       FatalReport("Device I/O error"),
       1,
       {{"DORINFO4.DEF",
         "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
         "2400 BAUD,N,8,1\r\n0\r\nANN\r\nLEE\r\nN/A\r\n3\r\n10\r\n"
         "30\r\n"}}},
      {"WriteFailsOnTheDefaultsRoad",
       [](const auto&, auto&, auto& options) {
         return FailInTheProgram(options, SYS_write, EIO);
       },
       kRbbs,
       FatalReport("Device I/O error"),
       1,
       {{"DORINFO4.DEF", ""}}},
      // A read that fails after the open is no missing file: the defaults
      // must not stand in for a configuration that exists.
      {"ConfigurationReadFailsWithEio",
       [](const auto& dir, auto&, auto&) {
         std::filesystem::create_symlink("/proc/self/mem",
                                         dir / "KORVANEX.CFG");
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", "-> /proc/self/mem"}}},
      {"ConfigurationReadFailsWithEinval",
       [](const auto& dir, auto&, auto&) {
         if (::geteuid() != 0) {
           return std::string("only the superuser may open clear_refs to read");
         }
         std::filesystem::create_symlink("/proc/self/clear_refs",
                                         dir / "KORVANEX.CFG");
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", "-> /proc/self/clear_refs"}}},
      {"ConfigurationIsADirectory",
       [](const auto& dir, auto&, auto&) {
         std::filesystem::create_directory(dir / "KORVANEX.CFG");
         return std::string();
       },
       kRbbs,
       ParameterError(kRbbsEcho),
       1,
       {{"KORVANEX.CFG", "<dir>"}}},
      // The screen cannot be shown, but the door file is whole.
      {"StandardOutputClosed",
       [](const auto&, auto&, auto& options) {
         options.output_closed = true;
         return std::string();
       },
       kGap,
       "",
       0,
       {{"DOOR.SYS", kJohnSmithDoorSys}}},
      {"NoFault",
       NoSetup,
       kGap,
       Success("DOOR.SYS"),
       0,
       {{"DOOR.SYS", kJohnSmithDoorSys}}},
  };
}

class FaultMatrixTest : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultMatrixTest, ReportsTheFaultAndTouchesNothingElse) {
  const Fault& fault = GetParam();
  ScopedTempDir scratch;
  const std::filesystem::path dir = scratch.path() / "board";
  std::filesystem::create_directory(dir);
  ::chmod(dir.c_str(), 0755);
  Scene mount;
  ProcessOptions options{.working_directory = dir};
  const std::string why = fault.arrange(dir, mount, options);
  if (!why.empty()) GTEST_SKIP() << why;
  // A directory to be removed must be empty.
  const bool with_bystander = !options.remove_working_directory;
  if (with_bystander && !std::filesystem::exists(dir / kBystander)) {
    Write(dir / kBystander, kBystanderText);
  }
  const Files before = SnapshotDirectory(dir);

  const ProcessResult result = RunKorvanexProcess(fault.arguments, options);

  EXPECT_EQ(result.output, fault.output);
  EXPECT_EQ(result.exit_status, fault.exit_status);
  // A run that fails says so in one line; one that wrote its file says
  // nothing there.
  if (fault.exit_status == 0) {
    EXPECT_EQ(result.errors, "");
  } else {
    EXPECT_TRUE(result.errors.starts_with("korvanex: ")) << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1)
        << result.errors;
  }
  // Let the snapshot read a file the fault made unreadable.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      std::filesystem::permissions(entry, std::filesystem::perms::owner_read,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  Files left = SnapshotDirectory(dir);
  if (with_bystander) {
    EXPECT_EQ(left[kBystander], kBystanderText);
  }
  left.erase(kBystander);
  if (auto filler = left.find("FILLER"); filler != left.end()) {
    EXPECT_EQ(filler->second, before.at("FILLER")) << "the filler changed";
    filler->second = "<filler>";
  }
  EXPECT_EQ(left, fault.left);
}

// Memory that runs out is error 7, "Out of memory": a screen and status 1,
// never an abort. The address space is first found that the run needs with
// a short KORVANEX.CFG; a 60 KiB name then needs more than 64 KiB over it.
TEST(OutOfMemoryTest, ALongNameUnderAnAddressSpaceLimitIsAParameterError) {
  if (!KORVANEX_EXE_IS_STATIC) {
    GTEST_SKIP() << "a dynamically linked or sanitized korvanex maps more "
                    "than an address-space limit can tell apart";
  }
  ScopedTempDir dir;
  ProcessOptions options{.working_directory = dir.path()};
  constexpr unsigned long kStep = 64ul * 1024;
  unsigned long enough = 0;
  dir.WriteFile("KORVANEX.CFG", "THE CAVE\r\nBOB\r\nSMITH\r\n");
  for (unsigned long limit = 16 * kStep; limit <= 64 * kStep; limit += kStep) {
    options.address_space_limit = limit;
    if (RunKorvanexProcess(kRbbs, options).exit_status == 0) {
      enough = limit;
      break;
    }
  }
  ASSERT_NE(enough, 0u) << "no limit up to 4 MiB let the run start";

  const std::string config = std::string(60'000, 'N') + "\r\nBOB\r\nSMITH\r\n";
  dir.WriteFile("KORVANEX.CFG", config);
  std::filesystem::remove(dir.path() / "DORINFO4.DEF");
  options.address_space_limit = enough + kStep;
  const ProcessResult result = RunKorvanexProcess(kRbbs, options);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError(kRbbsEcho));
  EXPECT_EQ(dir.Snapshot(), (Files{{"KORVANEX.CFG", config}}));
}

INSTANTIATE_TEST_SUITE_P(RealFaults, FaultMatrixTest,
                         ::testing::ValuesIn(Faults()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace korvanex::testing
