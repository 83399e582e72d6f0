#include "platform/error_line.h"

#include <new>

#include "common/inline_text.h"

namespace korvanex {

void ReportErrorLine(Console& console, Why why) noexcept {
  constexpr std::size_t kRoom = 1024;
  constexpr std::string_view kPrefix = "korvanex: ";
  constexpr std::string_view kGap = "...";
  std::size_t total = kPrefix.size();
  std::size_t longest = 0;
  for (std::size_t i = 0; i < why.size(); ++i) {
    total += why[i].size();
    if (why[i].size() > why[longest].size()) longest = i;
  }
  // A line too long for its room loses the middle of its longest piece,
  // a file's name as a rule, so that what went wrong is still said.
  const std::size_t over = total > kRoom ? total - kRoom + kGap.size() : 0;
  InlineText<kRoom> line;
  line.Append(kPrefix);
  for (std::size_t i = 0; i < why.size(); ++i) {
    const std::string_view piece = why[i];
    if (over > 0 && i == longest && piece.size() > over) {
      const std::size_t kept = piece.size() - over;
      line.Append(piece.substr(0, kept - kept / 2));
      line.Append(kGap);
      line.Append(piece.substr(piece.size() - kept / 2));
      continue;
    }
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
