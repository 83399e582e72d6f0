#include "platform/windows/command_line_windows.h"

#include <gtest/gtest.h>

namespace korvanex {
namespace {

constexpr unsigned kOemUnitedStates = 437;

TEST(TailOfCommandLineTest, KeepsWhatFollowsTheProgramNameAsTyped) {
  const struct {
    const wchar_t* command_line;
    const char* tail;
  } cases[] = {
      {L"korvanex.exe", ""},
      {L"korvanex.exe GAP 1 2400", " GAP 1 2400"},
      {L"KORVANEX GAP 1 2400 C  60 1 JOHN SMITH",
       " GAP 1 2400 C  60 1 JOHN SMITH"},
      {L"\"C:\\Door Tools\\korvanex.exe\"   GAP 1  ", "   GAP 1  "},
      {L"\"C:\\Door Tools\\korvanex.exe\"GAP", "GAP"},
      {L"korvanex.exe\tGAP", "\tGAP"},
      // Quotes after the program name are the host's own bytes.
      {L"korvanex.exe GAP \"1\"", " GAP \"1\""},
      // 8-bit names arrive in the OEM code page; what it lacks becomes "?".
      {L"korvanex.exe J\u00f6RG M\u00dcLLER \u20ac", " J\x94RG M\x9aLLER ?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TailOfCommandLine(c.command_line, kOemUnitedStates), c.tail);
  }
}

TEST(TailOfCommandLineTest, CutsAtTheLongestTail) {
  const std::wstring name(200, L'N');
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe " + name, kOemUnitedStates),
            " " + std::string(125, 'N'));
}

TEST(TailOfCommandLineTest, TakesUtf8WithoutReplacement) {
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe J\u00f6RG", 65001),
            " J\xc3\xb6RG");
}

}  // namespace
}  // namespace korvanex
