#include <windows.h>

#include <algorithm>

#include "platform/door_file_text.h"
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
