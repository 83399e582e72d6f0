// Provokes file-system faults for real around a run of the built executable
// and checks the screen, the exit status and every file left in the
// directory. A fault that needs privileges this run lacks is skipped with
// the reason, never faked.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

using Files = std::map<std::string, std::string>;

const std::vector<std::string> kGap = {"GAP", "1", "2400", "C",    "100",
                                       "60",  "1", "JOHN", "SMITH"};
const std::vector<std::string> kRbbs = {"RBBS", "1", "2400", "C",  "10",
                                        "30",   "4", "ANN",  "LEE"};
constexpr char kGapEcho[] = "GAP 1 2400 C 100 60 1 JOHN SMITH";
constexpr char kRbbsEcho[] = "RBBS 1 2400 C 10 30 4 ANN LEE";
constexpr char kConfig[] = "THE CAVE\r\nBOB\r\nSMITH\r\n";
// A file that no run may touch.
constexpr char kBystander[] = "BULLETIN.TXT";
constexpr char kBystanderText[] = "Welcome, caller.\r\n";

// Makes the directory a tmpfs of its own for the test, in a mount namespace
// private to this test process so that nothing outside it sees the mount.
class TmpfsMount {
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

  ~TmpfsMount() {
    if (!where_.empty()) ::umount2(where_.c_str(), MNT_DETACH);
  }

 private:
  std::filesystem::path where_;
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

struct Fault {
  std::string name;
  // Arranges the fault in the directory; returns why it cannot, or "".
  std::function<std::string(const std::filesystem::path&, TmpfsMount&,
                            ProcessOptions&)>
      arrange;
  std::vector<std::string> arguments;
  std::string output;
  int exit_status;
  // The directory afterwards, the bystander file aside.
  Files left;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::string NoSetup(const std::filesystem::path&, TmpfsMount&,
                    ProcessOptions&) {
  return {};
}

// The directory becomes a tmpfs holding the bystander, then read-only.
std::string ReadOnlyTmpfs(const std::filesystem::path& dir, TmpfsMount& mount,
                          ProcessOptions&) {
  const std::string why = mount.Mount(dir, "size=64k");
  if (!why.empty()) return why;
  Write(dir / kBystander, kBystanderText);
  return mount.RemountReadOnly();
}

std::vector<Fault> Faults() {
  return {
      {"DiskFullThroughDevFull",
       [](const auto& dir, auto&, auto&) {
         std::filesystem::create_symlink("/dev/full", dir / "DOOR.SYS");
         return std::string();
       },
       kGap,
       ParameterError(kGapEcho),
       1,
       {{"DOOR.SYS", "-> /dev/full"}}},
      {"DiskFullOnTmpfs",
       [](const auto& dir, auto& mount, auto&) {
         const std::string why = mount.Mount(dir, "size=64k");
         if (!why.empty()) return why;
         Write(dir / kBystander, kBystanderText);
         FillUp(dir);
         return std::string();
       },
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
      // KORVANEX.CFG cannot be opened, which reads as a missing file; the
      // defaults road then cannot create the door file either.
      {"NoFileHandleForTheConfiguration",
       [](const auto& dir, auto&, auto& options) {
         Write(dir / "KORVANEX.CFG", kConfig);
         return LeaveNoFreeDescriptor(options);
       },
       kRbbs,
       FatalReport("Too many files"),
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
  TmpfsMount mount;
  ProcessOptions options{.working_directory = dir};
  const std::string why = fault.arrange(dir, mount, options);
  if (!why.empty()) GTEST_SKIP() << why;
  if (!std::filesystem::exists(dir / kBystander)) {
    Write(dir / kBystander, kBystanderText);
  }
  const Files before = SnapshotDirectory(dir);

  const ProcessResult result = RunKorvanexProcess(fault.arguments, options);

  EXPECT_EQ(result.output, fault.output);
  EXPECT_EQ(result.exit_status, fault.exit_status);
  // Let the snapshot read a file the fault made unreadable.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    if (entry.is_regular_file() && !entry.is_symlink()) {
      std::filesystem::permissions(entry, std::filesystem::perms::owner_read,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  Files left = SnapshotDirectory(dir);
  EXPECT_EQ(left[kBystander], kBystanderText);
  left.erase(kBystander);
  if (auto filler = left.find("FILLER"); filler != left.end()) {
    EXPECT_EQ(filler->second, before.at("FILLER")) << "the filler changed";
    filler->second = "<filler>";
  }
  EXPECT_EQ(left, fault.left);
}

INSTANTIATE_TEST_SUITE_P(RealFaults, FaultMatrixTest,
                         ::testing::ValuesIn(Faults()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace korvanex::testing
