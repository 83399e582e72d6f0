// DOS doors under DOSBox: the configuration korvanex writes, the options
// --dosbox refuses, and whole runs of a DOS door of the tests' own under
// headless DOSBox for a caller on a loopback TCP connection.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fake_platform.h"
#include "platform/dos_box_host.h"
#include "scoped_temp_dir.h"
#include "session/dos/dos_box_config.h"

// The door's scripts name only what they set; the rest keep their
// defaults, which this compiler would warn of.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace korvanex {
namespace {

// Any change to the generated configuration, down to a space or line end, has to be made in the
// golden file as well.
TEST(DosBoxConfigurationTest, IsTheGoldenFile) {
  // Opened in binary so that line ends are compared as the bytes they are, with no translation.
  std::ifstream golden(KORVANEX_GOLDEN_DIR "/dosbox.conf", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string expected((std::istreambuf_iterator<char>(golden)),
                             std::istreambuf_iterator<char>());
  // A golden file that cannot be opened reads as an empty string. Stopping here tells that apart
  // from a configuration that differs.
  ASSERT_FALSE(expected.empty());
  // The values include a directory with a space, and a command with a redirection and %%1, so the
  // golden file also shows how these are carried into the configuration.
  EXPECT_EQ(
      DosBoxConfiguration({40123, "/bbs/dos doors/lord", "/tmp/korvanex-Ab12Cd",
                           "LORD.EXE /N3 C:\\DOOR.SYS > NUL %%1"}),
      expected);
}

// Refused before anything is written or started.
TEST(DosBoxOptionsTest, RefusesWhatADosDoorCannotHave) {
  const struct {
    std::vector<std::string> options;
    const char* line;
    // False stands for a platform without DOSBox support; the one row that sets it expects the
    // Windows message.
    bool runs_dos_box;
    // The exact text expected on standard error, which also labels the row when another check
    // fails.
    const char* errors;
  } cases[] = {
      {{"--dosbox", "doors"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: --dosbox is for --run only\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--dir", "x"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: --dir is refused with --dosbox (the door runs from C:\\, "
       "its DIR)\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "GAP 1 2400 C 1 1 1 A",
       false,
       "korvanex: --dosbox is not on Windows yet\n"},
      {{"--run", "LORD", "--dosbox", "missing"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: --dosbox missing is not a directory korvanex can write the "
       "door file in\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "node3/door.sys"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: --dosbox doors holds no directory node3 for --out "
       "node3/door.sys\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "DOORFILE1.SYS"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out is an 8.3 name (DOOR.SYS), or one in "
       "a subdirectory of DIR (NODE3\\DOOR.SYS), not DOORFILE1.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "NODES/NODE00003/D.SYS"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out is an 8.3 name (DOOR.SYS), or one in "
       "a subdirectory of DIR (NODE3\\DOOR.SYS), not NODES/NODE00003/D.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "NODE3\\"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out is an 8.3 name (DOOR.SYS), or one in "
       "a subdirectory of DIR (NODE3\\DOOR.SYS), not NODE3\\\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "../DOOR.SYS"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out is an 8.3 name (DOOR.SYS), or one in "
       "a subdirectory of DIR (NODE3\\DOOR.SYS), not ../DOOR.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "AUX/DOOR.SYS"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out AUX/DOOR.SYS is a DOS device, not a "
       "file\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "NUL"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out NUL is a DOS device, not a file\n"},
      {{"--run", "LORD", "--dosbox", "doors", "--out", "com1.sys"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: with --dosbox, --out com1.sys is a DOS device, not a "
       "file\n"},
      {{"--run", "LORD", "--dosbox", "doors\"\nmount e /"},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: the --dosbox directory holds a double quote or a control "
       "byte, which DOSBox's configuration cannot hold\n"},
      {{"--run", "LORD", "--dosbox", "my \"doors\""},
       "GAP 1 2400 C 1 1 1 A",
       true,
       "korvanex: the --dosbox directory holds a double quote or a control "
       "byte, which DOSBox's configuration cannot hold\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "DOOR32 1 38400 C 1 1 1 A",
       true,
       "korvanex: --dosbox takes no DOOR32 door: a DOS door does not read "
       "DOOR32.SYS\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "BBSDEV 1 38400 C 1 1 1 A",
       true,
       "korvanex: --dosbox takes no BBSDEV door: a DOS door does not read "
       "BBSDEV.DRP\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "DOORSYS 0 0 C 1 1 1 A",
       true,
       "korvanex: --dosbox needs a remote caller (PORT 1 to 4): a DOSBox "
       "without a screen has no local one\n"},
      {{"--run", "LORD", "--dosbox", "doors"},
       "GAP 0 2400 C 1 1 1 A",
       true,
       "korvanex: --dosbox needs a remote caller (PORT 1 to 4): a DOSBox "
       "without a screen has no local one\n"},
  };
  for (const auto& c : cases) {
    // A new fake for each row, so that files, starts and messages of one refusal cannot reach the
    // next.
    testing::FakeRun run;
    run.runs_dos_box = c.runs_dos_box;
    // Only the directory of this name is reported missing; doors, used by the other rows, passes
    // that check.
    run.doors.missing_directories = {"missing"};
    EXPECT_EQ(run.Run(c.options, c.line), ExitStatus::kFailed) << c.errors;
    EXPECT_EQ(run.console.errors, c.errors);
    EXPECT_EQ(run.console.output, "") << c.errors;
    EXPECT_EQ(run.doors.starts, 0) << c.errors;
    // With no start and no file, the refusal is shown to come before the run has changed anything.
    EXPECT_TRUE(run.files.files.empty()) << c.errors;
  }
}

// A door file's name in another letter case in DIR (left by an earlier
// run, or planted) may be the one DOSBox opens: the run is refused.
TEST(DosBoxOptionsTest, RefusesTheDoorFilesNameInAnotherLetterCase) {
  testing::FakeRun run;
  // GAP's door file is DOOR.SYS, so door.sys is in its way. DORINFO1.DEF is no spelling of that
  // name and must not be reported.
  run.dos_box.entries = {"door.sys", "DORINFO1.DEF"};
  EXPECT_EQ(
      run.Run({"--run", "LORD", "--dosbox", "doors"}, "GAP 1 2400 C 1 1 1 A"),
      ExitStatus::kFailed);
  // On a case-sensitive disk these are two files, but DOS sees one name, so the door could read
  // another caller's data.
  EXPECT_EQ(run.console.errors,
            "korvanex: --dosbox doors holds door.sys beside the door file "
            "DOOR.SYS, which DOSBox may open in its place\n");
  EXPECT_TRUE(run.files.files.empty());
  EXPECT_EQ(run.doors.starts, 0);
}

// A door that reads a node's own file: --out names it in a subdirectory
// of DIR, found in any letter case, and %f is its DOS path.
TEST(DosBoxOptionsTest, WritesTheFileInANodesSubdirectory) {
  // Three spellings of one file: as typed after --out, as written on disk, and as the door is
  // told. The directory takes the spelling found on disk (node3), the file name keeps the one
  // typed, and the DOS path is all capitals.
  const struct {
    const char* out;
    const char* written;
    const char* dos_path;
  } cases[] = {
      {"NODE3\\DOOR.SYS", "doors/node3/DOOR.SYS", "C:\\NODE3\\DOOR.SYS"},
      {"Node3/door.sys", "doors/node3/door.sys", "C:\\NODE3\\DOOR.SYS"},
  };
  for (const auto& c : cases) {
    testing::FakeRun run;
    // The door exits at the fake's present time, so the run ends at once and no time limit comes
    // into play.
    run.doors.script.exits_at = run.doors.now;
    // Without this entry the run would end with status 127, LORD not found, before a door is
    // started.
    run.dos_box.dos_programs = {"LORD"};
    run.dos_box.subdirectories = {"node3"};
    // One zero byte is errorlevel 0. It needs the count constructor, since a string made from the
    // literal "\0" would be empty and read as a status that was written over.
    run.dos_box.private_files["KVXSTAT.DAT"] = std::string(1, '\0');
    // --keep leaves the door file in place after the run, so that its content can be checked
    // below.
    const ExitStatus status =
        run.Run({"--run", "LORD %f", "--dosbox", "doors", "--out", c.out,
                 "--keep", "--socket", "9"},
                "GAP 3 2400 C 1 1 1 A");
    EXPECT_EQ(status, ExitStatus::kDoorFileWritten) << run.console.errors;
    // value_or turns a file that was not written into an empty string, which fails the comparison
    // instead of reading an empty optional.
    EXPECT_EQ(run.files.Contents(c.written).value_or("").substr(0, 7),
              "COM1:\r\n")
        << c.out;
    // The newline at the end of the text sought makes sure that nothing follows the path on the
    // CALL line.
    EXPECT_NE(run.dos_box.private_files["dosbox.conf"].find(
                  std::string("CALL C:\\LORD ") + c.dos_path + "\n"),
              std::string::npos)
        << c.out;
  }
}

// The letter-case rule holds in the node's subdirectory too.
TEST(DosBoxOptionsTest, RefusesANodesFileInAnotherLetterCase) {
  // The option says node3 and the disk NODE3. The message must use the disk's spelling for the
  // directory, because that is where the file would go.
  testing::FakeRun run;
  run.dos_box.subdirectories = {"NODE3"};
  run.dos_box.entries = {"door.sys"};
  EXPECT_EQ(run.Run({"--run", "LORD", "--dosbox", "doors", "--out",
                     "node3\\DOOR.SYS"},
                    "GAP 1 2400 C 1 1 1 A"),
            ExitStatus::kFailed);
  EXPECT_EQ(run.console.errors,
            "korvanex: --dosbox doors holds NODE3/door.sys beside the door "
            "file NODE3/DOOR.SYS, which DOSBox may open in its place\n");
  EXPECT_TRUE(run.files.files.empty());
}

// Works on a real directory. It needs a file system that tells letter cases apart, since NODE4 and
// node4 have to exist side by side.
TEST(DosBoxHostTest, FindsASubdirectoryInAnyLetterCase) {
  testing::ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "node3");
  std::filesystem::create_directory(dir.path() / "NODE4");
  std::filesystem::create_directory(dir.path() / "node4");
  dir.WriteFile("NODE5", "a file");
  DosBoxHost& host = *SystemDosBoxHost();
  const std::string path = dir.path().string();
  // No entry is spelled NODE3, so the one that differs only in letter case is returned, in the
  // spelling on disk.
  EXPECT_EQ(host.SubdirectoryNamed(path, "NODE3"), "node3");
  // When both spellings exist, the exact one wins; otherwise two nodes could end up sharing one
  // directory.
  EXPECT_EQ(host.SubdirectoryNamed(path, "node4"), "node4");
  EXPECT_EQ(host.SubdirectoryNamed(path, "NODE4"), "NODE4");
  // NODE5 matches in name but is a regular file, so the answer is empty, the same as for node6,
  // which does not exist.
  EXPECT_EQ(host.SubdirectoryNamed(path, "node5"), "");
  EXPECT_EQ(host.SubdirectoryNamed(path, "node6"), "");
}

TEST(DosBoxHostTest, FindsTheNameInAnotherLetterCase) {
  testing::ScopedTempDir dir;
  // Both spellings are present, so each call below has to skip the name it was asked about and
  // return only the other one.
  dir.WriteFile("door.sys", "old caller");
  dir.WriteFile("DOOR.SYS", "x");
  DosBoxHost& host = *SystemDosBoxHost();
  EXPECT_EQ(host.OtherLetterCase(dir.path().string(), "DOOR.SYS"), "door.sys");
  EXPECT_EQ(host.OtherLetterCase(dir.path().string(), "door.sys"), "DOOR.SYS");
  // An empty string means that no other spelling is there and the run may go on.
  EXPECT_EQ(host.OtherLetterCase(dir.path().string(), "CHAIN.TXT"), "");
}

// A TMPDIR that would change DOSBox's configuration, where the private
// directory is mounted, refuses the run before anything is written.
TEST(DosBoxOptionsTest, RefusesATemporaryDirectoryThatBreaksTheConfiguration) {
  ::setenv("TMPDIR", "/tmp\"\nmount e /", 1);
  testing::FakeRun run;
  // The run has to happen while TMPDIR holds the quote and the line break. It is unset straight
  // afterwards because the environment belongs to the whole test process.
  const ExitStatus status =
      run.Run({"--run", "LORD", "--dosbox", "doors"}, "GAP 1 2400 C 1 1 1 A");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(status, ExitStatus::kFailed);
  EXPECT_EQ(run.console.errors,
            "korvanex: TMPDIR holds a double quote or a control byte, which "
            "DOSBox's configuration cannot hold\n");
  EXPECT_TRUE(run.files.files.empty());
}

// DOS runs a program only from a regular file of an 8.3 name with .COM,
// .EXE or .BAT; anything else is "Illegal command" with errorlevel 0, so
// korvanex finds no program in its place.
TEST(DosBoxHostTest, FindsOnlyWhatDosRunsAsAProgram) {
  testing::ScopedTempDir dir;
  // Three files that DOS can run, then one each with a wrong extension, a base name of twelve
  // characters and no extension at all.
  for (const char* name : {"LORD.EXE", "game.com", "START.BAT", "GAME.DAT",
                           "LONGNAMEDOOR.COM", "NOEXT"}) {
    dir.WriteFile(name, "x");
  }
  // Right in name and extension but a directory, so only a check of the file's type can reject it.
  std::filesystem::create_directory(dir.path() / "TOOL.COM");
  // A word without an extension may match any of the three kinds, but one with an extension must
  // match that very file: LORD is found through LORD.EXE, while LORD.COM is not. The short alias
  // LONGNA~1 does not bring in LONGNAMEDOOR.COM either.
  const struct {
    const char* word;
    bool found;
  } cases[] = {
      {"LORD", true},          {"lord", true},      {"LORD.EXE", true},
      {"LORD.COM", false},     {"GAME", true},      {"GAME.COM", true},
      {"START", true},         {"start.bat", true}, {"GAME.DAT", false},
      {"LONGNAMEDOOR", false}, {"LONGNA~1", false}, {"NOEXT", false},
      {"TOOL", false},         {"TOOL.COM", false}, {"MISSING", false},
  };
  DosBoxHost& host = *SystemDosBoxHost();
  for (const auto& c : cases) {
    EXPECT_EQ(host.HoldsDosProgram(dir.path().string(), c.word), c.found)
        << c.word;
  }
}

// The private directory: refused in a TMPDIR that others can write without
// the sticky bit; held by a descriptor, so a swap of its name for a link
// neither sends its files elsewhere nor empties another directory; and
// removed whole, what the door made on K: included.
TEST(DosBoxHostTest, HoldsItsPrivateDirectoryAndRemovesItWhole) {
  DosBoxHost& host = *SystemDosBoxHost();
  testing::ScopedTempDir temporary;
  const std::string base = temporary.path().string();
  ::setenv("TMPDIR", base.c_str(), 1);
  // Without the sticky bit, anyone who can write to a directory can also rename or remove what
  // others have put there, the private directory included.
  std::filesystem::permissions(temporary.path(),
                               std::filesystem::perms::all);  // 0777
  auto refused = host.MakePrivateDirectory();
  // Index 1 is the error text and index 0 the path. The assertion has to stop the test here, as
  // std::get on the wrong index throws.
  ASSERT_EQ(refused.index(), 1u);
  EXPECT_EQ(
      std::get<1>(refused),
      "TMPDIR " + base + " is writable by other users and has no sticky bit");

  // Mode 01777, the usual one for /tmp: everybody may write, but only the owner of an entry, of
  // the directory or root may rename or remove it.
  std::filesystem::permissions(
      temporary.path(),
      std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  auto made = host.MakePrivateDirectory();
  ::unsetenv("TMPDIR");
  // The streamed std::get<1> is evaluated only when the assertion fails, so it does not throw when
  // index 0 is held.
  ASSERT_EQ(made.index(), 0u) << std::get<1>(made);
  const std::filesystem::path path = std::get<0>(made);
  // The directory is open to its owner alone (0700), even though its parent is open to all.
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_all);
  // Another user's victim, and the name swapped for a link to it.
  testing::ScopedTempDir victim;
  victim.WriteFile("precious", "keep");
  const std::filesystem::path moved = temporary.path() / "moved";
  // After these two steps the old path leads to the victim, while the directory the host made
  // lives on as moved. A host that went by name would now write to the victim.
  std::filesystem::rename(path, moved);
  std::filesystem::create_directory_symlink(victim.path(), path);
  EXPECT_TRUE(host.WritePrivateFile("dosbox.conf", "x"));
  // The file is found under the new name, which shows that the write followed the open descriptor
  // and not the path.
  EXPECT_TRUE(std::filesystem::exists(moved / "dosbox.conf"));
  EXPECT_FALSE(std::filesystem::exists(victim.path() / "dosbox.conf"));
  // What the door made on K:, and a link it left there.
  std::filesystem::create_directories(moved / "KVXSTAT.DAT" / "DEEP");
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // clean-up. It lies two levels down, where removing just the top entries would fail.
  std::ofstream(moved / "KVXSTAT.DAT" / "DEEP" / "FILE") << "x";
  std::filesystem::create_directory_symlink(victim.path(), moved / "LINK");
  // A directory in the file's place reads as an empty string, while a name that is not there gives
  // nullopt. Callers need the difference: the first means the door wrote over its status, the
  // second that none was saved.
  EXPECT_EQ(host.ReadPrivateFile("KVXSTAT.DAT"), std::string());
  EXPECT_EQ(host.ReadPrivateFile("NONE"), std::nullopt);
  EXPECT_EQ(host.ReadPrivateFile("dosbox.conf"), std::string("x"));
  host.CleanUp();
  // Everything inside is gone, LINK included, but the renamed directory itself remains.
  EXPECT_TRUE(std::filesystem::is_empty(moved));
  // LINK pointed at the victim, so the clean-up must have removed the link itself without going
  // through it.
  EXPECT_EQ(victim.ReadFile("precious"), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(path));  // not followed
}

// The file goes into DIR with COM1 for the caller whatever PORT was, the
// door is named by its DOS path, and DOSBox gets the configuration.
TEST(DosBoxOptionsTest, WritesTheFileInTheDoorsDrive) {
  testing::FakeRun run;
  run.doors.script.exits_at = run.doors.now;
  run.dos_box.dos_programs = {"LORD"};
  // The byte 5 stands for the errorlevel the door left, and the run is expected to return it as
  // its own status.
  run.dos_box.private_files["KVXSTAT.DAT"] = std::string(1, '\x05');
  // PORT is 3 here, so the COM1 expected in the file cannot have been copied from the door line.
  const ExitStatus status = run.Run(
      {"--run", "LORD %f %%1", "--dosbox", "doors", "--keep", "--socket", "9"},
      "GAP 3 2400 C 1 1 1 A");
  EXPECT_EQ(static_cast<int>(status), 5) << run.console.errors;
  EXPECT_EQ(run.files.Contents("doors/DOOR.SYS").value_or("").substr(0, 7),
            "COM1:\r\n");
  EXPECT_TRUE(run.doors.started_relay);
  // The process started is DOSBox, not LORD; the door's own command is found only inside the
  // configuration.
  EXPECT_EQ(
      run.doors.started_words,
      (std::vector<std::string>{"dosbox", "-conf", "/private/dosbox.conf"}));
  EXPECT_EQ(run.doors.started_socket, 9);
  const std::string configuration = run.dos_box.private_files["dosbox.conf"];
  EXPECT_NE(configuration.find(
                "port:4711 transparent:1 usedtr:1 txdelay:1 rxdelay:10000\n"),
            std::string::npos);
  // The order matters: the drives are mounted before they are used, KVXFOS.COM runs ahead of the
  // door and KVXWAIT.COM after it, and exit closes DOSBox. CALL is needed because a batch file
  // started without it does not return, and the lines after it would not run. %f has become
  // C:\DOOR.SYS, while %%1 stays as typed.
  EXPECT_NE(configuration.find(
                "mount c \"/board/doors\"\nmount k "
                "\"/private\"\nc:\nK:\\KVXFOS.COM\nCALL C:\\LORD C:\\DOOR.SYS "
                "%%1\nK:\\KVXWAIT.COM\nexit\n"),
            std::string::npos);
  // The exact size is pinned, so any change to this program that alters its length has to change
  // the number too.
  EXPECT_EQ(run.dos_box.private_files["KVXWAIT.COM"].size(), 115);
  EXPECT_FALSE(run.dos_box.private_files["KVXFOS.COM"].empty());
  // --keep spares the door file only; the private directory is still cleaned up, exactly once.
  EXPECT_EQ(run.dos_box.cleanups, 1);
}

// A board's DOOR32.SYS that names the caller's telnet socket gives the
// caller DOSBox's bridge relays, as --socket would; without it the bridge
// would take korvanex's own standard input for the caller.
TEST(DosBoxOptionsTest, TheSocketOfABoardsDoor32SysIsTheCallerToBridge) {
  testing::FakeRun run;
  run.doors.script.exits_at = run.doors.now;
  run.dos_box.dos_programs = {"LORD"};
  run.dos_box.private_files["KVXSTAT.DAT"] = std::string(1, '\0');
  // The 7 on the second line is the caller's socket. No --socket is given below, so the value
  // checked at the end can only come from here.
  run.files.files["DOOR32.SYS"] =
      "2\r\n7\r\n38400\r\nBoard\r\n1\r\nAnn Lee\r\nAnn\r\n100\r\n30\r\n1\r\n"
      "12\r\n";
  // DOORSYS names the file type to write, and the caller's details come from the board's file.
  // DOOR32.SYS is thus accepted as a source, though a DOOR32 door is refused under --dosbox.
  EXPECT_EQ(static_cast<int>(run.Run(
                {"--from", "DOOR32.SYS", "--run", "LORD", "--dosbox", "doors"},
                "DOORSYS")),
            0)
      << run.console.errors;
  EXPECT_TRUE(run.doors.started_relay);
  EXPECT_EQ(run.doors.started_socket, 7);
}

// How a DOSBox run ends: the door's errorlevel, or korvanex's own reason.
TEST(DosBoxOptionsTest, EachEndHasItsStatusAndLine) {
  using Script = testing::FakeDoorProcess::Script;
  constexpr std::int64_t kStart = 1'000'000;
  // A status file of exactly one byte gives the run's status if the door ended by itself. With no
  // file, DOSBox's own status counts, except that 0 becomes 126 because the door did not finish;
  // 139 stays 139. A file of no bytes or of two also gives 126. Once korvanex has begun the
  // ending, the status is 129 or 124, and an errorlevel saved on the lost carrier appears only in
  // the message.
  const struct {
    const char* what;
    Script script;
    // nullopt means that no file was left, and an empty string one that reads as no bytes; the two
    // lead to different messages.
    std::optional<std::string> saved;  // KVXSTAT.DAT, when there is one
    int status;
    const char* errors;
    // A count above zero adds a clause to the message, with its own wording for a single byte. It
    // does not alter the status.
    std::uint64_t dropped = 0;  // the caller's bytes the bridge dropped
  } cases[] = {
      {"the door's errorlevel", {.exits_at = kStart}, "\x07", 7, ""},
      {"errorlevel 0", {.exits_at = kStart}, std::string(1, '\0'), 0, ""},
      {"DOSBox never connected",
       {.never_connected_at = kStart + 30'000},
       std::nullopt,
       126,
       "korvanex: DOSBox did not connect to the bridge within 30 seconds; "
       "the door was ended\n"},
      {"DOSBox ended at once",
       {.exits_at = kStart},
       std::nullopt,
       126,
       "korvanex: DOSBox ended with status 0 before the door ended\n"},
      {"DOSBox died",
       {.exits_at = kStart, .exit_status = 139},
       std::nullopt,
       139,
       "korvanex: DOSBox ended with status 139 before the door ended\n"},
      // The door wrote over K:\\KVXSTAT.DAT (MD K:\\KVXSTAT.DAT makes it a
      // directory, which reads as no bytes).
      {"the errorlevel unreadable",
       {.exits_at = kStart},
       std::string(),
       126,
       "korvanex: the door's errorlevel could not be read from "
       "K:\\KVXSTAT.DAT, which the door wrote over\n"},
      {"the errorlevel of two bytes",
       {.exits_at = kStart},
       std::string("\x01\x02"),
       126,
       "korvanex: the door's errorlevel could not be read from "
       "K:\\KVXSTAT.DAT, which the door wrote over\n"},
      {"the caller hung up",
       {.hang_up_at = kStart + 10},
       std::nullopt,
       129,
       "korvanex: the caller hung up; the door was ended\n"},
      {"the door saved on the lost carrier",
       {.exit_status = 0,
        .dies_of = DoorEnding::kDropCarrier,
        .hang_up_at = kStart + 10},
       "\x03",
       129,
       "korvanex: the caller hung up; the door ended on the lost carrier "
       "(errorlevel 3)\n"},
      {"DOSBox ended on the lost carrier without an errorlevel",
       {.dies_of = DoorEnding::kDropCarrier, .signal_at = kStart + 10},
       std::nullopt,
       129,
       "korvanex: a signal to stop arrived; the door was ended\n"},
      {"bytes dropped",
       {.exit_status = 0,
        .dies_of = DoorEnding::kDropCarrier,
        .hang_up_at = kStart + 10},
       "\x03",
       129,
       "korvanex: the caller hung up; the door ended on the lost carrier "
       "(errorlevel 3); 70000 bytes from the caller were dropped\n",
       70000},
      {"a byte dropped",
       {.hang_up_at = kStart + 10},
       std::nullopt,
       129,
       "korvanex: the caller hung up; the door was ended; 1 byte from the "
       "caller was dropped\n",
       1},
      {"time ran out",
       {.dies_of = DoorEnding::kDropCarrier},
       std::string(1, '\0'),
       124,
       "korvanex: time ran out after 30 minutes; the door ended on the lost "
       "carrier (errorlevel 0)\n"},
  };
  for (const auto& c : cases) {
    testing::FakeRun run;
    run.doors.now = kStart;
    run.doors.script = c.script;
    run.dos_box.dos_programs = {"LORD"};
    // The entry is made only when the row has one, since even an empty entry would count as a file
    // that was written over.
    if (c.saved) run.dos_box.private_files["KVXSTAT.DAT"] = *c.saved;
    run.dos_box.dropped = c.dropped;
    // The 30 in this line is the minutes left, which the row for time running out repeats in its
    // message.
    const ExitStatus status = run.Run({"--run", "LORD", "--dosbox", "doors"},
                                      "GAP 3 2400 C 1 30 1 A");
    EXPECT_EQ(static_cast<int>(status), c.status) << c.what;
    EXPECT_EQ(run.console.errors, c.errors) << c.what;
    // The private directory is cleaned up once however the run ended, also when DOSBox died or
    // never connected.
    EXPECT_EQ(run.dos_box.cleanups, 1) << c.what;
    // Without --keep the door file must be gone after every one of these ends.
    EXPECT_FALSE(run.files.Contents("doors/DOOR.SYS")) << c.what;
  }
}

TEST(DosBoxOptionsTest, ADoorThatIsNotInItsDriveIsNotStarted) {
  // dos_programs is left empty, so the fake host finds no LORD on the door's drive.
  testing::FakeRun run;
  const ExitStatus status =
      run.Run({"--run", "LORD", "--dosbox", "doors"}, "GAP 3 2400 C 1 1 1 A");
  EXPECT_EQ(static_cast<int>(status), 127);
  // The message gives the full path of the directory searched, not the relative doors that was
  // typed.
  EXPECT_EQ(run.console.errors,
            "korvanex: LORD: not found in /board/doors; the door was not "
            "started\n");
  EXPECT_EQ(run.doors.starts, 0);
  // With no door started, no door file may be left behind in the door's directory either.
  EXPECT_FALSE(run.files.Contents("doors/DOOR.SYS"));
}

}  // namespace
}  // namespace korvanex
