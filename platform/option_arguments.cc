/*
 * Classifies arguments by their text alone: a bare "--" counts as an option, and "--keep=x" takes
 * no next argument because of its "=".
 */
#include "common/letter_case.h"
#include "platform/command_tail.h"

namespace korvanex {

bool IsOptionArgument(std::string_view argument) {
  return argument.starts_with("--");
}

bool TakesNextArgument(std::string_view option) {
  return option.find('=') == std::string_view::npos &&
         !SameWordIgnoringCase(option, "--help") &&
         !SameWordIgnoringCase(option, "--version") &&
         !SameWordIgnoringCase(option, "--keep");
}

}  // namespace korvanex
