// Feeds any byte string to --run's COMMAND and checks the split and the
// placeholders against a statement of their rules written from the README,
// never from the code: which commands are refused, and for every other the
// words the door gets on Linux.
//
// The first byte chooses whether a socket is known; the rest is COMMAND.
// The values hold blanks, quotes and placeholders of their own, so that a
// value split again or filled in twice is caught.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/door_command.h"
#include "control_statement.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::string_view kFile = "drop/my \"door\" %n.sys";
constexpr std::string_view kNode = "7";
constexpr std::string_view kMinutes = "45";
constexpr std::string_view kSocket = "%t9";

// The README's rules: a placeholder is a % and the byte written right after
// it, one of f, n, t, h (only with a socket) and %; any other byte after a
// %, a quote or a blank included, or a % at the end, refuses COMMAND, and so
// does a control byte. COMMAND is split at blanks, a double-quoted part
// keeping its blanks and joined to what touches it; a quote left open or no
// word at all refuses it. Then inside each word %f, %n, %t and %h become
// their values and %% one %. The words, or nothing for a refused COMMAND.
std::optional<std::vector<std::string>> StatedWords(std::string_view command,
                                                    bool has_socket) {
  if (korvanex::fuzzing::HasControl(command)) return std::nullopt;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] != '%') continue;
    const char next = i + 1 < command.size() ? command[++i] : '\0';
    if (next != 'f' && next != 'n' && next != 't' && next != '%' &&
        (next != 'h' || !has_socket)) {
      return std::nullopt;
    }
  }
  // The split, quotes taken out.
  std::vector<std::string> split;
  bool in_word = false;
  bool quoted = false;
  for (const char c : command) {
    if (c == '"') {
      quoted = !quoted;
      if (!in_word) split.emplace_back();
      in_word = true;
    } else if (c == ' ' && !quoted) {
      in_word = false;
    } else {
      if (!in_word) split.emplace_back();
      in_word = true;
      split.back() += c;
    }
  }
  if (quoted || split.empty()) return std::nullopt;
  // The placeholders, one word at a time.
  std::vector<std::string> words;
  for (const std::string& word : split) {
    std::string filled;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%') {
        filled += word[i];
        continue;
      }
      if (i + 1 == word.size()) return std::nullopt;
      switch (word[++i]) {
        case 'f':
          filled += kFile;
          break;
        case 'n':
          filled += kNode;
          break;
        case 't':
          filled += kMinutes;
          break;
        case 'h':
          if (!has_socket) return std::nullopt;
          filled += kSocket;
          break;
        case '%':
          filled += '%';
          break;
        default:
          return std::nullopt;
      }
    }
    words.push_back(filled);
  }
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const bool has_socket = (data[0] & 1) != 0;
  // A door entry is a line: COMMAND is kept to a few hundred bytes, as the
  // room the words are made in holds them and their values.
  const std::string_view command(reinterpret_cast<const char*>(data) + 1,
                                 std::min<std::size_t>(size - 1, 200));
  const auto stated = StatedWords(command, has_socket);
  const auto refusal = korvanex::CheckDoorCommand(command, has_socket);
  Check(stated.has_value() == !refusal.has_value());
  if (!stated) return 0;

  korvanex::DoorCommand expanded;
  korvanex::ExpandDoorCommand(command,
                              {.file = kFile,
                               .node = kNode,
                               .minutes = kMinutes,
                               .socket = has_socket ? kSocket : ""},
                              expanded);
  Check(expanded.word_count == stated->size());
  std::string joined;
  for (const std::string& word : *stated) {
    joined += word;
    joined += '\0';
  }
  Check(expanded.words.view() == joined);
  return 0;
}
