#include "platform/windows/command_line_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvanex {
namespace {

constexpr unsigned kOemUnitedStates = 437;

// The door line of a command line.
std::optional<std::string> TailOfCommandLine(std::wstring_view command_line,
                                             unsigned code_page) {
  auto split = SplitWindowsCommandLine(command_line, code_page);
  if (!split) return std::nullopt;
  return split->tail;
}

// The options before the door line are split as the C runtime splits
// arguments, each kept in UTF-8 and shown in the code page; the door line
// is the rest, as typed.
TEST(SplitWindowsCommandLineTest, TakesTheOptionsAsTheRuntimeSplitsThem) {
  using Options = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const wchar_t* command_line;
    Options options;  // text and how the screen shows it
    const char* tail;
  } cases[] = {
      {L"korvanex.exe --out door.sys DOORSYS 1",
       {{"--out", "--out"}, {"door.sys", "door.sys"}},
       "DOORSYS 1"},
      {L"korvanex.exe --out \"C:\\BBS\\node 3\\door.sys\" DOORSYS  1",
       {{"--out", "--out"},
        {"C:\\BBS\\node 3\\door.sys", "C:\\BBS\\node 3\\door.sys"}},
       "DOORSYS  1"},
      {L"korvanex.exe \"--config=my board.cfg\"\t--SOCKET=7   DOOR32 x",
       {{"--config=my board.cfg", "--config=my board.cfg"},
        {"--SOCKET=7", "--SOCKET=7"}},
       "DOOR32 x"},
      {L"korvanex.exe --out \u00e9t\u00e9.sys GAP",
       {{"--out", "--out"}, {"\xc3\xa9t\xc3\xa9.sys", "\x82t\x82.sys"}},
       "GAP"},
      // Backslashes before a quote, and a quote inside quotes.
      {L"korvanex.exe --out a\\\\\"b c\" GAP",
       {{"--out", "--out"}, {"a\\b c", "a\\b c"}},
       "GAP"},
      {L"korvanex.exe --out a\\\"b GAP",
       {{"--out", "--out"}, {"a\"b", "a\"b"}},
       "GAP"},
      {L"korvanex.exe --out \"a\"\"b\" GAP",
       {{"--out", "--out"}, {"a\"b", "a\"b"}},
       "GAP"},
      {L"korvanex.exe --out --config GAP",
       {{"--out", "--out"}, {"--config", "--config"}},
       "GAP"},
      {L"korvanex.exe --help", {{"--help", "--help"}}, ""},
      {L"korvanex.exe --version GAP", {{"--version", "--version"}}, "GAP"},
      {L"korvanex.exe --out", {{"--out", "--out"}}, ""},
      {L"korvanex.exe GAP --out x", {}, "GAP --out x"},
  };
  for (const auto& c : cases) {
    const auto split =
        SplitWindowsCommandLine(c.command_line, kOemUnitedStates);
    ASSERT_TRUE(split.has_value());
    Options options;
    for (const CommandArgument& option : split->options) {
      options.emplace_back(std::string(option.text),
                           std::string(option.Shown()));
    }
    EXPECT_EQ(options, c.options)
        << testing::PrintToString(std::wstring(c.command_line));
    EXPECT_EQ(split->tail, c.tail)
        << testing::PrintToString(std::wstring(c.command_line));
  }
}

// The tail is what follows the program name, read as the C runtime reads
// argv[0], with leading blanks dropped: the same text a POSIX system hands
// over for the same line.
TEST(TailOfCommandLineTest, SkipsTheProgramNameAsTheRuntimeDoes) {
  const struct {
    const wchar_t* command_line;
    const char* tail;
  } cases[] = {
      {L"korvanex.exe", ""},
      {L"korvanex.exe   ", ""},
      {L"korvanex.exe GAP 1 2400", "GAP 1 2400"},
      {L"C:\\Doors\\korvanex.exe GAP 1 2400", "GAP 1 2400"},
      // Runs of blanks after the first field stay: they are empty fields.
      {L"KORVANEX GAP 1 2400 C  60 1 JOHN SMITH",
       "GAP 1 2400 C  60 1 JOHN SMITH"},
      {L"\"C:\\Door Tools\\korvanex.exe\"   GAP 1  ", "GAP 1  "},
      {L"\"C:\\Door Tools\"\\korvanex.exe GAP 1", "GAP 1"},
      {L"C:\\\"Door Tools\"\\korvanex.exe GAP 1", "GAP 1"},
      // A closing quote does not end the name; a blank outside quotes does.
      {L"\"C:\\Door Tools\\korvanex.exe\"GAP 1", "1"},
      {L"  korvanex.exe GAP", "GAP"},
      {L"\t korvanex.exe GAP", "GAP"},
      // A TAB ends the name but is no blank, so it stays in the tail.
      {L"korvanex.exe\tGAP", "\tGAP"},
      // Quotes after the program name are the host's own bytes.
      {L"korvanex.exe GAP \"1\" \"\"", "GAP \"1\" \"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TailOfCommandLine(c.command_line, kOemUnitedStates), c.tail)
        << testing::PrintToString(std::wstring(c.command_line));
  }
}

// A character the code page lacks becomes "?", never a look-alike: a Polish
// L with stroke, an en dash and an ideographic space, which a best-fit
// conversion would turn into L, "-" and a blank that splits a field.
TEST(TailOfCommandLineTest, ConvertsToTheCodePageWithoutLookAlikes) {
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe J\u00f6RG M\u00dcLLER \u20ac",
                              kOemUnitedStates),
            "J\x94RG M\x9aLLER ?");
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe \u0141UKASZ A\u3000B\u2013C",
                              kOemUnitedStates),
            "?UKASZ A?B?C");
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe J\u00f6RG", 65001), "J\xc3\xb6RG");
}

