#include "run/line_road.h"

#include <optional>
#include <utility>

#include "cmdline/door_command_line.h"
#include "platform/tail_cut.h"
#include "run/door_file_writing.h"
#include "run/door_type_rules.h"

namespace korvanex {
namespace {

// A line too short to cut, named with what arrived: a board that cut it
// short (at about 100 characters, as one does) shows where. A long line
// keeps its start and its end, never split inside a character.
RunFault TooFewFields(std::string_view tail) {
  constexpr std::size_t kShownWhole = 60;
  constexpr std::size_t kShownEachSide = 28;
  std::string_view start = tail;
  std::string_view end;
  std::string_view gap;
  if (tail.size() > kShownWhole) {
    start = tail.substr(0, Utf8CutLength(tail, kShownEachSide));
    std::size_t from = tail.size() - kShownEachSide;
    while (from < tail.size() && (tail[from] & 0xC0) == 0x80) ++from;
    end = tail.substr(from);
    gap = "...";
  }
  return RunFault(
      RunError(ErrorNumber::kIllegalFunctionCall),
      {"the door line \"", start, gap, end, "\" has too few fields"});
}

}  // namespace

RoadEnd TakeTheDoorLine(const RoadInput& input) {
  constexpr RefusalScreen kUsage = RefusalScreen::kUsage;
  const std::string_view tail = input.tail;
  // A bare line is refused like any other that writes no door file: a
  // host whose variables expanded to nothing must not start the door on
  // the previous caller's file.
  if (tail.empty()) {
    return Refusal("no door line (korvanex --help lists the door types)",
                   kUsage);
  }
  if (input.tail_has_control_bytes) {
    return Refusal("the door line holds a control byte", kUsage);
  }
  const DoorType* type = FindDoorType(DoorTypeKeyword(tail));
  std::optional<DoorRequest> request = ParseDoorCommandLine(
      tail, type == nullptr ? FieldRules::kClassic : type->field_rules);
  if (!request) return TooFewFields(tail);
  if (type == nullptr) return UnknownDoorType(request->door_type, kUsage);
  if (auto refusal = ValidateDoorRequest(*request, type->field_rules)) {
    return FieldOffItsRule(*refusal, type->keyword, {}, kUsage);
  }
  const DoorOptions& options = input.options;
  if (auto refusal = RefuseOptionsForType(*type, options))
    return std::move(*refusal);
  if (options.socket) {
    if (auto refusal =
            RefuseTheSocket(options, request->baud, input.platform.doors)) {
      return std::move(*refusal);
    }
    request->socket = options.socket->text;
  }
  if (!CallerNamesFit(*type, *request)) {
    return CallerNamesOffTheType(*type, {}, kUsage);
  }
  return WriteTheDoorFile(*type, *request, input, nullptr);
}

}  // namespace korvanex
