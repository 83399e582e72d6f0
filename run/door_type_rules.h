#ifndef KORVANEX_RUN_DOOR_TYPE_RULES_H_
#define KORVANEX_RUN_DOOR_TYPE_RULES_H_

#include <optional>
#include <string_view>

#include "cmdline/door_command_line.h"
#include "cmdline/door_options.h"
#include "common/door_request.h"
#include "common/refusal.h"
#include "doorfiles/door_type.h"
#include "platform/door_process.h"

namespace korvanex {

// The refusals both ways in share once the door type is known or missing,
// each with the screen the caller asks for: a typed line shows the usage
// screen, a --from run only the line.

// "door type FOO is not one korvanex knows (korvanex --help lists them)".
Refusal UnknownDoorType(std::string_view word, RefusalScreen screen);

// A field off its type's rule, after head: "baud 9600 is not one GAP takes
// (300, 1200, 2400)".
Refusal FieldOffItsRule(const FieldRefusal& refusal, std::string_view keyword,
                        std::string_view head, RefusalScreen screen);

// What the options cannot take with this door type: --dosbox with a type
// no DOS door reads, --socket with one that takes no socket.
std::optional<Refusal> RefuseOptionsForType(const DoorType& type,
                                            const DoorOptions& options);

// What --socket cannot take: a speed of 0, which a door kit reads as a
// local caller however the socket is named, and a number that is no open
// socket of this run's.
std::optional<Refusal> RefuseTheSocket(const DoorOptions& options,
                                       std::string_view baud,
                                       DoorProcess& doors);

// Whether the type can write the caller's names: any can, unless the type
// writes UTF-8 and the system takes names as bytes.
bool CallerNamesFit(const DoorType& type, const DoorRequest& request);

// The caller's names the type cannot write, after head.
Refusal CallerNamesOffTheType(const DoorType& type, std::string_view head,
                              RefusalScreen screen);

}  // namespace korvanex

#endif  // KORVANEX_RUN_DOOR_TYPE_RULES_H_
