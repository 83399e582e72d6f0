#include "cmdline/door_command.h"

#include <algorithm>

#include "common/control_byte.h"

namespace korvanex {
namespace {

// COMMAND's words as written, before the placeholders, or nullopt when a
// quote is left open.
std::optional<std::vector<std::string>> SplitWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : command) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted) return std::nullopt;
  if (in_word) words.push_back(std::move(word));
  return words;
}

// The value of the placeholder letter, or nullopt for a letter that is none.
std::optional<std::string_view> Placeholder(char letter,
                                            const DoorCommandValues& values) {
  switch (letter) {
    case 'f':
      return values.file;
    case 'n':
      return values.node;
    case 'h':
      return values.socket;
    case 't':
      return values.minutes;
    case '%':
      return std::string_view("%");
    default:
      return std::nullopt;
  }
}

// Replaces the placeholders of text, the path of the door file quoted when
// quote_file is set.
std::string Fill(std::string_view text, const DoorCommandValues& values,
                 bool quote_file) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 == text.size()) {
      filled += text[i];
      continue;
    }
    const char letter = text[++i];
    const std::string_view value = Placeholder(letter, values).value_or("");
    if (letter == 'f' && quote_file) {
      ((filled += '"') += value) += '"';
    } else {
      filled += value;
    }
  }
  return filled;
}

}  // namespace

std::optional<std::string> CheckDoorCommand(std::string_view command,
                                            bool has_socket) {
  if (std::any_of(command.begin(), command.end(), IsControlByte)) {
    return "the --run command holds a control byte";
  }
  const auto words = SplitWords(command);
  if (!words) return "the --run command leaves a double quote open";
  if (words->empty()) return "--run needs the door's command";
  const DoorCommandValues probe{"", "", "", has_socket ? "1" : ""};
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] != '%') continue;
    if (i + 1 == command.size()) return "the --run command ends in a %";
    const char letter = command[++i];
    if (!Placeholder(letter, probe)) {
      return std::string("%") + letter +
             " is not a placeholder of --run (%f, %n, %h, %t, %%)";
    }
    if (letter == 'h' && !has_socket) return "%h of --run needs --socket";
  }
  return std::nullopt;
}

DoorCommand ExpandDoorCommand(std::string_view command,
                              const DoorCommandValues& values) {
  DoorCommand expanded;
  for (const std::string& word :
       SplitWords(command).value_or(std::vector<std::string>{})) {
    expanded.words.push_back(Fill(word, values, false));
  }
  const std::size_t first = command.find_first_not_of(' ');
  const std::size_t last = command.find_last_not_of(' ');
  if (first != std::string_view::npos) {
    expanded.line = Fill(command.substr(first, last - first + 1), values, true);
  }
  return expanded;
}

}  // namespace korvanex
