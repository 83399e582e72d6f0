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

  // Splits bytes into lines: a byte-order mark skipped, Ctrl-Z the end,
  // lines ending at LF with or without a CR before it. Only the first
  // kMostLines are kept, and counted.
  explicit BoardFileLines(std::string_view bytes);

  std::size_t count() const { return count_; }
  bool Has(int line) const {
    return line >= 1 && static_cast<std::size_t>(line) <= count_;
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
  std::array<std::string_view, kMostLines> lines_;
  std::size_t count_ = 0;
  std::optional<BoardFileRefusal> refusal_;
};

// A whole number of seconds, with a decimal part dropped ("3600.00"), as
// the minutes it holds, rounded down; nullopt when it is no such number.
std::optional<std::string> MinutesOfSeconds(std::string_view seconds);

// The readers of the kinds, one each, over the lines of the file; the
// DORINFOn.DEF reader also takes the n of the file's name.
BoardFileCaller ReadDoor32Sys(BoardFileLines& lines);
BoardFileCaller ReadDoorSys(BoardFileLines& lines);
BoardFileCaller ReadDorInfoDef(BoardFileLines& lines, std::string_view n);
BoardFileCaller ReadChainTxt(BoardFileLines& lines);
BoardFileCaller ReadCallInfoBbs(BoardFileLines& lines);
BoardFileCaller ReadSfDoorsDat(BoardFileLines& lines);
BoardFileCaller ReadTriBbsSys(BoardFileLines& lines);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_BOARD_FILE_LINES_H_
