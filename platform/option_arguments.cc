#include <array>
#include <cstddef>

#include "common/option_table.h"
#include "platform/command_tail.h"

namespace korvanex {
namespace {

constexpr std::size_t kValuelessCount = [] {
  std::size_t count = 0;
  for (const LongOption& option : kOptions) count += !TakesAValue(option);
  return count;
}();

// The names of the options that take no value, picked from the table when
// korvanex is built, so the split of each run looks at those alone.
constexpr std::array<std::string_view, kValuelessCount> kValueless = [] {
  std::array<std::string_view, kValuelessCount> names{};
  std::size_t at = 0;
  for (const LongOption& option : kOptions) {
    if (!TakesAValue(option)) names[at++] = option.name;
  }
  return names;
}();

}  // namespace

bool IsOptionArgument(std::string_view argument) {
  return argument.starts_with("--");
}

// An unknown name is taken to have a value, so that the parser names it
// and not the argument after it.
bool TakesNextArgument(std::string_view option) {
  if (option.find('=') != std::string_view::npos) return false;
  for (const std::string_view name : kValueless) {
    if (SameWordIgnoringCase(option, name)) return false;
  }
  return true;
}

}  // namespace korvanex
