#ifndef KORVANEX_RUN_RUN_CONCLUSION_H_
#define KORVANEX_RUN_RUN_CONCLUSION_H_

#include <string_view>

#include "common/exit_status.h"
#include "platform/console.h"
#include "run/road_end.h"

namespace korvanex {

// Whose standard output it is when the road ends: korvanex's, for its
// screens, or the door's (with --run), when the line alone tells and
// nobody waits for a key.
enum class ScreenOwner { kKorvanex, kDoor };

// The one place a run's status is made: a status stands; a refusal shows
// the usage screen with the echo of tail when it asks for one, then its
// line; a fault shows the parameter-error screen (the fatal report on the
// road of the built-in names), then its line with the error's number.
// Every status 1 comes from here.
ExitStatus ConcludeRun(const RoadEnd& end, std::string_view tail,
                       ScreenOwner owner, Console& console) noexcept;

}  // namespace korvanex

#endif  // KORVANEX_RUN_RUN_CONCLUSION_H_
