#ifndef KORVANEX_PLATFORM_WINDOWS_CODE_PAGE_H_
#define KORVANEX_PLATFORM_WINDOWS_CODE_PAGE_H_

#include <optional>
#include <string>
#include <string_view>

namespace korvanex {

// The text in the code page; a character the code page lacks becomes one
// "?", never a look-alike, also one of two UTF-16 units. Returns nullopt
// when the conversion fails.
std::optional<std::string> InCodePage(std::wstring_view text,
                                      unsigned code_page);

// The bytes read in the code page as UTF-16; with strict, nullopt unless
// they are valid in it.
std::optional<std::wstring> FromCodePage(std::string_view bytes,
                                         unsigned code_page, bool strict);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_CODE_PAGE_H_
