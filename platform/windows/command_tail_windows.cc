#include <windows.h>

#include "platform/command_tail.h"
#include "platform/windows/command_line_windows.h"

namespace korvanex {

std::string TailOfCommandLine(std::wstring_view command_line,
                              unsigned code_page) {
  std::size_t end_of_name;
  if (!command_line.empty() && command_line.front() == L'"') {
    end_of_name = command_line.find(L'"', 1);
    end_of_name = end_of_name == std::wstring_view::npos ? command_line.size()
                                                         : end_of_name + 1;
  } else {
    end_of_name = command_line.find_first_of(L" \t");
    if (end_of_name == std::wstring_view::npos) {
      end_of_name = command_line.size();
    }
  }
  const std::wstring_view tail = command_line.substr(end_of_name);
  if (tail.empty()) return {};

  // The UTF code pages take no replacement character: they have them all.
  const char* replacement =
      code_page == CP_UTF8 || code_page == CP_UTF7 ? nullptr : "?";
  const int wide_length = static_cast<int>(tail.size());
  const int length = ::WideCharToMultiByte(
      code_page, 0, tail.data(), wide_length, nullptr, 0, replacement, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    ::WideCharToMultiByte(code_page, 0, tail.data(), wide_length, bytes.data(),
                          length, replacement, nullptr);
  }
  if (bytes.size() > kMaxCommandTailLength) {
    bytes.resize(kMaxCommandTailLength);
  }
  return bytes;
}

// The host board's line reaches the program whole, so runs of blanks
// survive as they did on DOS. Callers' names are 8-bit text in the console's
// OEM code page, the one door programs read.
std::string RawCommandTail(int, char**) {
  UINT code_page = ::GetConsoleOutputCP();
  if (code_page == 0) code_page = ::GetOEMCP();
  return TailOfCommandLine(::GetCommandLineW(), code_page);
}

}  // namespace korvanex
