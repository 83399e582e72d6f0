#ifndef KORVANEX_CMDLINE_DOOR_COMMAND_H_
#define KORVANEX_CMDLINE_DOOR_COMMAND_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/inline_text.h"
#include "common/refusal.h"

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
// Both are made in room of their own, so a run takes nothing from the heap
// for them.
struct DoorCommand {
  // Linux: the program and its arguments, each ended by a NUL.
  InlineText<1024> words;
  std::size_t word_count = 0;
  // Windows: the command line as it stands, the door file's path in double
  // quotes.
  InlineText<1024> line;
};

// The rules of the --run COMMAND, as a sysop writes a board's door entry:
//  1. COMMAND is split at blanks (code 32); runs of blanks are one
//     separator and blanks at both ends are dropped.
//  2. A double quote starts or ends a quoted part, whose blanks stay; the
//     part is joined to whatever touches it (a"b c"d is one word, ab cd),
//     and "" alone is an empty word. There is no escape; a quote left open
//     is refused.
//  3. Then, inside each word, %f, %n, %h and %t are replaced by their
//     values and %% by one %; a replaced value is never split. A
//     placeholder is % and the byte written right after it: any other byte
//     there (an upper-case letter, a quote, a blank) and a % at the end are
//     refused, and so is %h when there is no socket.
//  4. A COMMAND with no word, or with a control byte, is refused.
// Refuses the command as an option, in the sysop's words.
std::optional<Refusal> CheckDoorCommand(std::string_view command,
                                        bool has_socket);

// Whether the command holds the placeholder %letter (a %% is none).
bool UsesPlaceholder(std::string_view command, char letter);

// The values %n and %t stand for, once the request is known: each only for
// a whole number, so that no caller's text reaches a shell or an argument
// through them (a classic type takes any TIMELEFT). Refuses the command as
// an option when it uses one whose value is not.
std::optional<Refusal> CheckPlaceholderValues(std::string_view command,
                                              std::string_view node,
                                              std::string_view minutes);

// Who reads the command line: the system, or the shell of DOSBox, for
// which %% stays %% and the door file's path (a DOS path) is not quoted.
enum class DoorCommandShell { kSystem, kDosBox };

// Splits and fills in a COMMAND that CheckDoorCommand took, into expanded.
void ExpandDoorCommand(std::string_view command,
                       const DoorCommandValues& values, DoorCommand& expanded,
                       DoorCommandShell shell = DoorCommandShell::kSystem);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_DOOR_COMMAND_H_
