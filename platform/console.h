#ifndef KORVANEX_PLATFORM_CONSOLE_H_
#define KORVANEX_PLATFORM_CONSOLE_H_

#include <string_view>

namespace korvanex {

// Standard input and output, and the display behind them. Screens are
// rendered to bytes first and handed over in one call. Output that standard
// output cannot take is dropped: the door file is what the run is for.
class Console {
 public:
  // Writes bytes to standard output as they are.
  virtual void Write(std::string_view bytes) = 0;

  // Shows a screen of lines. When standard output is the display, the
  // display is cleared first, the lines start at row 1, column 1, and the
  // cursor is then placed at column 1 of cursor_row unless that is 0; the
  // display is left in the mode it was found in. Otherwise the lines alone
  // are written, so a redirected output holds exactly them.
  virtual void ShowScreen(std::string_view lines, int cursor_row) = 0;

  // Writes a text whose lines end in LF to standard output, each line end
  // as the system's (CR LF on Windows). Returns whether all of it was
  // taken.
  virtual bool WriteText(std::string_view text) = 0;

  // Writes text and the system's line end to standard error, where board
  // software logs what went wrong with a door.
  virtual void WriteErrorLine(std::string_view text) = 0;

  // True when standard output is the display.
  virtual bool OutputIsDisplay() = 0;

  // True when standard input is the keyboard of the console.
  virtual bool InputIsKeyboard() = 0;

  // Discards keys typed earlier, then waits for one keystroke without
  // echoing it.
  virtual void AwaitKeystroke() = 0;

 protected:
  // Never destroyed through this interface: the system's lives as long as
  // the process, with nothing to run at its end.
  ~Console() = default;
};

// The console of the process the program runs in.
Console& SystemConsole();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_CONSOLE_H_
