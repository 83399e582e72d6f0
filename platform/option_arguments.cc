#include <algorithm>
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
static_assert(std::all_of(kValueless.begin(), kValueless.end(),
                          [](std::string_view name) {
                            return name.size() > 2 && name.starts_with("--");
                          }));

}  // namespace

bool IsOptionArgument(std::string_view argument) {
  return argument.starts_with("--");
}

// An unknown name is taken to have a value, so that the parser names it
// and not the argument after it. Only the names of the option's length are
// looked at, letter by letter after the "--" every one starts with.
bool TakesNextArgument(std::string_view option) {
  for (const std::string_view name : kValueless) {
    if (name.size() == option.size() &&
        SameWordIgnoringCase(option.substr(2), name.substr(2))) {
      return false;
    }
  }
  return std::none_of(option.begin(), option.end(),
                      [](char c) { return c == '='; });
}

}  // namespace korvanex
