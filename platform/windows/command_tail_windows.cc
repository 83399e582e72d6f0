#include <windows.h>

#include <algorithm>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"
#include "platform/windows/code_page.h"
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

// Takes one argument from the start of text as the C runtime does, and
// removes it from text.
std::wstring TakeArgument(std::wstring_view& text) {
  std::wstring argument;
  bool quoted = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    if (!quoted && (c == L' ' || c == L'\t')) break;
    if (c == L'\\') {
      std::size_t backslashes = 0;
      while (i < text.size() && text[i] == L'\\') {
        ++backslashes;
        ++i;
      }
      if (i < text.size() && text[i] == L'"') {
        argument.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          argument += L'"';
          ++i;
        }
      } else {
        argument.append(backslashes, L'\\');
      }
    } else if (c == L'"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == L'"') {
        argument += L'"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      argument += c;
      ++i;
    }
  }
  text.remove_prefix(i);
  return argument;
}

void DropLeading(std::wstring_view& text, const wchar_t* blanks) {
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
}

// An option's argument in UTF-8 and as the screens show it, kept in texts.
bool KeepArgument(std::wstring_view text, unsigned code_page,
                  std::vector<std::string>& texts) {
  auto utf8 = InCodePage(text, CP_UTF8);
  auto shown = InCodePage(text, code_page);
  if (!utf8 || !shown) return false;
  texts.push_back(std::move(*utf8));
  texts.push_back(std::move(*shown));
  return true;
}

}  // namespace

std::optional<SplitCommandLine> SplitWindowsCommandLine(
    std::wstring_view command_line, unsigned code_page) {
  SplitCommandLine split;
  auto texts = std::make_shared<std::vector<std::string>>();
  std::wstring_view rest = command_line.substr(EndOfProgramName(command_line));
  DropLeading(rest, L" ");
  for (;;) {
    // An option is an argument that starts with "--" once the C runtime
    // has taken its quotes away.
    std::wstring_view after = rest;
    const std::wstring argument = TakeArgument(after);
    if (!argument.starts_with(L"--")) break;
    rest = after;
    if (!KeepArgument(argument, code_page, *texts)) return std::nullopt;
    const bool takes_value = TakesNextArgument(texts->at(texts->size() - 2));
    DropLeading(rest, L" \t");
    if (takes_value && !rest.empty()) {
      if (!KeepArgument(TakeArgument(rest), code_page, *texts)) {
        return std::nullopt;
      }
      DropLeading(rest, L" \t");
    }
    DropLeading(rest, L" ");
  }
  auto tail = InCodePage(rest, code_page);
  if (!tail) return std::nullopt;
  const bool utf = code_page == CP_UTF8 || code_page == CP_UTF7;
  tail->resize(utf ? Utf8CutLength(*tail, kMaxCommandTailLength)
                   : DoubleByteCutLength(*tail, kMaxCommandTailLength,
                                         [code_page](unsigned char byte) {
                                           return ::IsDBCSLeadByteEx(code_page,
                                                                     byte) != 0;
                                         }));
  split.tail = std::move(*tail);
  // The views are made once every text is in place.
  for (std::size_t i = 0; i + 1 < texts->size(); i += 2) {
    split.options.push_back({(*texts)[i], (*texts)[i + 1]});
  }
  split.keep = std::move(texts);
  return split;
}

// The host board's line reaches the program whole, so runs of blanks
// survive as they did on DOS. Callers' names become 8-bit text in the OEM
// code page, the one DOS door programs read. A line that cannot be converted
// is handed on as an empty one, which the run refuses with the usage screen
// and exit status 1.
CommandLine ReadCommandLine(int, char**, CommandTailBuffer& buffer) {
  SplitCommandLine split =
      SplitWindowsCommandLine(::GetCommandLineW(), ::GetOEMCP())
          .value_or(SplitCommandLine{});
  std::copy(split.tail.begin(), split.tail.end(), buffer.begin());
  return CommandLine{split.options, std::span(buffer).first(split.tail.size()),
                     std::move(split.keep)};
}

}  // namespace korvanex
