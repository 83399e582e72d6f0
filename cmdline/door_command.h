#ifndef KORVANEX_CMDLINE_DOOR_COMMAND_H_
#define KORVANEX_CMDLINE_DOOR_COMMAND_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanex {

// What the placeholders of the door's command stand for.
struct DoorCommandValues {
  std::string_view file;     // %f: the door file's path
  std::string_view node;     // %n
  std::string_view minutes;  // %t: the minutes left
  std::string_view socket;   // %h: the socket's number, empty when none
};

// The door's command with its placeholders replaced, in the two forms the
// systems start a program from.
struct DoorCommand {
  // Linux: the program and its arguments.
  std::vector<std::string> words;
  // Windows: the command line as it stands, the door file's path in double
  // quotes.
  std::string line;
};

// The rules of the --run COMMAND, as a sysop writes a board's door entry:
//  1. COMMAND is split at blanks (code 32); runs of blanks are one
//     separator and blanks at both ends are dropped.
//  2. A double quote starts or ends a quoted part, whose blanks stay; the
//     part is joined to whatever touches it (a"b c"d is one word, ab cd),
//     and "" alone is an empty word. There is no escape; a quote left open
//     is refused.
//  3. Then, inside each word, %f, %n, %h and %t are replaced by their
//     values and %% by one %; a replaced value is never split. Any other
//     letter after %, an upper-case one included, and a % at the end are
//     refused, and so is %h when there is no socket.
//  4. A COMMAND with no word, or with a control byte, is refused.
// Returns the option error in the sysop's words, or nullopt.
std::optional<std::string> CheckDoorCommand(std::string_view command,
                                            bool has_socket);

// Splits and fills in a COMMAND that CheckDoorCommand took.
DoorCommand ExpandDoorCommand(std::string_view command,
                              const DoorCommandValues& values);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_DOOR_COMMAND_H_
