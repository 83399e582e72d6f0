#include "run/error_line.h"

#include <new>

#include "common/inline_text.h"

namespace korvanex {

void ReportErrorLine(Console& console, Why why) noexcept {
  constexpr std::size_t kRoom = 1024;
  InlineText<kRoom> line;
  line.Append("korvanex: ");
  for (const std::string_view piece : why) {
    const std::size_t room = kRoom - line.view().size();
    line.Append(piece.substr(0, room));
  }
  try {
    console.WriteErrorLine(line.view());
  } catch (const std::bad_alloc&) {
    // A console that needs memory for the line and has none drops it.
  }
}

}  // namespace korvanex
