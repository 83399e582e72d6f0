#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/ansi_screen.h"
#include "platform/console.h"

namespace korvanex {
namespace {

// Writes bytes whole, or stops at the first refusal; returns whether all
// were taken.
bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()),
                     &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Standard output is the display when it is a console. Screens clear it and
// place its cursor with the virtual-terminal sequences where the console
// takes them, switched on only for the one write of the screen, so the host
// board's shared console is left in its own mode on every road; an older
// console is cleared and addressed through the console API instead.
class WindowsConsole final : public Console {
 public:
  WindowsConsole()
      : output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
        input_(::GetStdHandle(STD_INPUT_HANDLE)) {
    DWORD mode = 0;
    output_is_display_ = ::GetConsoleMode(output_, &mode) != 0;
    input_is_keyboard_ = ::GetConsoleMode(input_, &mode) != 0;
  }

  void Write(std::string_view bytes) override { WriteAll(output_, bytes); }

  bool WriteText(std::string_view text) override {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    return WriteAll(output_, lines);
  }

  // One write for the line and its end, so that lines of runs logged to
  // one file never mix; a line too long for the room goes in two.
  void WriteErrorLine(std::string_view text) override {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    char line[1100];
    if (text.size() + 2 <= sizeof line) {
      std::copy(text.begin(), text.end(), line);
      line[text.size()] = '\r';
      line[text.size() + 1] = '\n';
      WriteAll(error, std::string_view(line, text.size() + 2));
    } else if (WriteAll(error, text)) {
      WriteAll(error, "\r\n");
    }
  }

  void ShowScreen(std::string_view lines, int cursor_row) override {
    DWORD found_mode = 0;
    if (!output_is_display_ || !::GetConsoleMode(output_, &found_mode)) {
      Write(lines);
      return;
    }
    if (::SetConsoleMode(output_, found_mode | ENABLE_PROCESSED_OUTPUT |
                                      ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
      Write(AnsiScreen(lines, cursor_row));
      ::SetConsoleMode(output_, found_mode);
      return;
    }
    ClearThroughConsoleApi();
    Write(lines);
    if (cursor_row != 0) {
      ::SetConsoleCursorPosition(output_,
                                 COORD{0, static_cast<SHORT>(cursor_row - 1)});
    }
  }

  bool OutputIsDisplay() override { return output_is_display_; }

  bool InputIsKeyboard() override { return input_is_keyboard_; }

  void AwaitKeystroke() override {
    ::FlushConsoleInputBuffer(input_);
    for (;;) {
      INPUT_RECORD record{};
      DWORD count = 0;
      if (!::ReadConsoleInputW(input_, &record, 1, &count)) return;
      if (count == 1 && record.EventType == KEY_EVENT &&
          record.Event.KeyEvent.bKeyDown) {
        return;
      }
    }
  }

 private:
  // Blanks the whole screen buffer in its current colours and puts the
  // cursor at the top left.
  void ClearThroughConsoleApi() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(output_, &info)) return;
    const COORD origin{0, 0};
    const DWORD cells =
        static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    ::FillConsoleOutputCharacterA(output_, ' ', cells, origin, &done);
    ::FillConsoleOutputAttribute(output_, info.wAttributes, cells, origin,
                                 &done);
    ::SetConsoleCursorPosition(output_, origin);
  }

  HANDLE output_;
  HANDLE input_;
  bool output_is_display_ = false;
  bool input_is_keyboard_ = false;
};

}  // namespace

Console& SystemConsole() {
  static WindowsConsole console;
  return console;
}

}  // namespace korvanex
