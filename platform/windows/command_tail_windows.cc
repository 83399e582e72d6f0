#include <windows.h>

#include <algorithm>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"
#include "platform/windows/command_line_windows.h"

namespace korvanex {
namespace {

std::size_t EndOfProgramName(std::wstring_view command_line) {
  std::size_t end = command_line.find_first_not_of(L" \t");
  if (end == std::wstring_view::npos) return command_line.size();
  bool quoted = false;
  for (; end < command_line.size(); ++end) {
    const wchar_t c = command_line[end];
    if (c == L'"') {
      quoted = !quoted;
    } else if (!quoted && (c == L' ' || c == L'\t')) {
      break;
    }
  }
  return end;
}

// A character outside the Basic Multilingual Plane, which no single- or
// double-byte code page has, is two UTF-16 units; each would become a "?"
// of its own. It becomes one "?", as any other character the code page
// lacks.
std::wstring WithOneUnitPerCharacter(std::wstring_view text) {
  std::wstring units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t unit = text[i];
    if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.size() &&
        text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
      units += L'?';
      ++i;
    } else {
      units += unit;
    }
  }
  return units;
}

}  // namespace

std::optional<std::string> TailOfCommandLine(std::wstring_view command_line,
                                             unsigned code_page) {
  std::wstring_view tail = command_line.substr(EndOfProgramName(command_line));
  tail.remove_prefix(std::min(tail.find_first_not_of(L' '), tail.size()));
  if (tail.empty()) return std::string();

  // The UTF code pages have every character and take neither a replacement
  // nor the flag that refuses look-alikes.
  const bool utf = code_page == CP_UTF8 || code_page == CP_UTF7;
  const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = utf ? nullptr : "?";
  std::wstring units;
  const bool has_surrogates = std::any_of(
      tail.begin(), tail.end(),
      [](wchar_t unit) { return unit >= 0xd800 && unit <= 0xdfff; });
  if (!utf && has_surrogates) {
    units = WithOneUnitPerCharacter(tail);
    tail = units;
  }
  const int wide_length = static_cast<int>(tail.size());
  const int length =
      ::WideCharToMultiByte(code_page, flags, tail.data(), wide_length, nullptr,
                            0, replacement, nullptr);
  if (length <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (::WideCharToMultiByte(code_page, flags, tail.data(), wide_length,
                            bytes.data(), length, replacement,
                            nullptr) != length) {
    return std::nullopt;
  }
  bytes.resize(utf ? Utf8CutLength(bytes, kMaxCommandTailLength)
                   : DoubleByteCutLength(bytes, kMaxCommandTailLength,
                                         [code_page](unsigned char byte) {
                                           return ::IsDBCSLeadByteEx(code_page,
                                                                     byte) != 0;
                                         }));
  return bytes;
}

// The host board's line reaches the program whole, so runs of blanks
// survive as they did on DOS. Callers' names become 8-bit text in the OEM
// code page, the one DOS door programs read. A line that cannot be converted
// is handed on as an empty tail, which the run refuses with the usage screen
// and exit status 1.
std::span<char> RawCommandTail(int, char**, CommandTailBuffer& buffer) {
  const std::string tail =
      TailOfCommandLine(::GetCommandLineW(), ::GetOEMCP()).value_or("");
  std::copy(tail.begin(), tail.end(), buffer.begin());
  return std::span(buffer).first(tail.size());
}

}  // namespace korvanex
