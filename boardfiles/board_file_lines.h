#ifndef KORVANEX_BOARDFILES_BOARD_FILE_LINES_H_
#define KORVANEX_BOARDFILES_BOARD_FILE_LINES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "boardfiles/board_file.h"
#include "common/letter_case.h"

namespace korvanex {

// The lines of a board file and the values read from them; the first line
// off its form becomes the refusal, after which every read gives nothing.
class BoardFileLines {
 public:
  // No kind reads a line past this one, nor needs more lines.
  static constexpr std::size_t kMostLines = 40;

  // Takes bytes as lines: a byte-order mark skipped, Ctrl-Z the end, lines
  // ending at LF with or without a CR before it. Only the first kMostLines
  // count.
  explicit BoardFileLines(std::string_view bytes);

  // How many lines the file has, counting no further than most.
  std::size_t CountUpTo(std::size_t most);
  bool Has(int line) {
    return (line >= 1 && line <= furthest_) || Find(line) != nullptr;
  }

  // How many lines the file has.
  std::size_t CountAll() const;

  // The line with the blanks at both ends dropped, or "" for a line the
  // file does not have; a control byte in it refuses the file.
  std::string_view Text(int line);

  // The line as it stands, without its line end, whatever bytes it holds
  // and whether or not the file was refused; "" for a line it does not
  // have.
  std::string_view Untrimmed(int line);

  // The text with the blanks at both ends dropped.
  static constexpr std::string_view Trimmed(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start != end && text[start] == ' ') ++start;
    while (end != start && text[end - 1] == ' ') --end;
    return text.substr(start, end - start);
  }

  // A line read as a whole number: one or more digits; with negative, a
  // minus sign may lead. A line the file does not have is "".
  std::string_view Number(int line, std::string_view what,
                          bool negative = false);

  // The line of the first bytes that are not valid UTF-8, or 0 when the
  // file is valid UTF-8 throughout.
  int FirstLineNotUtf8() const;

  // Refuses the file for the line, unless it was refused before.
  void Refuse(int line, std::string why);

  bool refused() const { return refusal_.has_value(); }
  const BoardFileRefusal& refusal() const { return *refusal_; }

 private:
  // Where the line starts, or nullptr for a line the file does not have.
  const char* Find(int line);

  // The line without its line end, or "" for a line the file does not have.
  std::string_view Span(int line);

  const char* begin_;
  const char* end_;
  // The last line found and where it starts: reads mostly go down the
  // file, so most finds go on from there.
  int found_line_ = 1;
  const char* found_at_;
  int furthest_ = 0;  // the last line found so far: all before it are there
  std::optional<BoardFileRefusal> refusal_;
};

// Whether the text is digits only; "" is.
constexpr bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The socket a whole number of digits names (leading zeros taken): the
// number without them when it is 1 to 2147483647, nullopt when it is 0 or
// above.
std::optional<std::string_view> SocketOfDigits(std::string_view digits);

// The name a board's file goes by: its path without the directories.
std::string_view BaseNameOf(std::string_view path);

// Reads the caller from the lines as ReadBoardFile does from the bytes,
// leaving the lines for more reads.
std::optional<BoardFileRefusal> ReadBoardFileLines(std::string_view file_name,
                                                   BoardFileLines& lines,
                                                   std::int64_t now,
                                                   BoardFileCaller& caller);

// A whole number of seconds, with a decimal part dropped ("3600.00"), as
// the minutes it holds, rounded down; nullopt when it is no such number.
std::optional<std::string> MinutesOfSeconds(std::string_view seconds);

// Splits a sysop's name at its first blank into the caller, with the line
// it came from; an empty name sets nothing.
void SetSysop(BoardFileCaller& caller, int line, std::string_view name);

// The board's name, with its line; an empty name sets nothing.
void SetBoard(BoardFileCaller& caller, int line, std::string_view name);

// The readers of the kinds, one each, from the lines of the file into the
// caller; the DORINFOn.DEF reader also takes the n of the file's name, and
// the BBSDEV.DRP reader the time the file is read at.
void ReadDoor32Sys(BoardFileLines& lines, BoardFileCaller& caller);
void ReadDoorSys(BoardFileLines& lines, BoardFileCaller& caller);
void ReadDorInfoDef(BoardFileLines& lines, std::string_view n,
                    BoardFileCaller& caller);
void ReadChainTxt(BoardFileLines& lines, BoardFileCaller& caller);
void ReadCallInfoBbs(BoardFileLines& lines, BoardFileCaller& caller);
void ReadSfDoorsDat(BoardFileLines& lines, BoardFileCaller& caller);
void ReadTriBbsSys(BoardFileLines& lines, BoardFileCaller& caller);
void ReadBbsDevDrp(BoardFileLines& lines, std::int64_t now,
                   BoardFileCaller& caller);

}  // namespace korvanex

#endif  // KORVANEX_BOARDFILES_BOARD_FILE_LINES_H_
