#include "run/help_text.h"

#include "doorfiles/door_type.h"

namespace korvanex {
namespace {

// Pads text with blanks to width columns.
void AppendColumn(std::string& text, std::string_view column,
                  std::size_t width) {
  text += column;
  // A column at or over its width gets no blank and touches the next one; the test also keeps the
  // unsigned subtraction from wrapping.
  if (column.size() < width) text.append(width - column.size(), ' ');
}

}  // namespace

std::string VersionText() { return "korvanex " KORVANEX_VERSION "\n"; }

std::string HelpText() {
  std::string text =
      "korvanex " KORVANEX_VERSION
      ": writes the door information file a BBS door reads (korvanex(1))\n"
      "Usage: korvanex [OPTION...] TYPE PORT BAUD GRAPHICS SECURITY TIMELEFT "
      "NODE NAME\n"
      "TYPE and the file it writes, here unless --out (exit 0 only for a whole "
      "file):\n";
  for (const DoorType& type : DoorTypes()) {
    text += "  ";
    AppendColumn(text, type.keyword, 10);
    AppendColumn(text, type.file_name, 14);
    text += type.summary;
    text += '\n';
  }
  text +=
      "Standard types: PORT 0 (local) to 4, BAUD 300 to 999999 (0 with port "
      "0),\n"
      "  GRAPHICS C, M or N, SECURITY and TIMELEFT 1 to 5 digits, NODE 0 to "
      "255.\n"
      "Classic types: 1st character of PORT, GRAPHICS, NODE; BAUD 300, 1200 "
      "or 2400.\n"
      "  --out FILE     the door file's path; --config FILE: names, not "
      "KORVANEX.CFG\n"
      "  --socket N     the caller's socket; --pty: a terminal; --raw, --utf8: "
      "relay\n"
      "  --from FILE    the caller from the door file the board wrote; TYPE "
      "alone\n"
      "  --run COMMAND  run the door, exit with its status (%f %n %h %t); "
      "--keep "
      "file\n"
      "  --dir DIR      its directory; --dosbox DIR: a DOS door; --alone: one "
      "node\n"
      "Alone: --help, --version; --check FILE: what a door reads (exit 2: a "
      "misread).\n";
  return text;
}

}  // namespace korvanex
