#ifndef KORVANEX_BOARDFILES_BOARD_FILE_H_
#define KORVANEX_BOARDFILES_BOARD_FILE_H_

#include <cstdint>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>

namespace korvanex {

// The largest board file read; a longer one is refused.
inline constexpr std::size_t kMostBoardFileBytes = std::size_t{64} * 1024;

// One value read from a board file, and the line it came from (0 for a
// value the file does not carry, such as the node of CHAIN.TXT). The text
// views the file's bytes, a literal, or a text its caller keeps.
struct BoardFileValue {
  std::string_view text;
  int line = 0;
};

// The caller a board file describes, as the fields of a door line: port,
// baud, graphics ("C" or "N"), security, minutes and node as texts, the
// caller's name as the file has it, the telnet socket when the file passes
// one, and the board and sysop names where the file carries them. The
// texts view the bytes and the name the file was read from, which must
// outlive it; one that the reader had to make, such as minutes from
// seconds, is kept here, so a caller is never copied or moved.
class BoardFileCaller {
 public:
  BoardFileCaller() = default;
  BoardFileCaller(const BoardFileCaller&) = delete;
  BoardFileCaller& operator=(const BoardFileCaller&) = delete;

  // The kind's name as the table of kinds has it, e.g. "DORINFOn.DEF".
  std::string_view kind;
  BoardFileValue name;
  BoardFileValue port;
  BoardFileValue baud;
  BoardFileValue graphics;
  BoardFileValue security;
  BoardFileValue minutes;
  // The seconds the minutes were worked out from, when the file gives
  // seconds: what a refusal of the minutes names.
  BoardFileValue seconds;
  BoardFileValue node;
  std::string_view socket;
  std::optional<std::string_view> board_name;
  std::optional<std::string_view> sysop_first_name;
  std::optional<std::string_view> sysop_last_name;
  int board_line = 0;  // the lines the board and sysop names come from
  int sysop_line = 0;

  // Keeps a text the reader made, for a value to view.
  std::string_view Keep(std::string text);

 private:
  // A list, as its texts never move once kept; most files need none.
  std::forward_list<std::string> kept_;
};

// Why a board file was refused, and on which line (0 for the whole file).
struct BoardFileRefusal {
  int line = 0;
  std::string why;
};

// Reads the caller a board file describes from its bytes into caller, the
// kind chosen by the file's name (any letter case, without its directory):
// DOOR32.SYS, DOOR.SYS, DORINFO and one to three letters or digits and
// .DEF, CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS or BBSDEV.DRP,
// which gives minutes from a time, counted from now (seconds since
// 1970-01-01 00:00:00 UTC). The bytes are read by these rules:
//  1. A UTF-8 byte-order mark at the start is skipped; a Ctrl-Z ends the
//     file.
//  2. Lines end at LF, with or without a CR before it; a CR alone is no
//     line end; a last line without a line end counts; empty lines count.
//  3. A value is its line with the blanks at both ends dropped; a line
//     that is read must hold no byte 0 to 31 or 127, and a line read as a
//     whole number one or more digits.
//  4. Each kind reads the lines its row names, and needs a number of lines.
// Returns the refusal for any other name, too few lines or a line off its
// form; caller then holds nothing of use.
std::optional<BoardFileRefusal> ReadBoardFile(std::string_view file_name,
                                              std::string_view bytes,
                                              std::int64_t now,
                                              BoardFileCaller& caller);

}  // namespace korvanex

#endif  // KORVANEX_BOARDFILES_BOARD_FILE_H_
