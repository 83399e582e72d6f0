#include <algorithm>

#include "platform/command_tail.h"

namespace korvanex {
namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                    [](char a, char b) {
                      return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                    });
}

}  // namespace

bool IsOptionArgument(std::string_view argument) {
  return argument.starts_with("--");
}

bool TakesNextArgument(std::string_view option) {
  return option.find('=') == std::string_view::npos &&
         !EqualsIgnoringCase(option, "--help") &&
         !EqualsIgnoringCase(option, "--version");
}

}  // namespace korvanex
