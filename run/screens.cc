#include "run/screens.h"

#include <initializer_list>

#include "common/control_byte.h"
#include "common/inline_text.h"

namespace korvanex {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The usage screen with the longest echo fits.
constexpr std::size_t kTypicalScreenSize = 1024;

// Hands the tail to append as the screens echo it: a control byte in caret
// notation (^J for a line feed, ^? for DEL), a C1 control in UTF-8 with
// M- before the caret notation of its low seven bits (M-^[ for CSI, C2 9B),
// every other byte as it is.
template <typename Append>
void Echo(std::string_view tail, Append append) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const auto byte = static_cast<unsigned char>(tail[i]);
    if (byte == 0xC2 && i + 1 < tail.size() && IsC1SecondByte(tail[i + 1])) {
      append(tail.substr(start, i - start));
      const auto low = static_cast<unsigned char>(tail[i + 1]) & 0x7F;
      const char caret[] = {'M', '-', '^', static_cast<char>(low ^ 0x40)};
      append(std::string_view(caret, 4));
      start = ++i + 1;
      continue;
    }
    if (byte >= 32 && byte != 127) continue;
    append(tail.substr(start, i - start));
    const char caret[] = {'^', static_cast<char>(byte ^ 0x40)};
    append(std::string_view(caret, 2));
    start = i + 1;
  }
  append(tail.substr(start));
}

// A screen rendered to bytes and shown in one call; the console clears the
// display first and places the cursor afterwards when its output is the
// display.
class Screen {
 public:
  explicit Screen(Console& console) : console_(console) {}

  Screen& Line() { return Line({}); }

  Screen& Line(std::string_view text) { return Line({text}); }

  // Appends one line made of the pieces, and its line end.
  Screen& Line(std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) bytes_.Append(piece);
    bytes_.Append(kLineEnd);
    return *this;
  }

  // The echo of the tail, a control byte in caret notation.
  Screen& EchoLine(std::string_view tail) {
    bytes_.Append("You Entered This: ");
    Echo(tail, [this](std::string_view piece) { bytes_.Append(piece); });
    bytes_.Append(kLineEnd);
    return *this;
  }

  Screen& PlaceCursorOnRow(int row) {
    cursor_row_ = row;
    return *this;
  }

  void Show() { console_.ShowScreen(bytes_.view(), cursor_row_); }

 private:
  Console& console_;
  int cursor_row_ = 0;
  InlineText<kTypicalScreenSize> bytes_;
};

}  // namespace

std::string EchoText(std::string_view tail) {
  std::string echo;
  echo.reserve(tail.size());
  Echo(tail, [&echo](std::string_view piece) { echo += piece; });
  return echo;
}

void ShowUsageScreen(Console& console, std::string_view tail) {
  Screen screen(console);
  screen.Line("KORVANEX Version 1.0b April-27-89")
      .Line()
      .Line("COMMAND LINE PARAMETERS:")
      .Line()
      .Line("KORVANEX TYPE %P %B %G %A %M %O %N")
      .Line(
          "                    0-4  300-2400  C,M,N      0-255      1-255      "
          "0-9")
      .Line(
          "(GAP,WILDCAT,RBBS) (PORT) (BAUD) (GRAPHICS) (SECURITY) (TIME LEFT) "
          "(NODE)")
      .Line("(FIRST NAME LAST NAME)")
      .Line("More door types and options: korvanex --help");
  if (!tail.empty()) screen.Line().EchoLine(tail);
  screen.PlaceCursorOnRow(19).Show();
}

void ShowSuccessScreen(Console& console, std::string_view file_name,
                       BoardNames names) {
  Screen screen(console);
  if (names == BoardNames::kBuiltIn) {
    screen.Line("KORVANEX.CFG Not Found Using Defaults").Line();
  }
  screen.Line({"KORVANEX Successfully Generated ", file_name, " File"})
      .Line()
      .PlaceCursorOnRow(21)
      .Show();
}

void ShowParameterErrorScreen(Console& console, std::string_view tail) {
  Screen(console)
      .Line("You must not have entered all the command parameters right")
      .Line()
      .EchoLine(tail)
      .Line()
      .Line("Enter KORVANEX by itself for a list of parameters")
      .Show();
}

void ShowFatalReport(Console& console, const RunError& error) {
  InlineText<kTypicalScreenSize> report;
  report.Append(kLineEnd);
  report.Append(error.message());
  report.Append(" in module KORVANEX");
  report.Append(kLineEnd);
  const bool at_console =
      console.InputIsKeyboard() && console.OutputIsDisplay();
  if (at_console) {
    report.Append(kLineEnd);
    report.Append("Hit any key to return to system");
  }
  console.Write(report.view());
  if (at_console) {
    console.AwaitKeystroke();
    console.Write(kLineEnd);
  }
}

}  // namespace korvanex
