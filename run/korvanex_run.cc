#include "run/korvanex_run.h"

#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "cmdline/door_options.h"
#include "cmdline/normalised_tail.h"
#include "common/control_byte.h"
#include "run/board_file_road.h"
#include "run/check_road.h"
#include "run/help_text.h"
#include "run/line_road.h"
#include "run/road_end.h"
#include "run/road_input.h"
#include "run/run_conclusion.h"
#include "session/door_run_plan.h"

namespace korvanex {
namespace {

// A door line that starts with one dash is an option mistyped (-h, -v):
// no door type starts so, and the screen of a refused line would not say
// where the help is. Gives that word as typed, or nullopt.
std::optional<std::string_view> OneDashWord(std::span<const char> tail) {
  const char* start = tail.data();
  const char* const stop = start + tail.size();
  while (start != stop && *start == ' ') ++start;
  if (start == stop || *start != '-' ||
      (start + 1 != stop && start[1] == '-')) {
    return std::nullopt;
  }
  const char* end = start;
  while (end != stop && *end != ' ') ++end;
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

// Names the word when it is short and free of control bytes.
Refusal OneDashRefusal(std::string_view word) {
  constexpr std::string_view kWhere =
      "options start with -- (korvanex --help lists them)";
  constexpr std::size_t kLongestShown = 32;
  if (word.size() > kLongestShown || HoldsControlBytes(word)) {
    return Refusal(kWhere);
  }
  return Refusal({word, " is not an option: ", kWhere});
}

// Asked for by a shell or a sysop, so it is status 1 when the text could
// not be written whole.
RoadEnd ShowInformation(const std::string& text, Console& console) {
  if (!console.WriteText(text)) {
    return Refusal("standard output did not take the whole text");
  }
  return ExitStatus::kInformationShown;
}

// Chooses the road the options ask for and follows it. The door line is
// looked at for one dash before it is upper-cased in place, and before
// anything is readied for a door; with --run the door's watch is readied
// before the door file is written.
RoadEnd FollowTheRoad(const CommandLine& line, const Platform& platform,
                      DoorOptions& options, std::string_view& tail) {
  if (line.refusal) return *line.refusal;
  if (!line.options.empty()) {
    auto parsed = ParseDoorOptions(line.options, line.tail.empty());
    if (auto* refusal = std::get_if<Refusal>(&parsed)) {
      return std::move(*refusal);
    }
    options = std::get<DoorOptions>(parsed);
  }
  if (const auto word = OneDashWord(line.tail)) return OneDashRefusal(*word);
  const RoadInput unread{platform, options, {}};
  if (options.check) return CheckTheBoardFile(unread);
  if (options.help) return ShowInformation(HelpText(), platform.console);
  if (options.version) return ShowInformation(VersionText(), platform.console);
  if (options.run) {
    if (auto refusal = PrepareDoorRun(options, unread.session())) {
      return std::move(*refusal);
    }
  }
  const NormalisedTail normalised = NormaliseCommandTail(line.tail);
  tail = normalised.text;
  const RoadInput input{platform, options, tail, normalised.has_control_bytes};
  return options.from ? TakeTheBoardFile(input) : TakeTheDoorLine(input);
}

}  // namespace

ExitStatus RunKorvanex(const CommandLine& line, const Platform& platform) {
  DoorOptions options;
  std::string_view tail;
  const RoadEnd end = [&]() -> RoadEnd {
    try {
      return FollowTheRoad(line, platform, options, tail);
    } catch (const std::bad_alloc&) {
      return RunFault(RunError(ErrorNumber::kOutOfMemory), {});
    }
  }();
  return ConcludeRun(end, tail,
                     options.run ? ScreenOwner::kDoor : ScreenOwner::kKorvanex,
                     platform.console);
}

}  // namespace korvanex
