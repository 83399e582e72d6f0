#ifndef KORVANEX_CMDLINE_DOOR_OPTIONS_H_
#define KORVANEX_CMDLINE_DOOR_OPTIONS_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/refusal.h"
#include "platform/command_tail.h"

namespace korvanex {

// An option's value as given, and as the screens and standard error name
// it; both are views of the argument.
struct OptionValue {
  std::string_view text;
  std::string_view shown;
};

// What the options before the door line ask for.
struct DoorOptions {
  bool help = false;
  bool version = false;
  // --out FILE: the door file's path.
  std::optional<OptionValue> out;
  // --config FILE: where the board and sysop names are read from.
  std::optional<OptionValue> config;
  // --socket N: the caller's telnet socket, 1 to 2147483647.
  std::optional<OptionValue> socket;
  // --from FILE: the door file the board wrote, which gives the caller.
  std::optional<OptionValue> from;
  // --run COMMAND: the door to start once its file is written.
  std::optional<OptionValue> run;
  // --dir DIR: the door's working directory, with --run.
  std::optional<OptionValue> dir;
  // --keep: the door file stays after the door, with --run.
  bool keep = false;
  // --dosbox DIR: with --run, the DOS door's directory, run under DOSBox.
  std::optional<OptionValue> dosbox;
  // --check FILE: shows what a door reads from a board's file.
  std::optional<OptionValue> check;
  // --pty: with --run, the door's standard streams are a terminal of
  // korvanex's, relayed to the caller.
  bool pty = false;
  // --raw: the relayed caller's bytes pass unchanged (no telnet rules).
  bool raw = false;
  // --utf8: the relayed caller's terminal is UTF-8, the door's bytes CP437.
  bool utf8 = false;
  // --alone: one run at a time in the door's directory (--dosbox or --dir).
  bool alone = false;
};

// Reads the options in argument order; the first fault is the one given,
// as the refusal of an option, in words for the sysop ("--socket needs a
// whole number from 1 to 2147483647"):
//  1. Each option is "--NAME VALUE" (two arguments) or "--NAME=VALUE",
//     split at the first "="; NAME matches in any letter case.
//  2. --out, --config and --from take a file name, --dir a directory,
//     --run the door's command, --socket a whole number from 1 to
//     2147483647 without a leading zero; a missing or empty value, or one
//     outside its rule, is refused. --keep, --pty, --raw and --utf8 take
//     no value.
//  3. An option given twice, across letter case and both forms, is
//     refused; so is any other name, a bare "--" included.
//  4. --help and --version stand alone on the line: with anything else
//     (another option, a value, a door line) they are refused.
//  5. --dir, --keep, --dosbox and --pty are for --run: without it they
//     are refused, after every option has been read; so is --dir or --pty
//     with --dosbox, --raw or --utf8 without a relayed caller (--dosbox or
//     --pty), and --alone without a door's directory (--dosbox or --dir).
//  6. --check takes a file name and stands alone with it: another option
//     or a door line is refused, after every option has been read.
// door_line_empty tells whether anything follows the options.
std::variant<DoorOptions, Refusal> ParseDoorOptions(
    std::span<const CommandArgument> arguments, bool door_line_empty);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_DOOR_OPTIONS_H_
