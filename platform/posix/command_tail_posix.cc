#include <algorithm>
#include <string_view>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"

namespace korvanex {

// The system hands the arguments over already split at runs of blanks and
// tabs; joining them with one blank each gives back the tail the host typed
// for every line without such runs. An empty argument, as a host passes it
// for an empty field, gives back the run of blanks around it. Blanks before
// the door type do not count towards the length, and names are UTF-8 on
// this system, so the cut never splits a character.
std::string RawCommandTail(int argc, char** argv) {
  // Room for the bytes of a character the cut may split.
  constexpr std::size_t kKept = kMaxCommandTailLength + 3;
  std::string tail;
  tail.reserve(kKept + 1);
  const auto append = [&tail](std::string_view piece) {
    if (tail.empty()) {
      piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
    }
    tail.append(piece.substr(0, kKept + 1 - tail.size()));
  };
  for (int i = 1; i < argc && tail.size() <= kKept; ++i) {
    if (i > 1) append(" ");
    append(argv[i]);
  }
  tail.resize(Utf8CutLength(tail, kMaxCommandTailLength));
  return tail;
}

}  // namespace korvanex
