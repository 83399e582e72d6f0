#ifndef KORVANEX_FUZZ_CONTROL_STATEMENT_H_
#define KORVANEX_FUZZ_CONTROL_STATEMENT_H_

// Which bytes the README says no name, line or field may hold, stated
// apart from the program's own check for the fuzzers that compare with it.

#include <cstddef>
#include <string_view>

namespace korvanex::fuzzing {

// A byte below the blank or DEL, or a C1 control in UTF-8: C2 followed by
// 80 to 9F.
inline bool HasControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 32 || byte == 127) return true;
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_CONTROL_STATEMENT_H_
