#ifndef KORVANEX_PLATFORM_COMMAND_TAIL_H_
#define KORVANEX_PLATFORM_COMMAND_TAIL_H_

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"

namespace korvanex {

// The most an @FILE argument file may hold, "64 KiB" in its refusal: far
// more than any door entry needs.
inline constexpr std::size_t kMostArgumentFileBytes = std::size_t{64} * 1024;

// The longest command tail a host board can pass, in bytes.
inline constexpr std::size_t kMaxCommandTailLength = 126;

// Room for the longest tail and the bytes after it that tell whether the cut
// splits a character.
using CommandTailBuffer = std::array<char, kMaxCommandTailLength + 4>;

// One argument of the options before the door line, as given: never
// upper-cased or cut. text is what the program works with (on Windows in
// UTF-8, which the file layer turns back into the wide name); shown, when
// not empty, is how the screens write it (on Windows in the console's code
// page). Both are views of text the command line keeps.
struct CommandArgument {
  std::string_view text;
  std::string_view shown;

  std::string_view Shown() const { return shown.empty() ? text : shown; }
};

// The arguments of the options, in room of their own. Every option is given
// once at most, so a line that can be run has at most fifteen such
// arguments (seven options with their values and --keep), and its
// sixteenth is always a fault: the first kRoom are kept, which holds every
// line's first fault, and the rest are dropped.
class OptionArguments {
 public:
  static constexpr std::size_t kRoom = 16;

  void push_back(const CommandArgument& argument) {
    if (size_ < kRoom) items_[size_++] = argument;
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const CommandArgument* begin() const { return items_.data(); }
  const CommandArgument* end() const { return items_.data() + size_; }
  operator std::span<const CommandArgument>() const { return {begin(), size_}; }

 private:
  std::array<CommandArgument, kRoom> items_{};
  std::size_t size_ = 0;
};

// The command line after the program name: the options, each argument of
// its own, and the door line after them. Where the system hands over no
// bytes of its own (Windows), keep holds the texts the options view.
struct CommandLine {
  OptionArguments options;
  std::span<char> tail;
  std::shared_ptr<const std::vector<std::string>> keep;
  // Why the arguments could not be read (an @FILE that cannot be), which
  // refuses the run; none when they were. Held apart, so that a command
  // line that has none costs no room for it.
  std::shared_ptr<const Refusal> refusal = nullptr;
};

// The options are the arguments from the first while each starts with
// "--"; an option without "=" takes the argument after it as its value,
// whatever that holds, except --help, --version and --keep, which take
// none.
bool IsOptionArgument(std::string_view argument);
bool TakesNextArgument(std::string_view option);

// Splits the command line into its options and its door line, which goes
// into buffer. On Linux a first argument that starts with "@" is replaced
// by the lines of the file it names (LF or CR LF ends a line, each line one
// argument as it stands, no quoting, and no "@" inside taken again), as a
// compiler's response file is, so a board that cuts or quotes its command
// lines can name a file instead; only the first argument, so a caller's
// name that starts with "@" among the fields stays a name. Then: the text that
// follows the options and the blanks after them, as the host board passed it,
// cut to kMaxCommandTailLength bytes, or fewer where the cut would split a
// character: the same text for the same line on every system. Bytes pass
// through unchanged where the system hands over bytes.
CommandLine ReadCommandLine(int argc, char** argv, CommandTailBuffer& buffer);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_COMMAND_TAIL_H_
