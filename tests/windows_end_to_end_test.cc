// What only the Windows build does: it takes the host board's command line
// whole, converts names to the OEM code page, and maps the file attributes
// and sharing Windows refuses a write for.

#include <gtest/gtest.h>
#include <winsock2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

class WindowsEndToEndTest : public ::testing::Test {
 protected:
  ProcessResult RunRaw(const std::string& tail) {
    return RunKorvanexProcess(
        {}, {.working_directory = dir_.path(), .raw_command_tail = tail});
  }

  ScopedTempDir dir_;
};

// Two blanks leave the security field empty, as on DOS; joined arguments
// could not tell them from one.
TEST_F(WindowsEndToEndTest, RunsOfBlanksInTheCommandLineSurvive) {
  const ProcessResult result = RunRaw("   RBBS 1 2400 C  60 4 ANN  LEE");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kDefaultsNotice + Success("DORINFO4.DEF"));
  EXPECT_EQ(dir_.ReadFile("DORINFO4.DEF"),
            "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
            "2400 BAUD,N,8,1\r\n0\r\nANN\r\n LEE\r\nN/A\r\n3\r\n\r\n60\r\n");
}

// A standard type end to end: a local caller's DOOR.SYS on the built-in
// names.
TEST_F(WindowsEndToEndTest, DoorSysOfALocalCaller) {
  const ProcessResult result = RunRaw(" doorsys 0 300 n 10 5 1 ann");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, kDefaultsNotice + Success("DOOR.SYS"));
  EXPECT_EQ(
      dir_.ReadFile("DOOR.SYS"),
      "COM0:"
      "\r\n300\r\n8\r\n1\r\n300\r\nY\r\nY\r\nY\r\nY\r\nANN\r\n\r"
      "\n" KORVANEX_PLACEHOLDER_PHONE "\r\n" KORVANEX_PLACEHOLDER_PHONE
      "\r\n\r\n10\r\n1\r\n01/01/80\r\n300\r\n5\r\nNG\r\n23\r\nN\r\n1\r\n"
      "1\r\n01/01/99\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n999999\r\n01/01/80\r\n"
      "C:\\\r\nC:\\\r\nSystem Administrator\r\nANN\r\n00:00\r\nN\r\nN\r\n"
      "Y\r\n7\r\n0\r\n01/01/80\r\n00:00\r\n00:00\r\n9999\r\n0\r\n0\r\n0\r\n"
      "None\r\n0\r\n0\r\n");
}

TEST_F(WindowsEndToEndTest, EightBitNameIsWrittenInTheOemCodePage) {
  const UINT code_page = ::GetOEMCP();
  if (code_page != 437 && code_page != 850) {
    GTEST_SKIP() << "OEM code page " << code_page << " has no fixed bytes here";
  }
  const ProcessResult result =
      RunRaw(" GAP 1 2400 C 1 1 1 J\xc3\xb6rg M\xc3\xbcller");
  EXPECT_EQ(result.exit_status, 0);
  const std::string door_sys = dir_.ReadFile("DOOR.SYS").value_or("");
  // Upper-casing leaves bytes outside a to z as they are.
  EXPECT_NE(door_sys.find("\r\nJ\x94RG M\x81LLER\r\n"), std::string::npos)
      << door_sys;
}