// A character beyond the Basic Multilingual Plane is two UTF-16 units, and
// one character the code page lacks.
TEST(TailOfCommandLineTest, OneQuestionMarkForACharacterOfTwoUnits) {
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe DOE\U0001F600X", kOemUnitedStates),
            "DOE?X");
  // A surrogate without its partner is one unit the code page lacks.
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe A\xd83d"
                              L"B",
                              kOemUnitedStates),
            "A?B");
}

// Code page 932 has two-byte characters: one that the 126th byte would
// split goes whole.
TEST(TailOfCommandLineTest, NeverLeavesALeadByteAloneAtTheCut) {
  const std::wstring head(125, L'N');
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe " + head + L"\u3042", 932),
            std::string(125, 'N'));
  EXPECT_EQ(
      TailOfCommandLine(L"korvanex.exe " + head.substr(1) + L"\u3042", 932),
      std::string(124, 'N') + "\x82\xa0");
  EXPECT_EQ(
      TailOfCommandLine(L"korvanex.exe " + std::wstring(200, L'\u3042'), 932)
          ->size(),
      126u);
  // UTF-8 as the code page: the cut moves back to the start of a character.
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe " + head + L"\u00e9", 65001),
            std::string(125, 'N'));
}

TEST(TailOfCommandLineTest, AFailedConversionGivesNoTail) {
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe GAP", 12345), std::nullopt);
}

// Leading blanks are dropped before the cut, as on POSIX.
TEST(TailOfCommandLineTest, CutsAtTheLongestTailAfterTheLeadingBlanks) {
  const std::wstring name(200, L'N');
  EXPECT_EQ(TailOfCommandLine(L"korvanex.exe     " + name, kOemUnitedStates),
            std::string(126, 'N'));
}

// A board's door entry as an argument file: its lines are the arguments,
// options first, and the rest of the command line follows them.
TEST(WithArgumentFileTest, PutsTheFilesLinesInPlaceOfItsName) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "korvanex argument files";
  std::filesystem::create_directories(dir);
  const auto file = [&dir](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).wstring();
  };
  using Options = std::vector<std::string>;
  const struct {
    std::wstring command_line;
    Options options;
    const char* tail;
  } cases[] = {
      {L"korvanex.exe @\"" +
           file("lord.kvx",
                "--run\r\nlord.exe %f\r\n--dosbox\r\nC:\\DOORS\\LORD\r\n") +
           L"\" --from %f DOOR32",
       {"--run", "lord.exe %f", "--dosbox", "C:\\DOORS\\LORD", "--from", "%f"},
       "DOOR32"},
      // The door line starts at the first line that is no option, and
      // the command line's arguments join it.
      {L"korvanex.exe @\"" +
           file("line.kvx", "--out\nmy door.sys\nDOORSYS 1 38400  C\n") +
           L"\" 100 45 3 ANN",
       {"--out", "my door.sys"},
       "DOORSYS 1 38400  C 100 45 3 ANN"},
      // Each line as it stands: quotes, backslashes and an empty value.
      {L"korvanex.exe @\"" +
           file("quotes.kvx", "--run\nlord \"a b\" c:\\x\\\n--out\n\nGAP") +
           L"\"",
       {"--run", "lord \"a b\" c:\\x\\", "--out", ""},
       "GAP"},
      // Only the first argument is read as a file.
      {L"korvanex.exe GAP 1 2400 C 1 1 1 @ANN", {}, "GAP 1 2400 C 1 1 1 @ANN"},
  };
  for (const auto& c : cases) {
    const auto expanded = WithArgumentFile(c.command_line, kOemUnitedStates);
    ASSERT_TRUE(std::holds_alternative<std::wstring>(expanded));
    const auto split = SplitWindowsCommandLine(std::get<std::wstring>(expanded),
                                               kOemUnitedStates);
    ASSERT_TRUE(split.has_value());
    Options options;
    for (const CommandArgument& option : split->options) {
      options.emplace_back(option.text);
    }
    EXPECT_EQ(options, c.options) << c.tail;
    EXPECT_EQ(split->tail, c.tail);
  }
  const auto refused = [](const std::wstring& command_line) {
    const auto expanded = WithArgumentFile(command_line, kOemUnitedStates);
    return std::holds_alternative<Refusal>(expanded)
               ? std::string(std::get<Refusal>(expanded).text())
               : std::string("(not refused)");
  };
  const std::wstring nul = file("zero.kvx", std::string("--out\n\0\n", 8));
  std::string nul_refusal = "@";
  nul_refusal.append((dir / "zero.kvx").string()).append(" holds a NUL byte");
  EXPECT_EQ(refused(L"korvanex.exe \"@" + nul + L"\" GAP"), nul_refusal);
  EXPECT_EQ(refused(L"korvanex.exe @missing.kvx GAP"),
            "@missing.kvx: File not found");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvanex
