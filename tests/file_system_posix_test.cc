// Refusals of the system provoked for real around the POSIX file layer, each
// checked against the error number a sysop reads for it. Every case runs in
// a child process of its own, so that it may drop its privileges, use up its
// descriptors, lower its limits or have the kernel refuse a system call
// without touching the test process. Errors no file system here produces
// are refused by the kernel at the system call (see FailSystemCall).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "common/run_error.h"
#include "lock_holder.h"
#include "platform/file_system.h"
#include "platform/process_setup.h"
#include "scoped_temp_dir.h"
#include "socket_file.h"
#include "system_call_fault.h"

namespace korvanex::testing {
namespace {

namespace fs = std::filesystem;

// What a child reports when the operation threw nothing, and when the setup
// could not be arranged.
constexpr int kNoError = 0;
constexpr int kSetupFailed = 255;

// Runs the operation in a child process in the directory, after the child's
// setup, and returns the number of the RunError it gave. The operation runs
// once before the setup too: the sanitizers check a virtual call the first
// time they meet it, through descriptors of their own, and the faults of the
// setup are for the operation's descriptors alone.
int ErrorNumberInChild(
    const fs::path& dir, const std::function<bool()>& child_setup,
    const std::function<std::optional<RunError>(FileSystem&)>& operation) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(kSetupFailed);
    (void)operation(SystemFileSystem());
    if (!child_setup()) ::_exit(kSetupFailed);
    const std::optional<RunError> error = operation(SystemFileSystem());
    ::_exit(error ? static_cast<int>(error->number()) : kNoError);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using Operation = std::function<std::optional<RunError>(FileSystem&)>;

std::optional<RunError> ReadWhole(FileSystem& files, const std::string& name) {
  return files.ReadFile(name, [](InputFile* file) -> std::optional<RunError> {
    // A missing file reports as the number that every refusal counted as
    // missing maps to.
    if (file == nullptr) return RunError(ErrorNumber::kFileNotFound);
    std::array<char, 512> buffer;
    for (std::size_t count = 1; count > 0;) {
      if (auto error = file->Read(buffer, count)) return error;
    }
    return std::nullopt;
  });
}

Operation Reading(std::string name) {
  return [name = std::move(name)](FileSystem& files) {
    return ReadWhole(files, name);
  };
}

Operation Writing(std::string name) {
  return [name = std::move(name)](FileSystem& files) {
    return files.WriteFile(name, "DATA\r\n");
  };
}

bool NoSetup() { return true; }

// Permissions bind the superuser not at all, so a test run as root drops to
// the unprivileged user; any other user is bound already.
bool AsNobody() {
  return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

// Leaves the process no descriptor beyond standard input, output and error.
bool WithoutAFreeDescriptor() {
  const rlimit limit{3, 3};
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

std::function<bool()> WithFileSizeLimit(rlim_t bytes) {
  return [bytes] {
    SetUpProcess();
    const rlimit limit{bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
}

// The kernel refuses the call when it is made on the descriptor the next
// open gets, or, for openat(), relative to the current directory; calls the
// sanitizers' own descriptors make go through.
std::function<bool()> Refusing(long number, int error) {
  return [number, error] {
    int first_argument = AT_FDCWD;
    if (number != SYS_openat) {
      first_argument = ::dup(STDERR_FILENO);
      ::close(first_argument);
    }
    return !FailSystemCall(FailedSystemCall{number, error, first_argument});
  };
}

// Enters a new directory and removes it.
bool InARemovedDirectory() {
  return ::mkdir("GONE", 0755) == 0 && ::chdir("GONE") == 0 &&
         ::rmdir("../GONE") == 0;
}

// A fault arranged in the child before the operation on the named file,
// and the error number the operation must throw.
struct FileFault {
  const char* fault;
  std::function<bool()> setup;
  std::string name;
  int number;
};

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void ExpectErrors(std::span<const FileFault> cases,
                    const std::function<Operation(std::string)>& operation_on) {
    for (const FileFault& c : cases) {
      EXPECT_EQ(ErrorOf(c.setup, operation_on(c.name)), c.number) << c.fault;
    }
  }

  int ErrorOf(const std::function<bool()>& child_setup,
              const Operation& operation) {
    return ErrorNumberInChild(dir_.path(), child_setup, operation);
  }

  // Makes name, in the test's directory, a symbolic link to target owned
  // by owner, as that user would plant it.
  void Link(const fs::path& target, const fs::path& name, uid_t owner) {
    fs::create_symlink(target, dir_.path() / name);
    ASSERT_EQ(::lchown((dir_.path() / name).c_str(), owner, owner), 0) << name;
  }

  ScopedTempDir dir_;
};

TEST_F(PosixFileSystemTest, OpeningToReadReportsWhyTheFileCannotBeRead) {
  dir_.WriteFile("PLAIN", "not a directory");
  dir_.WriteFile("KORVANEX.CFG", "THE CAVE\r\nBOB\r\nSMITH\r\n");
  dir_.WriteFile("SECRET.CFG", "THE CAVE\r\nBOB\r\nSMITH\r\n");
  ::chmod((dir_.path() / "SECRET.CFG").c_str(), 0000);
  ASSERT_EQ(MakeSocketFile(dir_.path() / "SOCKET"), "");
  fs::create_symlink("LOOP.CFG", dir_.path() / "LOOP.CFG");
  // A chain of the run's own links, LINK1 to LINK41, each to the next and
  // the last to KORVANEX.CFG: 40 links are as many as one name may pass.
  for (int link = 1; link <= 41; ++link) {
    fs::create_symlink(
        link == 41 ? "KORVANEX.CFG" : "LINK" + std::to_string(link + 1),
        dir_.path() / ("LINK" + std::to_string(link)));
  }
  const std::string too_long(300, 'N');
  const FileFault cases[] = {
      {"missing file", NoSetup, "MISSING.CFG", 53},
      {"a plain file in the path", NoSetup, "PLAIN/KORVANEX.CFG", 76},
      {"refused access", AsNobody, "SECRET.CFG", 75},
      {"no free descriptor", WithoutAFreeDescriptor, "KORVANEX.CFG", 67},
      {"name too long", NoSetup, too_long, 64},
      {"a socket", NoSetup, "SOCKET", 68},
      {"EPERM", Refusing(SYS_openat, EPERM), "KORVANEX.CFG", 75},
      {"EAGAIN", Refusing(SYS_openat, EAGAIN), "KORVANEX.CFG", 70},
      {"ENFILE", Refusing(SYS_openat, ENFILE), "KORVANEX.CFG", 67},
      {"EIO", Refusing(SYS_openat, EIO), "KORVANEX.CFG", 57},
      {"EOVERFLOW, which no row names", Refusing(SYS_openat, EOVERFLOW),
       "KORVANEX.CFG", 53},
      {"links that lead round in a circle", NoSetup, "LOOP.CFG", 76},
      {"a chain of 41 links", NoSetup, "LINK1", 76},
      {"a chain of 40 links", NoSetup, "LINK2", kNoError},
      {"a chain of 5 links", NoSetup, "LINK37", kNoError},
      {"no fault", NoSetup, "KORVANEX.CFG", kNoError},
  };
  ExpectErrors(cases, Reading);
}

// A file that opened is there: a read that fails is never "not found".
TEST_F(PosixFileSystemTest, AReadThatFailsAfterTheOpenIsADeviceFault) {
  fs::create_directory(dir_.path() / "FOLDER");
  fs::create_symlink("/proc/self/mem", dir_.path() / "MEMORY");
  fs::create_symlink("/proc/self/clear_refs", dir_.path() / "CLEAR_REFS");
  dir_.WriteFile("KORVANEX.CFG", "THE CAVE\r\nBOB\r\nSMITH\r\n");
  const FileFault cases[] = {
      // Address 0 of the process is not mapped: EIO, an unreadable medium.
      {"EIO", NoSetup, "MEMORY", 72},
      {"EISDIR", NoSetup, "FOLDER", 57},
      {"ESTALE", Refusing(SYS_read, ESTALE), "KORVANEX.CFG", 57},
      {"ETIMEDOUT", Refusing(SYS_read, ETIMEDOUT), "KORVANEX.CFG", 57},
      {"no fault", NoSetup, "KORVANEX.CFG", kNoError},
  };
  ExpectErrors(cases, Reading);
  if (::geteuid() == 0) {
    // Only the superuser may open it to read; reading it is EINVAL.
    EXPECT_EQ(ErrorOf(NoSetup, Reading("CLEAR_REFS")), 57);
  }
}

TEST_F(PosixFileSystemTest, WritingReportsWhyTheFileCannotBeWritten) {
  dir_.WriteFile("PLAIN", "not a directory");
  fs::create_directory(dir_.path() / "FOLDER");
  fs::create_directory(dir_.path() / "LOCKED");
  ::chmod((dir_.path() / "LOCKED").c_str(), 0555);
  ASSERT_EQ(MakeSocketFile(dir_.path() / "SOCKET"), "");
  const std::string too_long(300, 'N');
  const FileFault cases[] = {
      {"a plain file in the path", NoSetup, "PLAIN/DOOR.SYS", 76},
      {"a directory", NoSetup, "FOLDER", 75},
      {"refused access", AsNobody, "LOCKED/DOOR.SYS", 75},
      {"no free descriptor", WithoutAFreeDescriptor, "DOOR.SYS", 67},
      {"name too long", NoSetup, too_long, 64},
      {"a socket", NoSetup, "SOCKET", 68},
      {"removed working directory", InARemovedDirectory, "DOOR.SYS", 76},
      {"file-size limit 0", WithFileSizeLimit(0), "DOOR.SYS", 61},
      {"short write at the file-size limit", WithFileSizeLimit(3), "DOOR.SYS",
       61},
      {"ETXTBSY", Refusing(SYS_openat, ETXTBSY), "DOOR.SYS", 70},
      {"ENFILE", Refusing(SYS_openat, ENFILE), "DOOR.SYS", 67},
      {"EDQUOT on create", Refusing(SYS_openat, EDQUOT), "DOOR.SYS", 67},
      {"ENODEV", Refusing(SYS_openat, ENODEV), "DOOR.SYS", 68},
      {"EIO on write", Refusing(SYS_write, EIO), "DOOR.SYS", 57},
      {"EDQUOT on write", Refusing(SYS_write, EDQUOT), "DOOR.SYS", 61},
      {"EIO on close", Refusing(SYS_close, EIO), "DOOR.SYS", 57},
      {"ENOSPC on close", Refusing(SYS_close, ENOSPC), "DOOR.SYS", 61},
      {"EROFS on close", Refusing(SYS_close, EROFS), "DOOR.SYS", 70},
      {"ENXIO on write", Refusing(SYS_write, ENXIO), "DOOR.SYS", 68},
      {"EPERM on emptying", Refusing(SYS_ftruncate, EPERM), "DOOR.SYS", 75},
      // A file system that cannot lock.
      {"ENOLCK", Refusing(SYS_flock, ENOLCK), "DOOR.SYS", 57},
      // Some systems report an fcntl lock held elsewhere as EACCES.
      {"EACCES on the lock", Refusing(SYS_fcntl, EACCES), "DOOR.SYS", 70},
      {"no fault", NoSetup, "DOOR.SYS", kNoError},
  };
  ExpectErrors(cases, Writing);
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A new door file takes the mode the umask leaves of 0666, as any file a
// program makes. (That one without a write bit is written too, as it is the
// run's own, the fault matrix shows: a child here writes twice.)
TEST_F(PosixFileSystemTest, ANewFileTakesTheUmasksMode) {
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{022, 0644}, {002, 0664}, {027, 0640}};
  for (const auto& c : cases) {
    fs::remove(dir_.path() / "DOOR.SYS");
    // The child's first write, before any setup, must meet the umask too.
    const mode_t saved = ::umask(c.umask);
    EXPECT_EQ(ErrorOf(NoSetup, Writing("DOOR.SYS")), kNoError)
        << std::oct << c.umask;
    ::umask(saved);
    EXPECT_EQ(ModeOf(dir_.path() / "DOOR.SYS"), c.mode) << std::oct << c.umask;
    EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "DATA\r\n") << std::oct << c.umask;
  }
}

// For the superuser, a door file is read-only only when no one at all may
// write it.
TEST_F(PosixFileSystemTest, AWriteBitForAnyoneMakesAnOldFileWritable) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "the owner's bits bind every other user";
  const struct {
    mode_t mode;
    int number;
  } cases[] = {{0464, kNoError},
               {0446, kNoError},
               {0644, kNoError},
               {0444, 75},
               {0000, 75}};
  for (const auto& c : cases) {
    dir_.WriteFile("DOOR.SYS", "old\r\n");
    ::chmod((dir_.path() / "DOOR.SYS").c_str(), c.mode);
    EXPECT_EQ(ErrorOf(NoSetup, Writing("DOOR.SYS")), c.number)
        << std::oct << c.mode;
    EXPECT_EQ(dir_.ReadFile("DOOR.SYS"),
              c.number == kNoError ? "DATA\r\n" : "old\r\n")
        << std::oct << c.mode;
    ::chmod((dir_.path() / "DOOR.SYS").c_str(), 0644);
  }
}

TEST_F(PosixFileSystemTest, AShortWriteLeavesWhatTheSystemTook) {
  EXPECT_EQ(ErrorOf(WithFileSizeLimit(3), Writing("DOOR.SYS")), 61);
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "DAT");
}

// Reads the board's own file, as --from does, and writes the door file
// under the same name.
Operation RewritingTheBoardFile(std::string name) {
  return
      [name = std::move(name)](FileSystem& files) -> std::optional<RunError> {
        const auto read = [](InputFile*) { return std::optional<RunError>(); };
        if (auto error = files.ReadFile(name, read, LaterWrites::kAllowed)) {
          return error;
        }
        return files.WriteFile(name, "NEW DATA\r\n");
      };
}

// The board's own file rewritten as the door file is replaced only when
// the new one is whole: a write that fails leaves it as it was, and no
// file of the run's beside it. A whole one keeps the old file's mode.
TEST_F(PosixFileSystemTest, ARewriteOfTheBoardFileIsWholeOrNone) {
  const auto files_in = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  };
  dir_.WriteFile("DOOR.SYS", "BOARD\r\n");
  ::chmod((dir_.path() / "DOOR.SYS").c_str(), 0640);
  // A run as root keeps the board's owner on the file it writes in place
  // of the board's.
  constexpr uid_t kBoardUser = 65534;
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(
        ::chown((dir_.path() / "DOOR.SYS").c_str(), kBoardUser, kBoardUser), 0);
  }
  EXPECT_EQ(ErrorOf(NoSetup, RewritingTheBoardFile("DOOR.SYS")), kNoError);
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "NEW DATA\r\n");
  EXPECT_EQ(files_in(), std::vector<std::string>{"DOOR.SYS"});
  struct stat rewritten {};
  ASSERT_EQ(::stat((dir_.path() / "DOOR.SYS").c_str(), &rewritten), 0);
  EXPECT_EQ(rewritten.st_mode & 07777, 0640u);
  if (as_root) {
    EXPECT_EQ(rewritten.st_uid, kBoardUser);
    EXPECT_EQ(rewritten.st_gid, kBoardUser);
  }

  // The child rewrites the file once before its limit is set, so the file
  // the failed rewrite must leave is that one, whole.
  EXPECT_EQ(ErrorOf(WithFileSizeLimit(3), RewritingTheBoardFile("DOOR.SYS")),
            61);
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "NEW DATA\r\n");
  EXPECT_EQ(files_in(), std::vector<std::string>{"DOOR.SYS"});
  struct stat info {};
  ASSERT_EQ(::stat((dir_.path() / "DOOR.SYS").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A door file with no write bit for anyone is read-only, for the superuser
// too; one that another program holds locked is refused. Either way the
// file keeps its bytes.
TEST_F(PosixFileSystemTest, AFileThatIsNotOursIsRefusedUntouched) {
  dir_.WriteFile("READONLY.SYS", "old\r\n");
  ::chmod((dir_.path() / "READONLY.SYS").c_str(), 0444);
  EXPECT_EQ(ErrorOf(NoSetup, Writing("READONLY.SYS")), 75);
  EXPECT_EQ(dir_.ReadFile("READONLY.SYS"), "old\r\n");

  for (const auto kind : {LockHolder::Kind::kFlock, LockHolder::Kind::kFcntl}) {
    dir_.WriteFile("DOOR.SYS", "held\r\n");
    {
      const LockHolder holder(dir_.path() / "DOOR.SYS", kind);
      ASSERT_TRUE(holder.locked());
      EXPECT_EQ(ErrorOf(NoSetup, Writing("DOOR.SYS")), 70);
      EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "held\r\n");
    }
    EXPECT_EQ(ErrorOf(NoSetup, Writing("DOOR.SYS")), kNoError);
    EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "DATA\r\n");
  }
}