// The board names are read as UTF-8 when the file is valid UTF-8, otherwise
// in the ANSI code page, and written in the OEM code page, as the caller's.
TEST_F(WindowsEndToEndTest, BoardNamesAreWrittenInTheOemCodePage) {
  if (::GetOEMCP() != 437 && ::GetOEMCP() != 850) {
    GTEST_SKIP() << "OEM code page " << ::GetOEMCP() << " has no fixed bytes";
  }
  const struct {
    const char* config;
    const char* lines;
  } cases[] = {
      {"\xef\xbb\xbfK\xc3\xa4"
       "fer\nJ\xc3\xb6rg\nM\xc3\xbcller \xe2\x82\xac\n",
       "K\x84"
       "fer\r\nJ\x94rg\r\nM\x81ller ?\r\n"},
      {"K\xe4"
       "fer\r\nJ\xf6rg\r\nM\xfcller\r\n",
       "K\x84"
       "fer\r\nJ\x94rg\r\nM\x81ller\r\n"},
  };
  if (::GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << ::GetACP();
  for (const auto& c : cases) {
    dir_.WriteFile("KORVANEX.CFG", c.config);
    const ProcessResult result = RunRaw(" DORINFO 1 2400 C 10 30 4 ANN");
    EXPECT_EQ(result.exit_status, 0) << c.config;
    const std::string written = dir_.ReadFile("DORINFO4.DEF").value_or("");
    EXPECT_EQ(written.substr(0, written.find("COM1")), c.lines) << c.config;
  }
}

// Characters the OEM code page lacks become "?", so a name is never written
// with look-alikes or split by a blank that was an ideographic space.
TEST_F(WindowsEndToEndTest, CharactersTheCodePageLacksBecomeQuestionMarks) {
  const UINT code_page = ::GetOEMCP();
  if (code_page != 437 && code_page != 850) {
    GTEST_SKIP() << "OEM code page " << code_page << " has no fixed bytes here";
  }
  const ProcessResult result = RunRaw(
      " GAP 1 2400 C 1 1 1 \xc5\x81UKASZ A\xe3\x80\x80"
      "B\xe2\x80\x93"
      "C");
  EXPECT_EQ(result.exit_status, 0);
  const std::string door_sys = dir_.ReadFile("DOOR.SYS").value_or("");
  EXPECT_NE(door_sys.find("\r\nY\r\n?UKASZ A?B?C\r\n \r\n"), std::string::npos)
      << door_sys;
}

// Another program holding the door file open keeps it: the run refuses it
// untouched with "Permission denied".
TEST_F(WindowsEndToEndTest, DoorFileHeldOpenByAnotherProgramIsRefused) {
  dir_.WriteFile("DORINFO4.DEF", "held\r\n");
  const std::wstring path = (dir_.path() / "DORINFO4.DEF").wstring();
  const HANDLE held =
      ::CreateFileW(path.c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProcessResult result = RunRaw(" RBBS 1 2400 C 10 30 4 ANN LEE");
  ::CloseHandle(held);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, FatalReport("Permission denied"));
  EXPECT_EQ(dir_.ReadFile("DORINFO4.DEF"), "held\r\n");
}

TEST_F(WindowsEndToEndTest, ReadOnlyDoorFileShowsParameterError) {
  dir_.WriteFile("DOOR.SYS", "old\r\n");
  const std::wstring door_sys = (dir_.path() / "DOOR.SYS").wstring();
  ASSERT_TRUE(::SetFileAttributesW(door_sys.c_str(), FILE_ATTRIBUTE_READONLY));
  const ProcessResult result = RunRaw(" GAP 1 2400 C 100 60 1 JOHN SMITH");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError("GAP 1 2400 C 100 60 1 JOHN SMITH"));
  EXPECT_EQ(dir_.ReadFile("DOOR.SYS"), "old\r\n");
  ::SetFileAttributesW(door_sys.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The options are split as the C runtime splits them: a quoted path with
// blanks, and names in wide characters end to end; the screen names the
// file in the OEM code page.
TEST_F(WindowsEndToEndTest, OptionsTakeQuotedAndNonAsciiPaths) {
  const UINT code_page = ::GetOEMCP();
  if (code_page != 437 && code_page != 850) {
    GTEST_SKIP() << "OEM code page " << code_page << " has no fixed bytes here";
  }
  std::filesystem::create_directory(dir_.path() / "node 3");
  std::ofstream(dir_.path() / std::filesystem::path(L"c\u00e9.cfg"),
                std::ios::binary)
      << "My Board\r\nJane\r\nDoe\r\n";
  const ProcessResult result = RunRaw(
      " --out \"node 3\\\xc3\xa9t\xc3\xa9.def\" --config=c\xc3\xa9.cfg "
      "dorinfo 2 115200 C 10 30 12 ann");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("node 3\\\x82t\x82.def"));
  EXPECT_EQ(result.errors, "");
  const std::filesystem::path written =
      dir_.path() / "node 3" / std::filesystem::path(L"\u00e9t\u00e9.def");
  std::ifstream file(written, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(bytes,
            "My Board\r\nJane\r\nDoe\r\nCOM2\r\n115200 BAUD,N,8,1\r\n0\r\n"
            "ANN\r\n\r\n\r\n1\r\n10\r\n30\r\n");
}

// A board's door entry in an argument file: its lines are the options,
// and the door line follows on the command line; a file that cannot be
// read refuses the run with its line.
TEST_F(WindowsEndToEndTest, AnArgumentFileGivesTheOptions) {
  dir_.WriteFile("node 3.kvx", "--out\r\nnode 3.sys\r\n");
  const ProcessResult result =
      RunRaw(" \"@node 3.kvx\" GAP 1 2400 C 100 60 1 JOHN SMITH");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("node 3.sys"));
  EXPECT_EQ(dir_.ReadFile("node 3.sys"), kJohnSmithDoorSys);
  const ProcessResult missing =
      RunRaw(" @missing.kvx GAP 1 2400 C 100 60 1 JOHN SMITH");
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.errors, "korvanex: @missing.kvx: File not found\r\n");
  EXPECT_EQ(missing.output, "");
}

