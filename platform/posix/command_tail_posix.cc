#include "platform/command_tail.h"

namespace korvanex {

// The system hands the arguments over already split at runs of blanks and
// tabs; joining them with one blank each gives back the tail the host typed
// for every line without such runs. An empty argument, as a host passes it
// for an empty field, gives back the run of blanks around it.
std::string RawCommandTail(int argc, char** argv) {
  std::string tail;
  tail.reserve(kMaxCommandTailLength + 1);
  for (int i = 1; i < argc && tail.size() <= kMaxCommandTailLength; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  if (tail.size() > kMaxCommandTailLength) tail.resize(kMaxCommandTailLength);
  return tail;
}

}  // namespace korvanex
