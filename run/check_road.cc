#include "run/check_road.h"

#include <utility>
#include <variant>

#include "boardfiles/board_file_check.h"
#include "platform/door_directory.h"
#include "run/board_file_bytes.h"

namespace korvanex {

RoadEnd CheckTheBoardFile(const RoadInput& input) {
  const OptionValue& file = *input.options.check;
  BoardFileBytes bytes;
  if (auto refusal = ReadBoardFileBytes(input.platform.files, file,
                                        LaterWrites::kRefused, bytes)) {
    return std::move(*refusal);
  }
  auto checked =
      CheckBoardFile({file.text, file.shown, bytes.view(),
                      input.platform.clock.UtcSeconds(), DoorsFindNamesIn()});
  if (const auto* refusal = std::get_if<BoardFileRefusal>(&checked)) {
    return BoardFileRefusalLine(file.shown, *refusal);
  }
  const BoardFileReport& report = std::get<BoardFileReport>(checked);
  if (!input.platform.console.WriteText(report.text.view())) {
    return Refusal("standard output did not take the whole text");
  }
  return report.warnings == 0 ? ExitStatus::kFileChecked
                              : ExitStatus::kFileCheckedWithWarnings;
}

}  // namespace korvanex
