#include "platform/error_line.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_platform.h"

namespace korvanex {
namespace {

// A line that fits is the pieces as they are.
TEST(ReportErrorLineTest, WritesThePiecesAsOneLine) {
  testing::FakeConsole console;
  ReportErrorLine(console, {"door.sys", ": ", "Disk full", " (61)"});
  EXPECT_EQ(console.errors, "korvanex: door.sys: Disk full (61)\n");
}

// A long file name loses its middle, so the reason after it is still said
// and the line keeps its room of 1,024 bytes.
TEST(ReportErrorLineTest, ShortensTheLongestPieceInItsMiddle) {
  testing::FakeConsole console;
  const std::string name = std::string(600, 'a') + std::string(600, 'b');
  ReportErrorLine(console, {name, ": ", "Path not found", " (76)"});
  const std::string expected = "korvanex: " + std::string(495, 'a') + "..." +
                               std::string(495, 'b') +
                               ": Path not found (76)\n";
  EXPECT_EQ(console.errors, expected);
  EXPECT_EQ(console.errors.size(), 1025u);
}

}  // namespace
}  // namespace korvanex
