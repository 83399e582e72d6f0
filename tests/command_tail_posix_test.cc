#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_tail.h"

namespace korvanex {
namespace {

std::string TailOf(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "korvanex");
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return RawCommandTail(static_cast<int>(arguments.size()), argv.data());
}

TEST(RawCommandTailTest, JoinsArgumentsWithOneBlank) {
  EXPECT_EQ(TailOf({}), "");
  EXPECT_EQ(TailOf({"GAP", "1", "2400"}), "GAP 1 2400");
  // Empty arguments give back runs of blanks, also at either end.
  EXPECT_EQ(TailOf({"GAP", "1", "2400", "C", "", "60"}), "GAP 1 2400 C  60");
  EXPECT_EQ(TailOf({"", "GAP", ""}), " GAP ");
  // Bytes pass through unchanged.
  EXPECT_EQ(TailOf({"J\xd6RG", "a\tb"}), "J\xd6RG a\tb");
}

TEST(RawCommandTailTest, CutsAtTheLongestTail) {
  const std::string name(120, 'N');
  EXPECT_EQ(TailOf({"GAP", name, "REST"}), "GAP " + name + " R");
  EXPECT_EQ(TailOf({std::string(126, 'X')}), std::string(126, 'X'));
  EXPECT_EQ(TailOf({std::string(125, 'X'), "Y"}), std::string(125, 'X') + " ");
}

}  // namespace
}  // namespace korvanex
