#include "common/utf8_text.h"
#include "platform/door_file_text.h"
#include "platform/tail_cut.h"

namespace korvanex {

// Names are bytes on this system: a UTF-8 name stays UTF-8.
void ToDoorFileText(std::span<std::string* const>) {}

bool CanWriteAsUtf8(std::string_view text) { return IsValidUtf8(text); }

std::string AsUtf8(std::string_view text) { return std::string(text); }

std::size_t DoorFileTextCutLength(std::string_view text, std::size_t limit) {
  return Utf8CutLength(text, limit);
}

}  // namespace korvanex
