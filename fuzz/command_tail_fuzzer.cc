// Feeds any byte string to the command line as the host board's raw tail and
// checks what must hold for every input: the normalised tail is upper-case,
// its echo holds no control byte, and an accepted request renders each door
// file of its rules as whole CR LF lines, each the line the type's layout in
// door_layouts.h gives.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/door_command_line.h"
#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "control_statement.h"
#include "door_file_shapes.h"
#include "door_layouts.h"
#include "doorfiles/door_type.h"
#include "fake_platform.h"
#include "platform/command_tail.h"
#include "run/screens.h"

namespace {

using korvanex::DoorLineFile;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every line ends in CR LF, holds neither CR nor LF itself, and is the
// line the type's layout gives.
void CheckLines(const DoorLineFile& file, std::size_t expected_lines,
                const std::vector<std::string>& layout_lines) {
  std::string_view bytes = file.bytes();
  std::size_t lines = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    Check(end != std::string_view::npos);
    const std::string_view line = bytes.substr(0, end);
    Check(line.find_first_of("\r\n") == std::string_view::npos);
    Check(lines < layout_lines.size() && line == layout_lines[lines]);
    bytes.remove_prefix(end + 2);
    ++lines;
  }
  Check(lines == expected_lines);
  Check(lines == layout_lines.size());
}

// The n of DORINFOn.DEF for a standard type: the node's digit, A to Z for
// 10 to 35, 1 from 36 on.
char NodeCharacter(std::string_view node) {
  const int number = std::stoi(std::string(node));
  if (number < 10) return static_cast<char>('0' + number);
  if (number < 36) return static_cast<char>('A' + number - 10);
  return '1';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  raw = raw.substr(0, korvanex::kMaxCommandTailLength);
  std::string normalised(raw);
  const korvanex::NormalisedTail normalised_tail =
      korvanex::NormaliseCommandTail(normalised);
  const std::string tail(normalised_tail.text);
  for (const char c : tail) Check(c < 'a' || c > 'z');
  // The echo holds no control, raw or in UTF-8.
  Check(!korvanex::fuzzing::HasControl(korvanex::EchoText(tail)));
  // Every control left is noted, and nothing else.
  Check(normalised_tail.has_control_bytes ==
        korvanex::fuzzing::HasControl(tail));
  if (tail.empty() || normalised_tail.has_control_bytes) return 0;

  const korvanex::DoorType* type =
      korvanex::FindDoorType(korvanex::DoorTypeKeyword(tail));
  if (type == nullptr) return 0;
  const std::optional<korvanex::DoorRequest> parsed =
      korvanex::ParseDoorCommandLine(tail, type->field_rules);
  if (!parsed) return 0;
  const korvanex::DoorRequest& request = *parsed;
  if (korvanex::ValidateDoorRequest(request, type->field_rules)) return 0;

  // Every type renders an accepted request, so each is tried.
  const korvanex::ClockReading now{.year = 1999,
                                   .month = 12,
                                   .day = 31,
                                   .hour = 23,
                                   .minute = 59,
                                   .second = 59,
                                   .hundredths = 50};
  korvanex::testing::FixedClock clock(now);
  const korvanex::BoardInfo board{"Brindlemoor", "System", "Administrator"};
  for (const auto& shape : korvanex::fuzzing::kDoorFileShapes) {
    const korvanex::DoorType& each = *korvanex::FindDoorType(shape.keyword);
    // The request was cut by its own type's rules; another type renders it
    // only when those are the same.
    if (each.field_rules != type->field_rules ||
        korvanex::ValidateDoorRequest(request, each.field_rules)) {
      continue;
    }
    DoorLineFile file(korvanex::DoorFileName(each, request.node));
    each.render({request, board, clock}, file);
    CheckLines(file, shape.lines,
               korvanex::fuzzing::ExpectedLines(
                   *korvanex::fuzzing::FindLayout(shape.keyword),
                   {request, board, now}));
    if (each.naming == korvanex::FileNaming::kNodeForN) {
      Check(file.name() == "DORINFO" + std::string(request.node) + ".DEF");
    } else if (each.naming == korvanex::FileNaming::kNodeDigitOrLetterForN) {
      Check(file.name() ==
            std::string("DORINFO") + NodeCharacter(request.node) + ".DEF");
    }
  }
  return 0;
}
