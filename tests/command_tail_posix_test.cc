#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_tail.h"
#include "scoped_temp_dir.h"

namespace korvanex {
namespace {

// The options, each argument of its own, and the door line after them.
struct SplitLine {
  std::vector<std::string> options;
  std::string tail;
};

SplitLine Split(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "korvanex");
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  CommandTailBuffer buffer;
  const CommandLine line =
      ReadCommandLine(static_cast<int>(arguments.size()), argv.data(), buffer);
  SplitLine split{{}, std::string(line.tail.begin(), line.tail.end())};
  for (const CommandArgument& option : line.options) {
    EXPECT_EQ(option.Shown(), option.text);
    split.options.emplace_back(option.text);
  }
  return split;
}

std::string TailOf(std::vector<std::string> arguments) {
  return Split(std::move(arguments)).tail;
}

// A first argument "@FILE" is FILE's lines, one argument each as it stands
// (a board's door entry that would be cut or run through a shell); only
// the first argument, and never again inside the file.
TEST(ReadCommandLineTest, TakesTheArgumentsOfAnArgumentFile) {
  testing::ScopedTempDir dir;
  const std::string file = (dir.path() / "lord.kvx").string();
  dir.WriteFile("lord.kvx",
                "--run\r\n/bbs/doors/lord/lord -n %n \"%f\"\r\n--dir\n"
                "/bbs/doors/lord\n@other\n");
  const SplitLine split =
      Split({"@" + file, "--from", "door.sys", "DOORSYS", "@ANN"});
  EXPECT_EQ(split.options, (std::vector<std::string>{
                               "--run", "/bbs/doors/lord/lord -n %n \"%f\"",
                               "--dir", "/bbs/doors/lord"}));
  // "@other" ends the options; the caller's "@ANN" stays a name.
  EXPECT_EQ(split.tail, "@other --from door.sys DOORSYS @ANN");
  EXPECT_EQ(TailOf({"GAP", "@" + file}), "GAP @" + file);

  dir.WriteFile("empty.kvx", "");
  EXPECT_EQ(TailOf({"@" + (dir.path() / "empty.kvx").string(), "GAP", "1"}),
            "GAP 1");
}

TEST(ReadCommandLineTest, RefusesAnArgumentFileItCannotRead) {
  testing::ScopedTempDir dir;
  const struct {
    std::string name;
    std::string bytes;
    std::string refusal;
  } cases[] = {
      {"missing.kvx", "", "@MISSING: No such file or directory"},
      {"nul.kvx", std::string("--run\0x\n", 8), "@FILE holds a NUL byte"},
      {"long.kvx", std::string(64 * 1024 + 1, 'x'),
       "@FILE is longer than 64 KiB"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir.path() / c.name).string();
    if (!c.bytes.empty()) dir.WriteFile(c.name, c.bytes);
    std::string argument = "@" + path;
    char* argv[] = {const_cast<char*>("korvanex"), argument.data(), nullptr};
    CommandTailBuffer buffer;
    const CommandLine line = ReadCommandLine(2, argv, buffer);
    ASSERT_TRUE(line.refusal != nullptr) << c.name;
    std::string expected = c.refusal;
    const std::string marker = c.name == "missing.kvx" ? "@MISSING" : "@FILE";
    expected.replace(0, marker.size(), "@" + path);
    EXPECT_EQ(line.refusal->text(), expected) << c.name;
  }
}

TEST(RawCommandTailTest, JoinsArgumentsWithOneBlank) {
  EXPECT_EQ(TailOf({}), "");
  EXPECT_EQ(TailOf({"GAP", "1", "2400"}), "GAP 1 2400");
  // Empty arguments give back runs of blanks, also at the end; those
  // before the door type go.
  EXPECT_EQ(TailOf({"GAP", "1", "2400", "C", "", "60"}), "GAP 1 2400 C  60");
  EXPECT_EQ(TailOf({"", "GAP", ""}), "GAP ");
  // Bytes pass through unchanged.
  EXPECT_EQ(TailOf({"J\xd6RG", "a\tb"}), "J\xd6RG a\tb");
}

TEST(RawCommandTailTest, CutsAtTheLongestTail) {
  const std::string name(120, 'N');
  EXPECT_EQ(TailOf({"GAP", name, "REST"}), "GAP " + name + " R");
  EXPECT_EQ(TailOf({std::string(126, 'X')}), std::string(126, 'X'));
  EXPECT_EQ(TailOf({std::string(125, 'X'), "Y"}), std::string(125, 'X') + " ");
  EXPECT_EQ(TailOf({std::string(100'000, 'X')}), std::string(126, 'X'));
}

// Blanks before the door type, from empty arguments or inside the first,
// are dropped before the cut, as on Windows.
TEST(RawCommandTailTest, DropsTheBlanksBeforeTheDoorTypeBeforeTheCut) {
  const std::string name(150, 'L');
  const std::string cut = "RBBS 1 2400 C 10 30 4 A " + name.substr(0, 102);
  EXPECT_EQ(TailOf({"RBBS", "1", "2400", "C", "10", "30", "4", "A", name}),
            cut);
  EXPECT_EQ(
      TailOf({"", "", "RBBS", "1", "2400", "C", "10", "30", "4", "A", name}),
      cut);
  EXPECT_EQ(TailOf({"  RBBS", "1", "2400", "C", "10", "30", "4", "A", name}),
            cut);
  EXPECT_EQ(TailOf({"", "  "}), "");
}

// The options end at the first argument that does not start with "--"; an
// option without "=" takes the next argument, whatever it holds, except
// --help and --version. Values are never part of the cut.
TEST(ReadCommandLineTest, TakesTheOptionsBeforeTheDoorLine) {
  using Options = std::vector<std::string>;
  const struct {
    std::vector<std::string> arguments;
    Options options;
    std::string tail;
  } cases[] = {
      {{"--out", "door.sys", "DOORSYS", "1"},
       {"--out", "door.sys"},
       "DOORSYS 1"},
      {{"--OUT=a b", "gap"}, {"--OUT=a b"}, "gap"},
      {{"--out", "--config", "DOORSYS"}, {"--out", "--config"}, "DOORSYS"},
      {{"--socket", "7", "--config", "x.cfg", "DOOR32"},
       {"--socket", "7", "--config", "x.cfg"},
       "DOOR32"},
      {{"--help"}, {"--help"}, ""},
      {{"--Version", "GAP"}, {"--Version"}, "GAP"},
      {{"--out"}, {"--out"}, ""},
      {{"--", "x", "GAP"}, {"--", "x"}, "GAP"},
      {{"GAP", "--out", "x"}, {}, "GAP --out x"},
      {{"--out", std::string(200, 'p'), "GAP"},
       {"--out", std::string(200, 'p')},
       "GAP"},
      {{"-x", "GAP"}, {}, "-x GAP"},
      // Options past the room kept are still options, never the door line.
      {{"--a", "--b", "--c", "--d", "--e", "--f", "--g", "--h", "--i", "--j",
        "--k", "--l", "--m", "--n", "--o", "--p", "--q", "--r", "GAP"},
       {"--a", "--b", "--c", "--d", "--e", "--f", "--g", "--h", "--i", "--j",
        "--k", "--l", "--m", "--n", "--o", "--p"},
       "GAP"},
      // --keep takes no value: the door line follows it.
      {{"--run", "door", "--KEEP", "GAP", "1"},
       {"--run", "door", "--KEEP"},
       "GAP 1"},
  };
  for (const auto& c : cases) {
    const SplitLine split = Split(c.arguments);
    EXPECT_EQ(split.options, c.options) << c.arguments.front();
    EXPECT_EQ(split.tail, c.tail) << c.arguments.front();
  }
}

// A UTF-8 name is cut before a character the 126th byte would split.
TEST(RawCommandTailTest, NeverSplitsAUtf8Character) {
  std::string name = "J";
  for (int i = 0; i < 120; ++i) name += "\xc3\xa9";
  // 23 bytes before the name: 102 bytes, one short of the 52nd character.
  const std::string tail =
      TailOf({"GAP", "1", "2400", "C", "10", "30", "1", name});
  EXPECT_EQ(tail, "GAP 1 2400 C 10 30 1 " + name.substr(0, 1 + 2 * 52));
  EXPECT_EQ(tail.size(), 126u);
  // A four-byte character whose first byte is the 126th: the bytes after
  // the cut must all be seen to tell that it would be split.
  const std::string head = "GAP 1 2400 C 10 30 1 " + std::string(104, 'X');
  EXPECT_EQ(TailOf({head + "\xf0\x9f\x98\x80Z"}), head);
  EXPECT_EQ(TailOf({std::string(122, 'Y') + "\xf0\x9f\x98\x80Z"}),
            std::string(122, 'Y') + "\xf0\x9f\x98\x80");
  std::string odd = "JJ";
  for (int i = 0; i < 120; ++i) odd += "\xc3\xa9";
  EXPECT_EQ(TailOf({"GAP", "1", "2400", "C", "10", "30", "1", odd}),
            "GAP 1 2400 C 10 30 1 " + odd.substr(0, 2 + 2 * 51));
}

}  // namespace
}  // namespace korvanex