// A symbolic link in place of a file is followed only when it belongs to
// the user the run is for or to the owner of its directory; one another
// user planted is refused with "Permission denied", nothing read, created
// or changed. A run as root trusts root's links alone.
TEST_F(PosixFileSystemTest, OnlyTrustedLinksAreFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a link to another user needs root";
  constexpr uid_t kOther = 65534;
  const fs::path dir = dir_.path();
  dir_.WriteFile("SECRET", "root only\r\n");
  ::chmod((dir / "SECRET").c_str(), 0600);
  Link("SECRET", "PLANTED.SYS", kOther);
  Link("NOWHERE", "DANGLING.SYS", kOther);
  Link("SECRET", "PLANTED.CFG", kOther);
  Link("MINE", "OWN.SYS", 0);
  fs::create_directory(dir / "node");
  ASSERT_EQ(::chown((dir / "node").c_str(), kOther, kOther), 0);
  Link("../SECRET", "node/DOOR.SYS", kOther);

  EXPECT_EQ(ErrorOf(NoSetup, Writing("PLANTED.SYS")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Writing("DANGLING.SYS")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("PLANTED.CFG")), 70);
  EXPECT_FALSE(fs::exists(dir / "NOWHERE"));
  // The owner of the node directory cannot steer a run as root.
  EXPECT_EQ(ErrorOf(NoSetup, Writing("node/DOOR.SYS")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("node/DOOR.SYS")), 70);
  EXPECT_EQ(dir_.ReadFile("SECRET"), "root only\r\n");
  // The run's own link is followed.
  EXPECT_EQ(ErrorOf(NoSetup, Writing("OWN.SYS")), kNoError);
  EXPECT_EQ(dir_.ReadFile("MINE"), "DATA\r\n");
  EXPECT_EQ(ErrorOf(NoSetup, Reading("OWN.SYS")), kNoError);
}

