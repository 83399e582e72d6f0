#include "platform/windows/code_page.h"

#include <windows.h>

#include <algorithm>

namespace korvanex {
namespace {

// A character outside the Basic Multilingual Plane, which no single- or
// double-byte code page has, is two UTF-16 units; each would become a "?"
// of its own. It becomes one "?", as any other character the code page
// lacks.
std::wstring WithOneUnitPerCharacter(std::wstring_view text) {
  std::wstring units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t unit = text[i];
    if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.size() &&
        text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
      units += L'?';
      ++i;
    } else {
      units += unit;
    }
  }
  return units;
}

}  // namespace

std::optional<std::string> InCodePage(std::wstring_view text,
                                      unsigned code_page) {
  if (text.empty()) return std::string();
  // The UTF code pages have every character and take neither a replacement
  // nor the flag that refuses look-alikes.
  const bool utf = code_page == CP_UTF8 || code_page == CP_UTF7;
  const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* replacement = utf ? nullptr : "?";
  std::wstring units;
  const bool has_surrogates = std::any_of(
      text.begin(), text.end(),
      [](wchar_t unit) { return unit >= 0xd800 && unit <= 0xdfff; });
  if (!utf && has_surrogates) {
    units = WithOneUnitPerCharacter(text);
    text = units;
  }
  const int wide_length = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(code_page, flags, text.data(), wide_length, nullptr,
                            0, replacement, nullptr);
  if (length <= 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (::WideCharToMultiByte(code_page, flags, text.data(), wide_length,
                            bytes.data(), length, replacement,
                            nullptr) != length) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::wstring> FromCodePage(std::string_view bytes,
                                         unsigned code_page, bool strict) {
  if (bytes.empty()) return std::wstring();
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(bytes.size());
  const int length =
      ::MultiByteToWideChar(code_page, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (::MultiByteToWideChar(code_page, flags, bytes.data(), size, wide.data(),
                            length) != length) {
    return std::nullopt;
  }
  return wide;
}

}  // namespace korvanex
