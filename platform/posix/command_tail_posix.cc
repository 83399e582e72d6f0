#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"

namespace korvanex {
namespace {

// The lines of the argument file name, each an argument, after program;
// or why they cannot be read.
std::optional<Refusal> ReadArgumentFile(const char* name,
                                        std::vector<std::string>& arguments) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return Refusal({"@", name, ": ", std::strerror(errno)});
  }
  std::string bytes;
  char block[4096];
  ssize_t got = 0;
  while (bytes.size() <= kMostArgumentFileBytes &&
         ((got = ::read(fd, block, sizeof block)) > 0 ||
          (got < 0 && errno == EINTR))) {
    if (got > 0) bytes.append(block, static_cast<std::size_t>(got));
  }
  const int error = errno;
  ::close(fd);
  if (got < 0) return Refusal({"@", name, ": ", std::strerror(error)});
  if (bytes.size() > kMostArgumentFileBytes) {
    return Refusal({"@", name, " is longer than 64 KiB"});
  }
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string argument = bytes.substr(start, end - start);
    if (argument.ends_with('\r')) argument.pop_back();
    if (argument.find('\0') != std::string::npos) {
      return Refusal({"@", name, " holds a NUL byte"});
    }
    arguments.push_back(std::move(argument));
    start = end + 1;
  }
  return std::nullopt;
}

// The system hands the arguments over already split at runs of blanks and
// tabs. The options come first, as they are; joining the rest with one
// blank each gives back the door line the host typed for every line without
// such runs. An empty argument, as a host passes it for an empty field,
// gives back the run of blanks around it. Blanks before the door type do
// not count towards the length, and names are UTF-8 on this system, so the
// cut never splits a character. The arguments are copied byte by byte only
// until the buffer is full, so a huge argument costs no more than a short
// one.
CommandLine SplitCommandLine(int argc, char** argv, CommandTailBuffer& buffer) {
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

// The command line with the arguments of the argument file argv[1] names
// in its place.
CommandLine ReadArgumentFileLine(int argc, char** argv,
                                 CommandTailBuffer& buffer) {
  auto texts = std::make_shared<std::vector<std::string>>();
  if (auto refusal = ReadArgumentFile(argv[1] + 1, *texts)) {
    CommandLine line;
    line.refusal = std::make_shared<const Refusal>(std::move(*refusal));
    return line;
  }
  std::vector<char*> replaced = {argv[0]};
  for (std::string& text : *texts) replaced.push_back(text.data());
  for (int k = 2; k < argc; ++k) replaced.push_back(argv[k]);
  replaced.push_back(nullptr);
  CommandLine line = SplitCommandLine(static_cast<int>(replaced.size()) - 1,
                                      replaced.data(), buffer);
  line.keep = std::move(texts);
  return line;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, CommandTailBuffer& buffer) {
  if (argc > 1 && argv[1][0] == '@') {
    return ReadArgumentFileLine(argc, argv, buffer);
  }
  return SplitCommandLine(argc, argv, buffer);
}

}  // namespace korvanex
