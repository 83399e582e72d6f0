/*
 * Checks how ParseDoorOptions turns a list of arguments into one of two results: a DoorOptions
 * holding what was set, or a Refusal holding one line of text. Tables of rows drive the accepted
 * and the refused lines. Each row's strings go through Arguments to become views, and an accepted
 * result goes through Describe so that one string comparison covers the options it lists. The
 * strings behind the views have to stay alive until the result has been compared. The second
 * parameter of the parser says whether the door line is empty, which decides whether help and
 * version are accepted.
 */
#include "cmdline/door_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanex {
namespace {

// The arguments as views of texts, which must outlive them.
std::vector<CommandArgument> Arguments(const std::vector<std::string>& texts) {
  std::vector<CommandArgument> arguments;
  arguments.reserve(texts.size());
  // The shown form stays empty here. The expected texts of the tables hold no "shown[...]", so
  // they also require the parser to report the text itself as shown for such an argument.
  for (const std::string& text : texts) arguments.push_back({text, {}});
  return arguments;
}

// What the options came to, as one text: each option set and its value.
std::string Describe(const DoorOptions& options) {
  // Items come in the fixed order below, not in argument order, and each ends in a space. So
  // "--keep --run d" reads "run[d] keep ", and no options at all give an empty text. Expected
  // strings need that trailing space.
  std::string text;
  if (options.help) text += "help ";
  if (options.version) text += "version ";
  const auto value = [&text](const char* name,
                             const std::optional<OptionValue>& option) {
    // An unset option adds nothing, which keeps it distinct from one set to an empty value, which
    // would read "out[] ".
    if (!option) return;
    text += std::string(name) + "[" + std::string(option->text) + "]";
    // The shown form appears only where it differs from the text, so rows without a separate
    // screen form stay short.
    if (option->shown != option->text) {
      text += " shown[" + std::string(option->shown) + "]";
    }
    text += " ";
  };
  value("out", options.out);
  value("config", options.config);
  value("socket", options.socket);
  value("from", options.from);
  value("run", options.run);
  value("dir", options.dir);
  if (options.keep) text += "keep ";
  if (options.pty) text += "pty ";
  if (options.raw) text += "raw ";
  if (options.utf8) text += "utf8 ";
  if (options.alone) text += "alone ";
  return text;
}

TEST(ParseDoorOptionsTest, TakesBothFormsInAnyLetterCase) {
  const struct {
    // The rows own their strings, which therefore outlive the views made from them in the loop.
    std::vector<std::string> arguments;
    const char* taken;
  } cases[] = {
      {{}, ""},
      {{"--out", "door.sys"}, "out[door.sys] "},
      {{"--out=door.sys"}, "out[door.sys] "},
      {{"--OUT", "Door.Sys"}, "out[Door.Sys] "},
      {{"--Out=/bbs/node 3/door.sys"}, "out[/bbs/node 3/door.sys] "},
      // The value is split at the first "=" and may hold more.
      {{"--out=a=b"}, "out[a=b] "},
      {{"--out", "a=b"}, "out[a=b] "},
      // The value is the next argument, even one that starts with "--".
      {{"--out", "--config"}, "out[--config] "},
      {{"--config", "/etc/korvanex.cfg"}, "config[/etc/korvanex.cfg] "},
      {{"--CONFIG=my board.cfg"}, "config[my board.cfg] "},
      {{"--socket", "7"}, "socket[7] "},
      {{"--SOCKET=2147483647"}, "socket[2147483647] "},
      {{"--socket", "1"}, "socket[1] "},
      {{"--From", "/bbs/node3/door32.sys"}, "from[/bbs/node3/door32.sys] "},
      {{"--out", "d.sys", "--config", "k.cfg", "--socket", "1564"},
       "out[d.sys] config[k.cfg] socket[1564] "},
      {{"--run", "./lord %f"}, "run[./lord %f] "},
      {{"--RUN=door --x=1"}, "run[door --x=1] "},
      {{"--run", "--keep"}, "run[--keep] "},
      {{"--keep", "--run", "d", "--Dir", "/bbs/door s"},
       "run[d] dir[/bbs/door s] keep "},
      {{"--dir=x", "--run=d", "--KEEP"}, "run[d] dir[x] keep "},
      // Each flag in its own place.
      {{"--run=d", "--PTY", "--utf8"}, "run[d] pty utf8 "},
      {{"--run=d", "--raw", "--pty"}, "run[d] pty raw "},
      {{"--run=d", "--dir=x", "--ALONE"}, "run[d] dir[x] alone "},
  };
  for (const auto& c : cases) {
    const std::vector<CommandArgument> arguments = Arguments(c.arguments);
    const auto parsed = ParseDoorOptions(arguments, false);
    // A refusal has to stop the test here, since std::get below would throw on the wrong
    // alternative. The streamed std::get<Refusal> is evaluated only when the assertion fails, so
    // it does not throw for accepted rows.
    ASSERT_TRUE(std::holds_alternative<DoorOptions>(parsed))
        << std::get<Refusal>(parsed).text();
    EXPECT_EQ(Describe(std::get<DoorOptions>(parsed)), c.taken);
  }
}

TEST(ParseDoorOptionsTest, HelpAndVersionStandAlone) {
  // A named vector, because Arguments returns views: strings in a temporary would be gone by the
  // time the parser reads them.
  const std::vector<std::string> help_text = {"--HELP"};
  const std::vector<CommandArgument> help_argument = Arguments(help_text);
  // True stands for an empty door line. The same lone word with false is a row of the refusal
  // table below.
  const auto help = ParseDoorOptions(help_argument, true);
  ASSERT_TRUE(std::holds_alternative<DoorOptions>(help));
  EXPECT_EQ(Describe(std::get<DoorOptions>(help)), "help ");
  const std::vector<std::string> version_text = {"--version"};
  const std::vector<CommandArgument> version_argument = Arguments(version_text);
  const auto version = ParseDoorOptions(version_argument, true);
  ASSERT_TRUE(std::holds_alternative<DoorOptions>(version));
  EXPECT_EQ(Describe(std::get<DoorOptions>(version)), "version ");
}

// The first fault in argument order is the one named.
TEST(ParseDoorOptionsTest, RefusesWithOneLineNamingTheOption) {
  // Shared by the rows around both limits. 2147483647 is accepted in the first test and 2147483648
  // is one too many. 9999999999 catches arithmetic that wraps at 32 bits: it would come out as
  // 1410065407, which is in range.
  constexpr char kSocket[] =
      "--socket needs a whole number from 1 to 2147483647";
  // Faults of a single argument come before rules between options: "--keep --frob" names --frob,
  // although --keep also lacks its --run. The parser cannot refuse --keep on sight, because
  // "--keep --run d" is accepted above. Once the whole line is read, the first misplaced option is
  // named, so "--dir d --keep --out x" names --dir. Messages spell the option in lower case
  // however it was typed, as "--FROM=b" shows.
  const struct {
    std::vector<std::string> arguments;
    bool door_line_empty;
    const char* message;
  } cases[] = {
      {{"--frob", "x"},
       false,
       "--frob is not an option (korvanex --help lists them)"},
      {{"--", "x"}, false, "-- is not an option (korvanex --help lists them)"},
      {{"--from"}, false, "--from needs a file name"},
      {{"--from", "a", "--FROM=b"}, false, "--from is given twice"},
      {{"--from", "door.sys", "--help"},
       true,
       "--help stands alone on the line"},
      {{"--outs=x"},
       false,
       "--outs is not an option (korvanex --help lists them)"},
      {{"--out"}, false, "--out needs a file name"},
      {{"--out="}, false, "--out needs a file name"},
      {{"--out", ""}, false, "--out needs a file name"},
      {{"--config"}, true, "--config needs a file name"},
      {{"--config="}, false, "--config needs a file name"},
      {{"--socket"}, false, kSocket},
      {{"--socket", "0"}, false, kSocket},
      {{"--socket", "07"}, false, kSocket},
      {{"--socket", "-1"}, false, kSocket},
      {{"--socket", "2147483648"}, false, kSocket},
      {{"--socket", "9999999999"}, false, kSocket},
      {{"--socket", "12a"}, false, kSocket},
      {{"--socket="}, false, kSocket},
      {{"--out", "a", "--out", "b"}, false, "--out is given twice"},
      {{"--out=a", "--OUT", "b"}, false, "--out is given twice"},
      {{"--config", "a", "--Config=b"}, false, "--config is given twice"},
      {{"--socket", "1", "--socket", "1"}, false, "--socket is given twice"},
      {{"--out", "a", "--frob", "--out", "b"},
       false,
       "--frob is not an option (korvanex --help lists them)"},
      {{"--help"}, false, "--help stands alone on the line"},
      {{"--help", "--out", "x"}, true, "--help stands alone on the line"},
      {{"--out", "x", "--help"}, true, "--help stands alone on the line"},
      {{"--help=x"}, true, "--help stands alone on the line"},
      {{"--version"}, false, "--version stands alone on the line"},
      {{"--frob", "--help"},
       true,
       "--frob is not an option (korvanex --help lists them)"},
      {{"--run"}, false, "--run needs the door's command"},
      {{"--run="}, false, "--run needs the door's command"},
      {{"--run", "a", "--Run", "b"}, false, "--run is given twice"},
      {{"--run", "a", "--dir"}, false, "--dir needs a directory"},
      {{"--run", "a", "--keep=x"}, false, "--keep takes no value"},
      {{"--run", "a", "--keep", "--KEEP"}, false, "--keep is given twice"},
      {{"--keep"}, false, "--keep is for --run only"},
      {{"--dir", "d"}, false, "--dir is for --run only"},
      {{"--dir", "d", "--keep", "--out", "x"},
       false,
       "--dir is for --run only"},
      {{"--keep", "--frob"},
       false,
       "--frob is not an option (korvanex --help lists them)"},
      {{"--pty"}, false, "--pty is for --run only"},
      {{"--run", "a", "--pty", "--Pty"}, false, "--pty is given twice"},
      {{"--run", "a", "--pty=1"}, false, "--pty takes no value"},
      {{"--run", "a", "--dosbox", "d", "--pty"},
       false,
       "--pty is refused with --dosbox (DOSBox is the DOS door's terminal)"},
      {{"--run", "a", "--raw"},
       false,
       "--raw is for a caller korvanex relays: with --dosbox or --pty"},
      {{"--utf8"},
       false,
       "--utf8 is for a caller korvanex relays: with --dosbox or --pty"},
      {{"--run", "a", "--alone"},
       false,
       "--alone is for a door's directory: with --dosbox or --dir"},
  };
  for (const auto& c : cases) {
    const std::vector<CommandArgument> arguments = Arguments(c.arguments);
    const auto parsed = ParseDoorOptions(arguments, c.door_line_empty);
    // Each row needs at least one argument, as front() labels a failure with the first one.
    ASSERT_TRUE(std::holds_alternative<Refusal>(parsed)) << c.arguments.front();
    EXPECT_EQ(std::get<Refusal>(parsed).text(), c.message)
        << c.arguments.front();
  }
}

// On Windows the screen names the file in the console's code page.
TEST(ParseDoorOptionsTest, TheScreenNamesTheFileAsShown) {
  // The two forms of one name differ in length: é is the two bytes C3 A9 in UTF-8 but the single
  // byte 82 in code pages such as 437. The letter t ends each hex escape before it; a letter from
  // a to f there would be read as part of the number.
  const std::vector<CommandArgument> two{
      {"--out", ""}, {"\xc3\xa9t\xc3\xa9.sys", "\x82t\x82.sys"}};
  const auto parsed = ParseDoorOptions(two, false);
  EXPECT_EQ(Describe(std::get<DoorOptions>(parsed)),
            "out[\xc3\xa9t\xc3\xa9.sys] shown[\x82t\x82.sys] ");
  // With "=" both forms carry the option name, so each has to be split by itself. After
  // "--config=" the text has 9 bytes left and the shown form only 7, so a length taken from one
  // would not fit the other.
  const std::vector<CommandArgument> one{
      {"--config=\xc3\xa9t\xc3\xa9.cfg", "--config=\x82t\x82.cfg"}};
  EXPECT_EQ(Describe(std::get<DoorOptions>(ParseDoorOptions(one, false))),
            "config[\xc3\xa9t\xc3\xa9.cfg] shown[\x82t\x82.cfg] ");
}

}  // namespace
}  // namespace korvanex
