#include "common/option_table.h"
#include "platform/command_tail.h"

namespace korvanex {

bool IsOptionArgument(std::string_view argument) {
  return argument.starts_with("--");
}

// An unknown name is taken to have a value, so that the parser names it
// and not the argument after it.
bool TakesNextArgument(std::string_view option) {
  if (option.find('=') != std::string_view::npos) return false;
  for (const LongOption& known : kOptions) {
    if (!TakesAValue(known) && option.size() == known.name.size() &&
        SameWordIgnoringCase(option, known.name)) {
      return false;
    }
  }
  return true;
}

}  // namespace korvanex
