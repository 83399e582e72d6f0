#include <windows.h>

#include "platform/console.h"

namespace korvanex {
namespace {

// Standard output is the display when it is a console that takes the
// virtual-terminal sequences for clearing it and placing the cursor; an older
// console gets the screen's lines without them.
class WindowsConsole final : public Console {
 public:
  WindowsConsole()
      : output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
        input_(::GetStdHandle(STD_INPUT_HANDLE)) {
    DWORD mode = 0;
    if (::GetConsoleMode(output_, &mode)) {
      output_is_display_ =
          ::SetConsoleMode(output_, mode | ENABLE_PROCESSED_OUTPUT |
                                        ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
    input_is_keyboard_ = ::GetConsoleMode(input_, &mode) != 0;
  }

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      if (!::WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()),
                       &written, nullptr) ||
          written == 0) {
        return;
      }
      bytes.remove_prefix(written);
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
