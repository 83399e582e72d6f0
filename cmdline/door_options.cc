#include "cmdline/door_options.h"

#include <algorithm>

#include "common/option_table.h"

namespace korvanex {
namespace {

// 1 to 2147483647, without a leading zero.
bool IsSocketNumber(std::string_view value) {
  constexpr std::string_view kHighest = "2147483647";
  // The test for a leading zero also refuses "0" itself.
  if (value.empty() || value.size() > kHighest.size() || value[0] == '0') {
    return false;
  }
  if (!std::all_of(value.begin(), value.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // Digit texts of equal length without leading zeros sort as their numbers do, so nothing is
  // converted and nothing can overflow: "2147483648" is refused by the comparison, while
  // "999999999" passes by its length alone.
  return value.size() < kHighest.size() || value <= kHighest;
}

Refusal Needs(const LongOption& option) {
  switch (option.kind) {
    case OptionKind::kSocket:
      return Refusal(
          {option.name, " needs a whole number from 1 to 2147483647"});
    case OptionKind::kCommand:
      return Refusal({option.name, " needs the door's command"});
    case OptionKind::kDirectory:
      return Refusal({option.name, " needs a directory"});
    default:
      return Refusal({option.name, " needs a file name"});
  }
}

// The option's slot in options.
std::optional<OptionValue>* Slot(DoorOptions& options,
                                 const LongOption& option) {
  if (option.name == "--out") return &options.out;
  if (option.name == "--config") return &options.config;
  if (option.name == "--from") return &options.from;
  if (option.name == "--run") return &options.run;
  if (option.name == "--dir") return &options.dir;
  if (option.name == "--dosbox") return &options.dosbox;
  if (option.name == "--check") return &options.check;
  if (option.name == "--socket") return &options.socket;
  return nullptr;
}

// The flag's place in options.
bool* FlagSlot(DoorOptions& options, const LongOption& option) {
  if (option.name == "--pty") return &options.pty;
  if (option.name == "--raw") return &options.raw;
  if (option.name == "--utf8") return &options.utf8;
  if (option.name == "--alone") return &options.alone;
  return &options.keep;
}

}  // namespace

std::variant<DoorOptions, Refusal> ParseDoorOptions(
    std::span<const CommandArgument> arguments, bool door_line_empty) {
  DoorOptions options;
  std::size_t check_arguments = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i].text;
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const LongOption* option = FindOption(name);
    if (option == nullptr) {
      return Refusal(std::string(name) +
                     " is not an option (korvanex --help lists them)");
    }
    if (option->kind == OptionKind::kAlone) {
      if (equals != std::string_view::npos || arguments.size() != 1 ||
          !door_line_empty) {
        return Refusal(std::string(option->name) + " stands alone on the line");
      }
      (option->name == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (option->kind == OptionKind::kFlag) {
      if (equals != std::string_view::npos) {
        return Refusal(std::string(option->name) + " takes no value");
      }
      bool* flag = FlagSlot(options, *option);
      if (*flag) {
        return Refusal(std::string(option->name) + " is given twice");
      }
      *flag = true;
      continue;
    }
    std::optional<OptionValue>* slot = Slot(options, *option);
    if (slot == nullptr) {
      return Refusal({option->name, " has no place among the options"});
    }
    if (slot->has_value()) {
      return Refusal(std::string(option->name) + " is given twice");
    }
    const CommandArgument* value_argument = nullptr;
    std::string_view value;
    if (equals != std::string_view::npos) {
      value_argument = &arguments[i];
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value_argument = &arguments[++i];
      value = value_argument->text;
    }
    if (value.empty() ||
        (option->kind == OptionKind::kSocket && !IsSocketNumber(value))) {
      return Needs(*option);
    }
    if (option->name == "--check") {
      check_arguments = equals == std::string_view::npos ? 2 : 1;
    }
    const std::string_view shown = value_argument->Shown();
    *slot = OptionValue{value, equals == std::string_view::npos
                                   ? shown
                                   : shown.substr(shown.find('=') + 1)};
  }
  if (options.check &&
      (check_arguments != arguments.size() || !door_line_empty)) {
    return Refusal(
        "--check takes the file alone: no door type and no other option");
  }
  if (!options.run &&
      (options.dir || options.keep || options.dosbox || options.pty)) {
    return Refusal(std::string(options.dir      ? "--dir"
                               : options.keep   ? "--keep"
                               : options.dosbox ? "--dosbox"
                                                : "--pty") +
                   " is for --run only");
  }
  if (options.dir && options.dosbox) {
    return Refusal(
        "--dir is refused with --dosbox (the door runs from "
        "C:\\, its DIR)");
  }
  if (options.pty && options.dosbox) {
    return Refusal(
        "--pty is refused with --dosbox (DOSBox is the DOS door's "
        "terminal)");
  }
  if (options.alone && !options.dosbox && !options.dir) {
    return Refusal("--alone is for a door's directory: with --dosbox or --dir");
  }
  if ((options.raw || options.utf8) && !options.dosbox && !options.pty) {
    return Refusal({options.raw ? "--raw" : "--utf8",
                    " is for a caller korvanex relays: with --dosbox or "
                    "--pty"});
  }
  return options;
}

}  // namespace korvanex
