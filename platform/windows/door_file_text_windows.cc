#include <windows.h>

#include <algorithm>

#include "common/utf8_text.h"
#include "platform/door_file_text.h"
#include "platform/tail_cut.h"
#include "platform/windows/code_page.h"

namespace korvanex {

// Notepad and today's editors write UTF-8, older ones the ANSI code page;
// DOS door programs read the OEM code page, as the command line's names
// are written.
void ToDoorFileText(std::span<std::string* const> texts) {
  const bool utf8 = std::all_of(texts.begin(), texts.end(), [](auto* text) {
    return FromCodePage(*text, CP_UTF8, true).has_value();
  });
  const unsigned source = utf8 ? CP_UTF8 : ::GetACP();
  for (std::string* text : texts) {
    const auto wide = FromCodePage(*text, source, false);
    if (!wide) continue;
    if (auto oem = InCodePage(*wide, ::GetOEMCP())) *text = std::move(*oem);
  }
}

}  // namespace korvanex

namespace korvanex {

bool CanWriteAsUtf8(std::string_view) { return true; }

std::string AsUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  if (const auto wide = FromCodePage(text, ::GetOEMCP(), false)) {
    if (auto utf8 = InCodePage(*wide, CP_UTF8)) return std::move(*utf8);
  }
  return std::string(text);
}

// A name keeps the bytes its source gave: UTF-8 from a board's UTF-8 file,
// else the OEM code page, whose lead bytes a double-byte page has.
std::size_t DoorFileTextCutLength(std::string_view text, std::size_t limit) {
  const unsigned code_page = ::GetOEMCP();
  if (code_page == CP_UTF8 || IsValidUtf8(text)) {
    return Utf8CutLength(text, limit);
  }
  return DoubleByteCutLength(text, limit, [code_page](unsigned char byte) {
    return ::IsDBCSLeadByteEx(code_page, byte) != 0;
  });
}

}  // namespace korvanex
