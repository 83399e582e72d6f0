#include "cmdline/door_command.h"

#include <algorithm>

#include "common/control_byte.h"

namespace korvanex {
namespace {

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

// Appends text to out with its placeholders replaced, the path of the door
// file quoted when quote_file is set. A % at the end stays as it is.
template <std::size_t kRoom>
void Fill(std::string_view text, const DoorCommandValues& values,
          bool quote_file, InlineText<kRoom>& out,
          DoorCommandShell shell = DoorCommandShell::kSystem) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t percent = text.find('%', i);
    const std::size_t plain_end =
        percent == std::string_view::npos || percent + 1 == text.size()
            ? text.size()
            : percent;
    out.Append(text.substr(i, plain_end - i));
    if (plain_end == text.size()) return;
    const char letter = text[percent + 1];
    const std::string_view value =
        letter == '%' && shell == DoorCommandShell::kDosBox
            ? std::string_view("%%")
            : Placeholder(letter, values).value_or("");
    if (letter == 'f' && quote_file) out.Append("\"");
    out.Append(value);
    if (letter == 'f' && quote_file) out.Append("\"");
    i = percent + 1;
  }
}

// Calls word(text) for each word of COMMAND as written, before the
// placeholders: a word is a run of parts without an unquoted blank, each
// part either plain text or the inside of a pair of quotes. Returns false
// for a quote left open.
template <typename Word>
bool SplitWords(std::string_view command, Word word) {
  std::size_t i = 0;
  for (;;) {
    while (i < command.size() && command[i] == ' ') ++i;
    if (i == command.size()) return true;
    // The parts of one word, handed over one at a time; the last call of a
    // word has at_end set.
    for (;;) {
      if (command[i] == '"') {
        const std::size_t close = command.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        word(command.substr(i + 1, close - i - 1), false);
        i = close + 1;
      } else {
        // A blank or a quote ends the plain part; the library's search for
        // either of two bytes costs a call for each byte of a long path.
        std::size_t stop = i;
        while (stop < command.size() && command[stop] != ' ' &&
               command[stop] != '"') {
          ++stop;
        }
        word(command.substr(i, stop - i), false);
        i = stop;
      }
      if (i == command.size() || command[i] == ' ') break;
    }
    word(std::string_view(), true);
  }
}

}  // namespace

std::optional<Refusal> CheckDoorCommand(std::string_view command,
                                        bool has_socket) {
  if (HoldsControlBytes(command)) {
    return Refusal("the --run command holds a control byte");
  }
  std::size_t words = 0;
  if (!SplitWords(command, [&words](std::string_view, bool at_end) {
        if (at_end) ++words;
      })) {
    return Refusal("the --run command leaves a double quote open");
  }
  if (words == 0) return Refusal("--run needs the door's command");
  const DoorCommandValues probe{"", "", "", has_socket ? "1" : ""};
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] != '%') continue;
    if (i + 1 == command.size())
      return Refusal("the --run command ends in a %");
    const char letter = command[++i];
    if (!Placeholder(letter, probe)) {
      return Refusal({"%", std::string_view(&letter, 1),
                      " is not a placeholder of --run (%f, %n, %h, %t, %%)"});
    }
    if (letter == 'h' && !has_socket)
      return Refusal("%h of --run needs --socket");
  }
  return std::nullopt;
}

bool UsesPlaceholder(std::string_view command, char letter) {
  for (std::size_t i = 0; i + 1 < command.size(); ++i) {
    if (command[i] != '%') continue;
    if (command[++i] == letter) return true;
  }
  return false;
}

std::optional<Refusal> CheckPlaceholderValues(std::string_view command,
                                              std::string_view node,
                                              std::string_view minutes) {
  const auto whole = [](std::string_view value) {
    return !value.empty() &&
           std::all_of(value.begin(), value.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  for (std::size_t i = 0; i + 1 < command.size(); ++i) {
    if (command[i] != '%') continue;
    const char letter = command[++i];
    if (letter == 't' && !whole(minutes)) {
      return Refusal(
          {"%t of --run needs a whole number of minutes, not ", minutes});
    }
    if (letter == 'n' && !whole(node)) {
      return Refusal({"%n of --run needs a whole node number, not ", node});
    }
  }
  return std::nullopt;
}

void ExpandDoorCommand(std::string_view command,
                       const DoorCommandValues& values, DoorCommand& expanded,
                       DoorCommandShell shell) {
  // A placeholder never spans two parts of a word: the check refuses a %
  // before a quote or a blank, so each part is filled by itself.
  SplitWords(command, [&](std::string_view part, bool at_end) {
    if (at_end) {
      expanded.words.Append(std::string_view("\0", 1));
      ++expanded.word_count;
    } else {
      Fill(part, values, false, expanded.words);
    }
  });
  const std::size_t first = command.find_first_not_of(' ');
  const std::size_t last = command.find_last_not_of(' ');
  if (first != std::string_view::npos) {
    Fill(command.substr(first, last - first + 1), values,
         shell == DoorCommandShell::kSystem, expanded.line, shell);
  }
}

}  // namespace korvanex