// Every link on the way is checked, one at a time: the run's own link to
// another user's, and another user's link used as a directory, are
// refused however the path reaches them.
TEST_F(PosixFileSystemTest, EveryLinkOnTheWayIsChecked) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a link to another user needs root";
  constexpr uid_t kOther = 65534;
  const fs::path dir = dir_.path();
  dir_.WriteFile("SECRET", "root only\r\n");
  ::chmod((dir / "SECRET").c_str(), 0600);
  fs::create_directory(dir / "private");
  ::chmod((dir / "private").c_str(), 0700);
  dir_.WriteFile("private/korvanex.cfg", "THE CAVE\r\nBOB\r\nSMITH\r\n");
  // A world-writable sticky directory of root's, where anyone plants.
  fs::create_directory(dir / "pub");
  ::chmod((dir / "pub").c_str(), 01777);
  Link("pub/hop", "DOOR.SYS", 0);
  Link("../SECRET", "pub/hop", kOther);
  Link((dir / "private").string(), "pub/node9", kOther);
  Link("../private", "pub/cfgdir", kOther);
  Link("pub/node9", "mine", 0);

  EXPECT_EQ(ErrorOf(NoSetup, Writing("DOOR.SYS")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("DOOR.SYS")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Writing("pub/node9/door.sys")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("pub/cfgdir/korvanex.cfg")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("mine/korvanex.cfg")), 70);
  EXPECT_EQ(ErrorOf(NoSetup, Writing(dir.string() + "/pub/node9/x")), 70);
  EXPECT_EQ(dir_.ReadFile("SECRET"), "root only\r\n");
  EXPECT_FALSE(fs::exists(dir / "private" / "door.sys"));
  EXPECT_FALSE(fs::exists(dir / "private" / "x"));
  // Root's own links, as directories and in a chain, are followed.
  Link("private", "own", 0);
  Link("own/korvanex.cfg", "chain.cfg", 0);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("own/korvanex.cfg")), kNoError);
  EXPECT_EQ(ErrorOf(NoSetup, Reading("chain.cfg")), kNoError);
  EXPECT_EQ(ErrorOf(NoSetup, Writing("own/../own/door.sys")), kNoError);
  EXPECT_EQ(dir_.ReadFile("private/door.sys"), "DATA\r\n");
}

