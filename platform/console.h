#ifndef KORVANEX_PLATFORM_CONSOLE_H_
#define KORVANEX_PLATFORM_CONSOLE_H_

#include <string_view>

namespace korvanex {

// Standard input and output, and the display behind them. Screens are
// rendered to bytes first and handed over in one call.
class Console {
 public:
  virtual ~Console() = default;

  // Writes bytes to standard output as they are. A console that cannot take
  // them drops them: the door file is what the run is for.
  virtual void Write(std::string_view bytes) = 0;

  // True when standard output is the display, so that clearing it and
  // placing its cursor mean something there.
  virtual bool OutputIsDisplay() = 0;

  // True when standard input is the keyboard of the console.
  virtual bool InputIsKeyboard() = 0;

  // Discards keys typed earlier, then waits for one keystroke without
  // echoing it.
  virtual void AwaitKeystroke() = 0;
};

// The console of the process the program runs in.
Console& SystemConsole();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_CONSOLE_H_
