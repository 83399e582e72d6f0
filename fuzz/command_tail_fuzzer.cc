// Feeds any byte string to the command line as the host board's raw tail and
// checks what must hold for every input: the normalised tail is upper-case,
// its echo holds no control byte, and an accepted request renders each door
// file as whole CR LF lines.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/door_command_line.h"
#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "door_file_shapes.h"
#include "doorfiles/door_type.h"
#include "fake_platform.h"
#include "platform/command_tail.h"
#include "run/screens.h"

namespace {

using korvanex::DoorLineFile;

void Check(bool condition) {
  if (!condition) std::abort();
}

// A byte below the blank, or DEL.
bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// Every line ends in CR LF and holds neither CR nor LF itself.
void CheckLines(const DoorLineFile& file, std::size_t expected_lines) {
  std::string_view bytes = file.bytes();
  std::size_t lines = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    Check(end != std::string_view::npos);
    const std::string_view line = bytes.substr(0, end);
    Check(line.find_first_of("\r\n") == std::string_view::npos);
    bytes.remove_prefix(end + 2);
    ++lines;
  }
  Check(lines == expected_lines);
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
  for (const char c : korvanex::EchoText(tail)) Check(!IsControlByte(c));
  // Every control byte left is noted, and nothing else.
  Check(normalised_tail.has_control_bytes ==
        std::any_of(tail.begin(), tail.end(), IsControlByte));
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
  korvanex::testing::FixedClock clock({.year = 1999,
                                       .month = 12,
                                       .day = 31,
                                       .hour = 23,
                                       .minute = 59,
                                       .second = 59,
                                       .hundredths = 50});
  const korvanex::BoardInfo board = korvanex::DefaultBoardInfo();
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
    CheckLines(file, shape.lines);
    if (each.naming == korvanex::FileNaming::kNodeForN) {
      Check(file.name() == "DORINFO" + std::string(request.node) + ".DEF");
    }
  }
  return 0;
}