// A run that is not root also trusts the links of a directory's owner,
// and its own links wherever they are, in a sticky directory of another
// user's too.
TEST_F(PosixFileSystemTest, ARunAsAUserTrustsItsOwnAndTheDirectoryOwnersLinks) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a link to another user needs root";
  constexpr uid_t kRun = 65534;
  constexpr uid_t kBoard = 65533;
  constexpr uid_t kStranger = 65532;
  const fs::path dir = dir_.path();
  ::chmod(dir.c_str(), 0777);
  fs::create_directory(dir / "node");
  ASSERT_EQ(::chown((dir / "node").c_str(), kBoard, kBoard), 0);
  ::chmod((dir / "node").c_str(), 01777);
  dir_.WriteFile("TARGET", "old\r\n");
  ::chmod((dir / "TARGET").c_str(), 0666);
  Link("../TARGET", "node/BOARD.SYS", kBoard);
  Link("../TARGET", "node/OWN.SYS", kRun);
  Link("../TARGET", "node/STRANGER.SYS", kStranger);
  const auto as_run = [] { return ::setgid(kRun) == 0 && ::setuid(kRun) == 0; };
  EXPECT_EQ(ErrorOf(as_run, Writing("node/STRANGER.SYS")), 70);
  EXPECT_EQ(dir_.ReadFile("TARGET"), "old\r\n");
  EXPECT_EQ(ErrorOf(as_run, Writing("node/BOARD.SYS")), kNoError);
  EXPECT_EQ(ErrorOf(as_run, Writing("node/OWN.SYS")), kNoError);
  EXPECT_EQ(dir_.ReadFile("TARGET"), "DATA\r\n");
}

