#ifndef KORVANEX_PLATFORM_WINDOWS_WIDE_TEXT_H_
#define KORVANEX_PLATFORM_WINDOWS_WIDE_TEXT_H_

#include <windows.h>

#include <string>
#include <string_view>

namespace korvanex {

// A name or command line as the program holds it, UTF-8, in the system's
// wide characters, so that whatever the sysop gives reaches Windows whole.
inline std::wstring WideText(std::string_view text) {
  if (text.empty()) return {};
  const int length = ::MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        wide.data(), length);
  return wide;
}

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_WIDE_TEXT_H_
