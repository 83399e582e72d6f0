#ifndef KORVANEX_COMMON_OPTION_TABLE_H_
#define KORVANEX_COMMON_OPTION_TABLE_H_

#include <string_view>

#include "common/letter_case.h"

namespace korvanex {

// What an option takes after its name.
enum class OptionKind {
  kAlone,      // --help, --version: no value, and nothing else on the line
  kFileName,   // --out, --config, --from, --check
  kSocket,     // --socket
  kCommand,    // --run
  kDirectory,  // --dir, --dosbox
  kFlag,       // --keep, --pty, --raw, --utf8, --alone: no value
};

struct LongOption {
  std::string_view name;
  OptionKind kind;
};

// The long names, read both where the command line is split into options
// and door line (which options take the next argument) and where the
// options are parsed.
inline constexpr LongOption kOptions[] = {
    {"--help", OptionKind::kAlone},     {"--version", OptionKind::kAlone},
    {"--out", OptionKind::kFileName},   {"--config", OptionKind::kFileName},
    {"--socket", OptionKind::kSocket},  {"--from", OptionKind::kFileName},
    {"--run", OptionKind::kCommand},    {"--dir", OptionKind::kDirectory},
    {"--keep", OptionKind::kFlag},      {"--dosbox", OptionKind::kDirectory},
    {"--check", OptionKind::kFileName}, {"--pty", OptionKind::kFlag},
    {"--raw", OptionKind::kFlag},       {"--utf8", OptionKind::kFlag},
    {"--alone", OptionKind::kFlag},
};

// The option of that name in any letter case, or nullptr.
inline const LongOption* FindOption(std::string_view name) {
  for (const LongOption& option : kOptions) {
    if (SameWordIgnoringCase(name, option.name)) return &option;
  }
  return nullptr;
}

// Whether the option takes a value, which may be the next argument.
constexpr bool TakesAValue(const LongOption& option) {
  return option.kind != OptionKind::kAlone && option.kind != OptionKind::kFlag;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_OPTION_TABLE_H_