// Windows hands a child an inheritable socket as a socket; Wine does not
// (the child's getsockopt says WSAENOTSOCK, measured), so under Wine this
// is skipped and the refusal below stands for the check.
TEST_F(WindowsEndToEndTest, TelnetSocketReachesDoor32) {
  if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") !=
      nullptr) {
    GTEST_SKIP() << "Wine does not pass a socket on to a child";
  }
  WSADATA data;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  // Inheritable, as a board's listening code hands a caller to the door.
  const SOCKET socket =
      ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, 0);
  ASSERT_NE(socket, INVALID_SOCKET);
  // A socket is a handle; the board names it by its number.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  const auto handle = reinterpret_cast<HANDLE>(socket);
  ASSERT_TRUE(
      ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
  const std::string number = std::to_string(socket);
  const ProcessResult result = RunRaw(
      " --SOCKET=" + number + " DOOR32 1 115200 C 50 30 2 MARY ANN JONES");
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.output, Success("DOOR32.SYS"));
  EXPECT_EQ(dir_.ReadFile("DOOR32.SYS"),
            "2\r\n" + number +
                "\r\n115200\r\nKORVANEX\r\n1\r\nMARY ANN JONES\r\n"
                "MARY ANN JONES\r\n50\r\n30\r\n1\r\n2\r\n");
  ::closesocket(socket);
  ::WSACleanup();
}

// A handle that is no socket of the run's reaches no caller: refused, and
// nothing written.
TEST_F(WindowsEndToEndTest, ASocketThatIsNotOpenIsRefused) {
  const ProcessResult result =
      RunRaw(" --SOCKET=1564 DOOR32 1 115200 C 50 30 2 MARY ANN JONES");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.errors, "korvanex: --socket 1564 is no open socket\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DOOR32.SYS"));
}

// The door file is never the configuration it was read with, whatever
// name reaches it.
TEST_F(WindowsEndToEndTest, DoorFileThatIsTheConfigurationIsRefused) {
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\n";
  dir_.WriteFile("KORVANEX.CFG", config);
  ASSERT_TRUE(::CreateHardLinkW(
      (dir_.path() / "DOOR.SYS").wstring().c_str(),
      (dir_.path() / "KORVANEX.CFG").wstring().c_str(), nullptr));
  const ProcessResult result = RunRaw(" DOORSYS 1 2400 C 10 30 4 ANN LEE");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, ParameterError("DOORSYS 1 2400 C 10 30 4 ANN LEE"));
  EXPECT_EQ(result.errors,
            "korvanex: DOOR.SYS: Path/File access error (75)\r\n");
  EXPECT_EQ(dir_.ReadFile("KORVANEX.CFG"), config);
}

// The board's own file read on Windows too: its names go into the door
// file as the bytes the board wrote.
TEST_F(WindowsEndToEndTest, ReadsTheBoardsOwnFile) {
  dir_.WriteFile("DOOR32.SYS",
                 "2\r\n1564\r\n115200\r\nMystic BBS\r\n1\r\nJ\x94rg Lee\r\n"
                 "J\r\n20\r\n45\r\n4\r\n7\r\n");
  const ProcessResult result =
      RunRaw(" --from door32.sys --out dorinfo1.def dorinfo");
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.output, kDefaultsNotice + Success("dorinfo1.def"));
  EXPECT_EQ(dir_.ReadFile("dorinfo1.def"),
            "Brindlemoor\r\nSystem\r\nAdministrator\r\nCOM1\r\n"
            "115200 BAUD,N,8,1\r\n0\r\nJ\x94rg\r\nLee\r\n\r\n1\r\n20\r\n"
            "45\r\n");
}

// An option the run cannot take: one line on standard error, nothing on
// standard output, no file.
TEST_F(WindowsEndToEndTest, RefusedOptionIsOneLineOnStandardError) {
  const ProcessResult result = RunRaw(" --socket 0 DOOR32 1 2400 C 1 1 1 A");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors,
            "korvanex: --socket needs a whole number from 1 to "
            "2147483647\r\n");
  EXPECT_TRUE(dir_.Snapshot().empty());
}

}  // namespace
}  // namespace korvanex::testing
