/*
 * Checks the run-time errors from both sides: a sample of numbers goes through the fatal report on
 * a fake console, and the whole table is walked for duplicates and compared with what the lookup
 * by number returns.
 */
#include "common/run_error.h"

#include <gtest/gtest.h>

#include <set>

#include "expected_screens.h"
#include "fake_platform.h"
#include "run/screens.h"

namespace korvanex {
namespace {

// A few messages as the fatal report shows them.
TEST(RunErrorTest, TheFatalReportNamesTheError) {
  const struct {
    ErrorNumber number;
    const char* report;
  } cases[] = {
      {ErrorNumber::kDiskFull, "\r\nDisk full in module KORVANEX\r\n"},
      {ErrorNumber::kDiskMediaError,
       "\r\nDisk-media error in module KORVANEX\r\n"},
      {ErrorNumber::kPathFileAccessError,
       "\r\nPath/File access error in module KORVANEX\r\n"},
      {ErrorNumber::kDeviceIoError,
       "\r\nDevice I/O error in module KORVANEX\r\n"},
  };
  for (const auto& c : cases) {
    testing::FakeConsole console;
    ShowFatalReport(console, RunError(c.number));
    EXPECT_EQ(console.output, c.report);
  }
}

TEST(RunErrorTest, EachNumberHasOneMessageOfItsOwn) {
  std::set<int> numbers;
  std::set<std::string_view> messages;
  for (const RunErrorText& text : RunErrorTexts()) {
    // insert().second is false for a value already in the set, so a repeated number or message
    // fails at its own entry.
    EXPECT_TRUE(numbers.insert(static_cast<int>(text.number)).second)
        << static_cast<int>(text.number);
    EXPECT_TRUE(messages.insert(text.message).second) << text.message;
    EXPECT_EQ(ErrorMessage(text.number), text.message);
  }
  // Pins the table's size: an entry added or dropped must change this count too.
  EXPECT_EQ(numbers.size(), 16u);
}

}  // namespace
}  // namespace korvanex
