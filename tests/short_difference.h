#ifndef KORVANEX_TESTS_SHORT_DIFFERENCE_H_
#define KORVANEX_TESTS_SHORT_DIFFERENCE_H_

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace korvanex::testing {

// Where two texts first differ, in a few bytes: "line N: [got] is not
// [wanted]", each side cut to 60 bytes, with line ends shown as \r and \n;
// empty when they are the same. A failing comparison of large files then
// prints one short line, never a diff of both whole.
inline std::string FirstDifference(std::string_view got,
                                   std::string_view wanted) {
  if (got == wanted) return {};
  const auto first_differing =
      std::mismatch(got.begin(), got.end(), wanted.begin(), wanted.end()).first;
  const auto at = static_cast<std::size_t>(first_differing - got.begin());
  const std::size_t line_start = got.substr(0, at).rfind('\n') + 1;
  const auto line =
      std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(at),
                 '\n') +
      1;
  const auto shown = [line_start](std::string_view text) {
    std::string out;
    for (const char c : text.substr(std::min(line_start, text.size()), 60)) {
      if (c == '\r') {
        out += "\\r";
      } else if (c == '\n') {
        out += "\\n";
      } else {
        out += c;
      }
    }
    return out;
  };
  return "line " + std::to_string(line) + ": [" + shown(got) + "] is not [" +
         shown(wanted) + "]";
}

// The first file that differs between two sets of files by name and bytes,
// and where; empty when they are the same.
inline std::string FirstDifference(
    const std::map<std::string, std::string>& got,
    const std::map<std::string, std::string>& wanted) {
  for (const auto& [name, bytes] : wanted) {
    const auto found = got.find(name);
    if (found == got.end()) return name + ": missing";
    if (auto difference = FirstDifference(found->second, bytes);
        !difference.empty()) {
      std::string where = name;
      where += ' ';
      where += difference;
      return where;
    }
  }
  for (const auto& [name, bytes] : got) {
    if (!wanted.contains(name)) return name + ": not wanted";
  }
  return {};
}

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_SHORT_DIFFERENCE_H_
