#include <string_view>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"

namespace korvanex {

// The system hands the arguments over already split at runs of blanks and
// tabs. The options come first, as they are; joining the rest with one
// blank each gives back the door line the host typed for every line without
// such runs. An empty argument, as a host passes it for an empty field,
// gives back the run of blanks around it. Blanks before the door type do
// not count towards the length, and names are UTF-8 on this system, so the
// cut never splits a character. The arguments are copied byte by byte only
// until the buffer is full, so a huge argument costs no more than a short
// one.
CommandLine ReadCommandLine(int argc, char** argv, CommandTailBuffer& buffer) {
  CommandLine line;
  int i = 1;
  while (i < argc && argv[i][0] == '-' && IsOptionArgument(argv[i])) {
    const bool takes_value = TakesNextArgument(argv[i]);
    line.options.push_back({argv[i++], {}});
    if (takes_value && i < argc) line.options.push_back({argv[i++], {}});
  }
  char* const start = buffer.data();
  char* const stop = start + buffer.size();
  char* end = start;
  for (; i < argc && end != stop; ++i) {
    const char* argument = argv[i];
    if (end == start) {
      while (*argument == ' ') ++argument;
    } else {
      *end++ = ' ';
    }
    while (*argument != '\0' && end != stop) *end++ = *argument++;
  }
  const std::string_view tail(start, end);
  line.tail =
      std::span(buffer).first(Utf8CutLength(tail, kMaxCommandTailLength));
  return line;
}

}  // namespace korvanex
