/*
 * Checks the two steps a --run command goes through: CheckDoorCommand, which gives back a refusal
 * or nothing, and ExpandDoorCommand, which fills in the placeholders from kValues. The first test
 * takes commands that must pass the check, then compares both forms of the expansion: the list of
 * words and the single Windows command line. The second feeds the check alone with commands it
 * must refuse and compares the whole message.
 */
#include "cmdline/door_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvanex {
namespace {

// The door file has a blank in its path, so a split after the placeholders
// would show.
constexpr DoorCommandValues kValues{"node 3/DOOR.SYS", "3", "45", "7"};

TEST(DoorCommandTest, SplitsThenFillsInThePlaceholders) {
  const struct {
    const char* command;
    std::vector<std::string> words;
    const char* line;  // the Windows command line
  } cases[] = {
      {"lord", {"lord"}, "lord"},
      {"./lord %f",
       {"./lord", "node 3/DOOR.SYS"},
       "./lord \"node 3/DOOR.SYS\""},
      {"  door   -n %n  -t %t -s %h  ",
       {"door", "-n", "3", "-t", "45", "-s", "7"},
       "door   -n 3  -t 45 -s 7"},
      {"door %n%t x%%y %%f", {"door", "345", "x%y", "%f"}, "door 345 x%y %f"},
      {"\"my door\" \"a b\"", {"my door", "a b"}, "\"my door\" \"a b\""},
      {"a\"b c\"d", {"ab cd"}, "a\"b c\"d"},
      {"door \"\" x", {"door", "", "x"}, "door \"\" x"},
      {"door \"\"", {"door", ""}, "door \"\""},
      {"door -f=\"%f\"",
       {"door", "-f=node 3/DOOR.SYS"},
       "door -f=\"\"node 3/DOOR.SYS\"\""},
      // Bytes from 128 are a name's, passed as they are.
      {"d\xc3\xa9 %n", {"d\xc3\xa9", "3"}, "d\xc3\xa9 3"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(CheckDoorCommand(c.command, true).has_value()) << c.command;
    // A new object for each row, so nothing from an earlier expansion can reach this one's words,
    // count or line.
    DoorCommand expanded;
    ExpandDoorCommand(c.command, kValues, expanded);
    std::string joined;
    // A NUL goes after each word, the last included, so an empty word still shows: door and ""
    // join to "door", NUL, NUL.
    for (const std::string& word : c.words) (joined += word) += '\0';
    EXPECT_EQ(expanded.words.view(), joined) << c.command;
    EXPECT_EQ(expanded.word_count, c.words.size()) << c.command;
    EXPECT_EQ(expanded.line.view(), c.line) << c.command;
  }
}

TEST(DoorCommandTest, RefusesWhatNoDoorEntryMeans) {
  const struct {
    const char* command;
    // False in the %h row alone; the first test passes %h with a socket, so the refusal there
    // hangs on this flag.
    bool has_socket;
    const char* refusal;
  } cases[] = {
      {" ", true, "--run needs the door's command"},
      {"\"", true, "the --run command leaves a double quote open"},
      {"door \"a b", true, "the --run command leaves a double quote open"},
      {"door %x", true,
       "%x is not a placeholder of --run (%f, %n, %h, %t, %%)"},
      {"door %F", true,
       "%F is not a placeholder of --run (%f, %n, %h, %t, %%)"},
      {"door % f", true,
       "%  is not a placeholder of --run (%f, %n, %h, %t, %%)"},
      {"door 100%", true, "the --run command ends in a %"},
      {"door %h", false, "%h of --run needs --socket"},
      {"door\t%f", true, "the --run command holds a control byte"},
      {"door \x7f", true, "the --run command holds a control byte"},
      {"door\r\nrm x", true, "the --run command holds a control byte"},
      {"door \302\2332J", true, "the --run command holds a control byte"},
  };
  for (const auto& c : cases) {
    const auto refusal = CheckDoorCommand(c.command, c.has_socket);
    // Stops the test here when nothing was refused, as the next line reads through the optional.
    ASSERT_TRUE(refusal.has_value()) << c.command;
    EXPECT_EQ(refusal->text(), c.refusal) << c.command;
  }
}

}  // namespace
}  // namespace korvanex
