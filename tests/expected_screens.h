/*
 * Supplies the expected texts that tests compare with what a run puts out, so a changed space or
 * line end here changes what the tests demand. Fixed texts are constants, and texts that depend on
 * the run are built by functions around an echo, a file name or a message. The screens carry CR LF
 * in their literals on every platform, while the help holds bare LF and needs WithTextLineEnds to
 * get the platform's line ends. Nothing here keeps state, so the pieces can be joined in the order
 * a run shows them.
 */
#ifndef KORVANEX_TESTS_EXPECTED_SCREENS_H_
#define KORVANEX_TESTS_EXPECTED_SCREENS_H_

#include <string>
#include <string_view>

// The screens as a redirected standard output holds them, and the door file
// of the sample line, byte for byte.
namespace korvanex::testing {

// DOOR.SYS for GAP 1 2400 C 100 60 1 JOHN SMITH.
inline constexpr char kJohnSmithDoorSys[] =
    "COM1:\r\n2400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\nJOHN SMITH\r\n"
    " \r\n" KORVANEX_PLACEHOLDER_PHONE "\r\n" KORVANEX_PLACEHOLDER_PHONE
    "\r\nKLAXONBRIDGE\r\n0\r\n0\r\n01/01/80\r\n3480\r\n60\r\nGR\r\n23\r\n"
    "N\r\n1\r\n1\r\n01/01/99\r\n2\r\nN\r\n0\r\n0\r\n0\r\n999999\r\n"
    " \r\n";

// A literal that ends without \r\n runs on into the next one, so a long screen line can span two
// source lines.
inline constexpr char kUsage[] =
    "KORVANEX Version 1.0b April-27-89\r\n"
    "\r\n"
    "COMMAND LINE PARAMETERS:\r\n"
    "\r\n"
    "KORVANEX TYPE %P %B %G %A %M %O %N\r\n"
    "                    0-4  300-2400  C,M,N      0-255      1-255      "
    "0-9\r\n"
    "(GAP,WILDCAT,RBBS) (PORT) (BAUD) (GRAPHICS) (SECURITY) (TIME LEFT) "
    "(NODE)\r\n"
    "(FIRST NAME LAST NAME)\r\n"
    "More door types and options: korvanex --help\r\n";

inline std::string UsageWithEcho(const std::string& echo) {
  // The usage already ends its last line, so the leading CR LF makes one blank line before the
  // echo.
  return std::string(kUsage) + "\r\nYou Entered This: " + echo + "\r\n";
}

// The echo is the door line alone: a run with --out door.sys before GAP still expects "GAP 1 2400
// C 100 60 1 JOHN SMITH".
inline std::string ParameterError(const std::string& echo) {
  return "You must not have entered all the command parameters right\r\n"
         "\r\n"
         "You Entered This: " +
         echo +
         "\r\n"
         "\r\n"
         "Enter KORVANEX by itself for a list of parameters\r\n";
}

// The name appears as the run was given it, so --out door.sys expects "door.sys" and not
// "DOOR.SYS".
inline std::string Success(const std::string& file) {
  return "KORVANEX Successfully Generated " + file + " File\r\n\r\n";
}

// Comes before the Success text when a run falls back on the built-in names; its own blank line
// separates the two.
inline constexpr char kDefaultsNotice[] =
    "KORVANEX.CFG Not Found Using Defaults\r\n\r\n";

// The help and the version are texts for a shell: lines end in LF, written
// as CR LF on Windows.
#ifdef _WIN32
inline constexpr char kTextLineEnd[] = "\r\n";
#else
inline constexpr char kTextLineEnd[] = "\n";
#endif

// Each LF is replaced and every other character kept, so "a\n" becomes "a\r\n" on Windows and
// stays as it is elsewhere. The text must hold bare LF: a CR already there would be doubled on
// Windows.
inline std::string WithTextLineEnds(std::string_view text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n') {
      lines += kTextLineEnd;
    } else {
      lines += c;
    }
  }
  return lines;
}

inline constexpr char kHelp[] =
    "korvanex 1.3.0: writes the door information file a BBS door reads "
    "(korvanex(1))\n"
    "Usage: korvanex [OPTION...] TYPE PORT BAUD GRAPHICS SECURITY TIMELEFT "
    "NODE NAME\n"
    "TYPE and the file it writes, here unless --out (exit 0 only for a whole "
    "file):\n"
    "  GAP       DOOR.SYS      classic, 32 lines\n"
    "  WILDCAT   CALLINFO.BBS  classic, 30 lines, the date and time of the "
    "run\n"
    "  RBBS      DORINFOn.DEF  classic, 12 lines, board and sysop\n"
    "  DOORSYS   DOOR.SYS      standard, 52 lines, sysop\n"
    "  DORINFO   DORINFOn.DEF  standard, 12 lines, board and sysop\n"
    "  CHAIN     CHAIN.TXT     standard, 31 lines, board and sysop\n"
    "  SFDOORS   SFDOORS.DAT   standard, 32 lines\n"
    "  TRIBBS    TRIBBS.SYS    standard, 20 lines, board and sysop\n"
    "  CALLINFO  CALLINFO.BBS  standard, 31 lines, the date and time of the "
    "run\n"
    "  DOOR32    DOOR32.SYS    standard, 11 lines, the telnet socket\n"
    "  BBSDEV    BBSDEV.DRP    standard, 19 lines, UTF-8, the telnet socket\n"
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
    "  --run COMMAND  run the door, exit with its status (%f %n %h %t); --keep "
    "file\n"
    "  --dir DIR      its directory; --dosbox DIR: a DOS door; --alone: one "
    "node\n"
    "Alone: --help, --version; --check FILE: what a door reads (exit 2: a "
    "misread).\n";

// "Disk full" gives a line break, then "Disk full in module KORVANEX" and CR LF.
inline std::string FatalReport(const std::string& message) {
  return "\r\n" + message + " in module KORVANEX\r\n";
}

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_EXPECTED_SCREENS_H_
