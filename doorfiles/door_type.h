#ifndef KORVANEX_DOORFILES_DOOR_TYPE_H_
#define KORVANEX_DOORFILES_DOOR_TYPE_H_

#include <span>
#include <string>
#include <string_view>

#include "common/board_info.h"
#include "common/door_request.h"
#include "doorfiles/door_line_file.h"
#include "platform/clock.h"

namespace korvanex {

// What a renderer lays out a door file from. The board names are those of
// KORVANEX.CFG (or the --config file), or the built-in ones, for the types
// that read it, and empty for the others. The clock is read only by the
// types that stamp the time.
struct DoorFileInput {
  const DoorRequest& request;
  const BoardInfo& board;
  Clock& clock;
};

// Appends the lines of one door file to file, which starts empty.
using DoorFileRenderer = void (*)(const DoorFileInput& input,
                                  DoorLineFile& file);

enum class FileNaming {
  kFixed,     // the file name as it stands
  kNodeForN,  // the "n" of the name is the node digit: DORINFOn.DEF
  // The "n" is the node's digit for 0 to 9, A to Z for 10 to 35 and 1 for
  // 36 to 255: the names the door kits look for.
  kNodeDigitOrLetterForN,
};

enum class BoardConfig { kNotRead, kRead };

// What a type does for a door of today's systems: whether it names the
// caller's telnet socket (--socket), whether its names are UTF-8 rather
// than the bytes of the door's code page, and the environment variable
// that gives a door started with --run the file's full path (empty for
// none).
enum class TelnetSocket { kNotTaken, kTaken };
enum class NameText { kCodePage, kUtf8 };

struct ModernDoor {
  TelnetSocket socket = TelnetSocket::kNotTaken;
  NameText names = NameText::kCodePage;
  std::string_view path_variable;
};

// One door type: the keyword the host passes, the file it writes, what it
// needs besides the command line, and its renderer. A new door type is one
// row of the table and one renderer.
struct DoorType {
  std::string_view keyword;
  std::string_view file_name;
  FileNaming naming;
  BoardConfig board_config;
  FieldRules field_rules;
  std::string_view summary;  // one line of the help
  DoorFileRenderer render;
  ModernDoor modern = {};
};

// Every door type, the classic ones first.
std::span<const DoorType> DoorTypes();

// The door type whose keyword is exactly keyword, or nullptr.
const DoorType* FindDoorType(std::string_view keyword);

// The name of the file the type writes for a caller on this node, which the
// type's rules have accepted.
std::string DoorFileName(const DoorType& type, std::string_view node);

// That name in lower case, as door kits on a system of case-sensitive names
// look for it in a directory; the node letter of DORINFOn.DEF (A to Z for
// nodes 10 to 35) stays upper case, as the kits spell it there too.
std::string LowerCaseDoorFileName(const DoorType& type, std::string_view node);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_DOOR_TYPE_H_
