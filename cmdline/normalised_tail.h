#ifndef KORVANEX_CMDLINE_NORMALISED_TAIL_H_
#define KORVANEX_CMDLINE_NORMALISED_TAIL_H_

#include <span>
#include <string_view>

namespace korvanex {

// A command tail as the run reads it.
struct NormalisedTail {
  std::string_view text;
  // True when text holds a control byte (1 to 31, or 127) or a C1 control
  // in UTF-8 (C2 80 to C2 9F). Such a byte in a caller's name would break
  // the line structure of a door file or reach the door's screen as a
  // terminal command, so a tail that holds one is refused.
  bool has_control_bytes = false;
};

// Normalises a raw command tail in place:
//  1. leading blanks (code 32 only; a TAB is not a blank) are dropped;
//  2. the text is cut at the first CR or NUL;
//  3. every lower-case letter a to z becomes upper case;
// and nothing else changes: blanks inside and at the end stay, other bytes
// stay as they are. The text is a view into tail; a tail of blanks only
// becomes empty. One pass over the bytes does all of it and notes the
// control bytes on the way.
NormalisedTail NormaliseCommandTail(std::span<char> tail);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_NORMALISED_TAIL_H_
