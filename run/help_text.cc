#include "run/help_text.h"

#include "doorfiles/door_type.h"

namespace korvanex {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Pads text with blanks to width columns.
void AppendColumn(std::string& text, std::string_view column,
                  std::size_t width) {
  text += column;
  if (column.size() < width) text.append(width - column.size(), ' ');
}

}  // namespace

std::string VersionText() {
  return std::string("korvanex " KORVANEX_VERSION) + std::string(kLineEnd);
}

std::string HelpText() {
  std::string text =
      "korvanex " KORVANEX_VERSION
      ": writes the door information file a BBS door reads\r\n"
      "\r\n"
      "Usage: korvanex TYPE PORT BAUD GRAPHICS SECURITY TIMELEFT NODE "
      "FIRST [LAST...]\r\n"
      "       korvanex --help | --version\r\n"
      "\r\n"
      "TYPE and the file it writes in the current directory:\r\n";
  for (const DoorType& type : DoorTypes()) {
    text += "  ";
    AppendColumn(text, type.keyword, 10);
    AppendColumn(text, type.file_name, 14);
    text += type.summary;
    text += kLineEnd;
  }
  text +=
      "Board and sysop names come from KORVANEX.CFG (board, sysop first "
      "name,\r\n"
      "sysop last name), or are built in when it is missing.\r\n"
      "\r\n"
      "  PORT      0 (local) to 4 (COM1 to COM4)\r\n"
      "  BAUD      300, 1200 or 2400\r\n"
      "  GRAPHICS  C or M (graphics), N (none)\r\n"
      "  SECURITY  the caller's level: a whole number of 1 to 5 digits,\r\n"
      "            any text for GAP, WILDCAT and RBBS\r\n"
      "  TIMELEFT  minutes left: the same\r\n"
      "  NODE      0 to 9, the n of DORINFOn.DEF\r\n"
      "  FIRST     the caller's first name; every word after it belongs to "
      "the\r\n"
      "            last name, which may be left out\r\n"
      "\r\n"
      "Exit status: 0 when the door file was written whole (and for --help "
      "and\r\n"
      "--version), 1 otherwise.\r\n"
      "\r\n"
      "See korvanex(1) or the README for the file layouts.\r\n";
  return text;
}

}  // namespace korvanex
