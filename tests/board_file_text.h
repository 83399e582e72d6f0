#ifndef KORVANEX_TESTS_BOARD_FILE_TEXT_H_
#define KORVANEX_TESTS_BOARD_FILE_TEXT_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "boardfiles/board_file.h"
#include "fake_platform.h"
#include "short_difference.h"

namespace korvanex::testing {

// The lines, each followed by the line end: a board's file.
inline std::string Join(std::initializer_list<const char*> lines,
                        const char* end = "\r\n") {
  std::string bytes;
  for (const char* line : lines) (bytes += line) += end;
  return bytes;
}

// Every value a board file gave, in one line to compare.
inline std::string Describe(const BoardFileCaller& c) {
  std::string text;
  for (const auto& [field, value] : {std::pair{"name[", c.name.text},
                                     {"] port[", c.port.text},
                                     {"] baud[", c.baud.text},
                                     {"] graphics[", c.graphics.text},
                                     {"] security[", c.security.text},
                                     {"] minutes[", c.minutes.text},
                                     {"] node[", c.node.text}}) {
    (text += field) += value;
  }
  text += "]";
  if (!c.socket.empty()) ((text += " socket[") += c.socket) += "]";
  if (c.board_name) ((text += " board[") += *c.board_name) += "]";
  if (c.sysop_first_name) {
    ((((text += " sysop[") += *c.sysop_first_name) += "|") +=
     *c.sysop_last_name) += "]";
  }
  return text;
}

// A run over the fake platform with a board's file: its options and door
// line, the files before, what it shows and says, and the files after.
struct BoardFileRun {
  using Files = std::map<std::string, std::string>;
  std::vector<std::string> options;
  const char* tail;
  Files before;
  std::string output;
  std::string errors;
  Files after;
};

// Each run ends as its row says: a door file written when nothing is said
// on standard error, status 1 otherwise.
inline void ExpectBoardFileRuns(std::span<const BoardFileRun> runs) {
  for (const BoardFileRun& c : runs) {
    FakeRun run;
    run.files.files = c.before;
    const ExitStatus status = run.Run(c.options, c.tail);
    EXPECT_EQ(status, c.errors.empty() ? ExitStatus::kDoorFileWritten
                                       : ExitStatus::kFailed)
        << c.tail;
    EXPECT_EQ(run.console.output, c.output) << c.tail;
    EXPECT_EQ(run.console.errors, c.errors) << c.tail;
    EXPECT_EQ(FirstDifference(run.files.files, c.after), "") << c.tail;
  }
}

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_BOARD_FILE_TEXT_H_