// Standard output is the door file only when both the device and the inode
// are the same: two fresh file systems give their first files the same
// inode number.
TEST_F(PosixFileSystemTest,
       AFileWithTheInodeOfStandardOutputElsewhereIsWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
  fs::create_directory(dir_.path() / "a");
  fs::create_directory(dir_.path() / "b");
  const auto two_file_systems = [] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "a", "tmpfs", 0, "size=64k") != 0 ||
        ::mount("tmpfs", "b", "tmpfs", 0, "size=64k") != 0) {
      return false;
    }
    const int screen = ::open("a/SCREEN", O_WRONLY | O_CREAT, 0644);
    const int door = ::open("b/DOOR.SYS", O_WRONLY | O_CREAT, 0644);
    struct stat screen_info {};
    struct stat door_info {};
    if (screen < 0 || door < 0 || ::fstat(screen, &screen_info) != 0 ||
        ::fstat(door, &door_info) != 0 ||
        screen_info.st_ino != door_info.st_ino) {
      return false;
    }
    ::close(door);
    return ::dup2(screen, STDOUT_FILENO) == STDOUT_FILENO;
  };
  EXPECT_EQ(ErrorOf(two_file_systems, Writing("b/DOOR.SYS")), kNoError);
  // And the same file is refused.
  EXPECT_EQ(ErrorOf(two_file_systems, Writing("a/SCREEN")), 70);
}

