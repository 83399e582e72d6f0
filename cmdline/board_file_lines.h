#ifndef KORVANEX_CMDLINE_BOARD_FILE_LINES_H_
#define KORVANEX_CMDLINE_BOARD_FILE_LINES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/board_file.h"
#include "common/letter_case.h"

namespace korvanex {

// The lines of a board file and the values read from them; the first line
// off its form becomes the refusal, after which every read gives nothing.
class BoardFileLines {
 public:
  // No kind reads a line past this one, nor needs more lines.
  static constexpr std::size_t kMostLines = 40;

  // Takes bytes as lines: a byte-order mark skipped, Ctrl-Z the end, lines
  // ending at LF with or without a CR before it. Lines are cut from the
  // bytes only as far as a read reaches, and only the first kMostLines
  // count.
  explicit BoardFileLines(std::string_view bytes);

  // How many lines the file has, counting no further than most.
  std::size_t CountUpTo(std::size_t most) {
    if (count_ < most) CutTo(most);
    return count_;
  }
  bool Has(int line) {
    if (line < 1) return false;
    const auto number = static_cast<std::size_t>(line);
    if (count_ < number) CutTo(number);
    return number <= count_;
  }

  // The line with the blanks at both ends dropped, or "" for a line the
  // file does not have; a control byte in it refuses the file.
  std::string_view Text(int line);

  // A line read as a whole number: one or more digits; with negative, a
  // minus sign may lead. A line the file does not have is "".
  std::string_view Number(int line, std::string_view what,
                          bool negative = false);

  // Refuses the file for the line, unless it was refused before.
  void Refuse(int line, std::string why);

  bool refused() const { return refusal_.has_value(); }
  const BoardFileRefusal& refusal() const { return *refusal_; }

 private:
  // Cuts lines from the bytes until there are count of them, or no bytes
  // are left.
  void CutTo(std::size_t count);

  struct Line {
    const char* at;
    std::size_t size;
  };
  std::array<Line, kMostLines> lines_;  // the first count_ are cut
  std::size_t count_ = 0;
  const char* rest_;  // the bytes not cut yet, up to end_
  const char* end_;
  std::optional<BoardFileRefusal> refusal_;
};

// A whole number of seconds, with a decimal part dropped ("3600.00"), as
// the minutes it holds, rounded down; nullopt when it is no such number.
std::optional<std::string> MinutesOfSeconds(std::string_view seconds);

// The readers of the kinds, one each, from the lines of the file into the
// caller; the DORINFOn.DEF reader also takes the n of the file's name.
void ReadDoor32Sys(BoardFileLines& lines, BoardFileCaller& caller);
void ReadDoorSys(BoardFileLines& lines, BoardFileCaller& caller);
void ReadDorInfoDef(BoardFileLines& lines, std::string_view n,
                    BoardFileCaller& caller);
void ReadChainTxt(BoardFileLines& lines, BoardFileCaller& caller);
void ReadCallInfoBbs(BoardFileLines& lines, BoardFileCaller& caller);
void ReadSfDoorsDat(BoardFileLines& lines, BoardFileCaller& caller);
void ReadTriBbsSys(BoardFileLines& lines, BoardFileCaller& caller);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_BOARD_FILE_LINES_H_
