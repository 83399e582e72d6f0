#include <windows.h>

#include <algorithm>

#include "platform/command_tail.h"
#include "platform/tail_cut.h"
#include "platform/windows/code_page.h"
#include "platform/windows/command_line_windows.h"
#include "platform/windows/windows_error.h"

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

// The argument as the C runtime reads it back: in double quotes, with the
// backslashes before a quote doubled and each quote after a backslash.
std::wstring Quoted(std::wstring_view argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

// The bytes of the file, or why they cannot be read.
std::variant<std::string, unsigned long> ReadArgumentFile(
    const std::wstring& name) {
  const HANDLE file =
      ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
  std::string bytes;
  char block[4096];
  DWORD got = 0;
  BOOL read = TRUE;
  while (bytes.size() <= kMostArgumentFileBytes &&
         (read = ::ReadFile(file, block, sizeof block, &got, nullptr)) &&
         got > 0) {
    bytes.append(block, got);
  }
  const unsigned long error = read ? 0 : ::GetLastError();
  ::CloseHandle(file);
  if (!read) return error;
  return bytes;
}

}  // namespace

std::variant<std::wstring, Refusal> WithArgumentFile(
    std::wstring_view command_line, unsigned code_page) {
  const std::size_t program_end = EndOfProgramName(command_line);
  std::wstring_view rest = command_line.substr(program_end);
  DropLeading(rest, L" \t");
  std::wstring_view after = rest;
  const std::wstring first = TakeArgument(after);
  if (!first.starts_with(L'@')) return std::wstring(command_line);
  const std::wstring name = first.substr(1);
  const std::string shown = InCodePage(name, code_page).value_or("");
  const auto read = ReadArgumentFile(name);
  if (const auto* error = std::get_if<unsigned long>(&read)) {
    return Refusal(
        {"@", shown, ": ",
         WindowsError(FileOperation::kOpenToRead, *error).message()});
  }
  const std::string& bytes = std::get<std::string>(read);
  if (bytes.size() > kMostArgumentFileBytes) {
    return Refusal({"@", shown, " is longer than 64 KiB"});
  }
  if (bytes.find('\0') != std::string::npos) {
    return Refusal({"@", shown, " holds a NUL byte"});
  }
  auto text = FromCodePage(bytes, CP_UTF8, true);
  if (!text) text = FromCodePage(bytes, ::GetACP(), false);
  if (!text) return Refusal({"@", shown, " cannot be read as text"});
  std::wstring line(command_line.substr(0, program_end));
  // Options and their values while they last, each quoted; from the first
  // line that is neither, the door line as it stands.
  bool options = true;
  bool value_next = false;
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find(L'\n', start);
    if (end == std::wstring::npos) end = text->size();
    std::wstring_view argument =
        std::wstring_view(*text).substr(start, end - start);
    if (argument.ends_with(L'\r')) argument.remove_suffix(1);
    start = end + 1;
    line += L' ';
    options = options && (value_next || argument.starts_with(L"--"));
    if (!options) {
      line += argument;
      continue;
    }
    if (value_next) {
      value_next = false;
    } else {
      value_next = TakesNextArgument(
          InCodePage(argument, CP_UTF8).value_or(std::string()));
    }
    line += Quoted(argument);
  }
  DropLeading(after, L" \t");
  if (!after.empty()) {
    line += L' ';
    line += after;
  }
  return line;
}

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
  auto expanded = WithArgumentFile(::GetCommandLineW(), ::GetOEMCP());
  if (auto* refusal = std::get_if<Refusal>(&expanded)) {
    CommandLine line;
    line.refusal = std::make_shared<const Refusal>(std::move(*refusal));
    return line;
  }
  SplitCommandLine split =
      SplitWindowsCommandLine(std::get<std::wstring>(expanded), ::GetOEMCP())
          .value_or(SplitCommandLine{});
  std::copy(split.tail.begin(), split.tail.end(), buffer.begin());
  return CommandLine{split.options, std::span(buffer).first(split.tail.size()),
                     std::move(split.keep)};
}

}  // namespace korvanex