// The file the run read its names from is never emptied as the door file,
// whatever name reaches it: a hard link, or a link of the run's own.
TEST_F(PosixFileSystemTest, TheFileJustReadIsNeverWritten) {
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\n";
  dir_.WriteFile("KORVANEX.CFG", config);
  fs::create_hard_link(dir_.path() / "KORVANEX.CFG", dir_.path() / "HARD.SYS");
  fs::create_symlink("KORVANEX.CFG", dir_.path() / "SOFT.SYS");
  for (const char* name : {"HARD.SYS", "SOFT.SYS", "KORVANEX.CFG"}) {
    EXPECT_EQ(ErrorOf(NoSetup,
                      [name](FileSystem& files) -> std::optional<RunError> {
                        if (auto error = ReadWhole(files, "KORVANEX.CFG")) {
                          return error;
                        }
                        return files.WriteFile(name, "DATA\r\n");
                      }),
              75)
        << name;
    EXPECT_EQ(dir_.ReadFile("KORVANEX.CFG"), config) << name;
  }
  // Another file is written as ever.
  EXPECT_EQ(ErrorOf(NoSetup,
                    [](FileSystem& files) -> std::optional<RunError> {
                      if (auto error = ReadWhole(files, "KORVANEX.CFG")) {
                        return error;
                      }
                      return files.WriteFile("DOOR.SYS", "DATA\r\n");
                    }),
            kNoError);
}

}  // namespace
}  // namespace korvanex::testing
