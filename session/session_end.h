#ifndef KORVANEX_SESSION_SESSION_END_H_
#define KORVANEX_SESSION_SESSION_END_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/exit_status.h"
#include "platform/door_process.h"
#include "session/door_session.h"
#include "session/door_supervision.h"

namespace korvanex {

// The time limit of a whole number of minutes (digits alone); none for any
// other text.
std::optional<std::int64_t> WholeMinutesOf(std::string_view minutes);

// The number of a socket the session names, 0 for none.
std::int64_t SocketNumberOf(std::string_view socket);

// Removes the door file unless it is kept; a removal that fails is one
// line on standard error.
void RemoveUnlessKept(const DoorSession& session,
                      const SessionServices& services);

// Tells how a door that started ended (a line for each end korvanex
// caused: why, how the door went, and how many of the caller's bytes were
// dropped, when any) and gives the run's status.
ExitStatus StatusOfTheEnd(const DoorOutcome& outcome,
                          std::optional<std::int64_t> minutes, Console& console,
                          std::uint64_t dropped_bytes = 0);

// A door that did not start: its line, the file removed, the status.
ExitStatus NotStarted(const DoorSession& session, const DoorStartOutcome& start,
                      const SessionServices& services);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_SESSION_END_H_
