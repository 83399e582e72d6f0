#include "platform/caller_line.h"

#include <cstring>

namespace korvanex {
namespace {

// CP437's characters for the bytes 128 to 255.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Telnet's bytes of command.
constexpr unsigned char kIac = 255;
constexpr unsigned char kSb = 250;
constexpr unsigned char kWill = 251;  // WILL, WONT, DO and DONT: 251-254
constexpr unsigned char kNaws = 31;   // the window-size option

// The CP437 byte of a character, or '?' for one CP437 lacks.
char Cp437Byte(char32_t character) {
  if (character < 0x80) return static_cast<char>(character);
  for (unsigned i = 0; i < 128; ++i) {
    if (kCp437High[i] == character) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// How many bytes a UTF-8 character that starts with lead has, or 0 for a
// byte that starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the second byte of a character that starts with lead keeps it
// the shortest form of a Unicode character (no overlong form, no
// surrogate, nothing past U+10FFFF).
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0;
    case 0xED:
      return second <= 0x9F;
    case 0xF0:
      return second >= 0x90;
    case 0xF4:
      return second <= 0x8F;
    default:
      return true;
  }
}

}  // namespace

char32_t Cp437Character(unsigned char byte) {
  return byte < 0x80 ? byte : kCp437High[byte - 0x80];
}

char* FromCaller::PassData(unsigned char byte, char* out) {
  if (!rules_.utf8) {
    *out++ = static_cast<char>(byte);
    return out;
  }
  if (held_size_ > 0) {
    const bool continues = byte >= 0x80 && byte <= 0xBF &&
                           (held_size_ > 1 || SecondByteFits(held_[0], byte));
    if (continues) {
      held_[held_size_++] = byte;
      if (held_size_ < held_wanted_) return out;
      char32_t character = held_[0] & (0xFF >> (held_wanted_ + 1));
      for (std::size_t i = 1; i < held_wanted_; ++i) {
        character = (character << 6) | (held_[i] & 0x3F);
      }
      held_size_ = 0;
      *out++ = Cp437Byte(character);
      return out;
    }
    // The character broke off: it is one '?', and the byte starts anew.
    held_size_ = 0;
    *out++ = '?';
  }
  if (byte < 0x80) {
    *out++ = static_cast<char>(byte);
  } else if (const std::size_t length = Utf8Length(byte); length != 0) {
    held_[0] = byte;
    held_size_ = 1;
    held_wanted_ = length;
  } else {
    *out++ = '?';
  }
  return out;
}

void FromCaller::EndSubnegotiation() {
  if (sub_size_ == 5 && sub_[0] == kNaws) {
    window_ = WindowSize{static_cast<std::uint16_t>(sub_[1] << 8 | sub_[2]),
                         static_cast<std::uint16_t>(sub_[3] << 8 | sub_[4])};
  }
  sub_size_ = 0;
  telnet_ = Telnet::kData;
}

std::size_t FromCaller::Pass(std::string_view bytes, char* out) {
  char* const start = out;
  if (!rules_.telnet && !rules_.utf8) {
    std::memcpy(out, bytes.data(), bytes.size());
    return bytes.size();
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Plain data under telnet alone passes as a run, up to the next byte
    // that may start a rule.
    if (!rules_.utf8 && telnet_ == Telnet::kData && !after_cr_) {
      std::size_t end = at;
      while (end < bytes.size() && bytes[end] != '\xff' && bytes[end] != '\r') {
        ++end;
      }
      std::memcpy(out, bytes.data() + at, end - at);
      out += end - at;
      at = end;
      if (at == bytes.size()) break;
    }
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!rules_.telnet) {
      out = PassData(byte, out);
      continue;
    }
    switch (telnet_) {
      case Telnet::kData:
        if (byte == kIac) {
          telnet_ = Telnet::kCommand;
          break;
        }
        // CR NUL is a telnet caller's Enter: the door gets the CR.
        if (after_cr_ && byte == 0) {
          after_cr_ = false;
          break;
        }
        after_cr_ = byte == '\r';
        out = PassData(byte, out);
        break;
      case Telnet::kCommand:
        after_cr_ = false;
        if (byte == kIac) {
          telnet_ = Telnet::kData;
          out = PassData(byte, out);
        } else if (byte == kSb) {
          telnet_ = Telnet::kSub;
          sub_size_ = 0;
        } else if (byte >= kWill) {
          telnet_ = Telnet::kOption;
        } else {
          telnet_ = Telnet::kData;
        }
        break;
      case Telnet::kOption:
        telnet_ = Telnet::kData;
        break;
      case Telnet::kSub:
        if (byte == kIac) {
          telnet_ = Telnet::kSubCommand;
        } else if (sub_size_ < sizeof sub_) {
          sub_[sub_size_++] = byte;
        } else {
          sub_size_ = sizeof sub_ + 1;  // too long to be a window size
        }
        break;
      case Telnet::kSubCommand:
        if (byte == kIac) {
          // A doubled 0xFF inside the subnegotiation is one of its bytes.
          telnet_ = Telnet::kSub;
          if (sub_size_ < sizeof sub_) sub_[sub_size_++] = byte;
        } else {
          // IAC SE ends it; so, taken as its end, does any other command.
          EndSubnegotiation();
        }
        break;
    }
  }
  return static_cast<std::size_t>(out - start);
}

std::optional<WindowSize> FromCaller::TakeWindowSize() {
  std::optional<WindowSize> taken = window_;
  window_.reset();
  return taken;
}

std::size_t ToCaller::Pass(std::string_view bytes, char* out) const {
  char* const start = out;
  if (!rules_.telnet && !rules_.utf8) {
    std::memcpy(out, bytes.data(), bytes.size());
    return bytes.size();
  }
  if (!rules_.utf8) {
    // Telnet alone: runs without a 0xFF pass whole.
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const void* found = std::memchr(rest.data(), kIac, rest.size());
      const std::size_t run =
          found == nullptr ? rest.size()
                           : static_cast<std::size_t>(
                                 static_cast<const char*>(found) - rest.data());
      std::memcpy(out, rest.data(), run);
      out += run;
      rest.remove_prefix(run);
      if (rest.empty()) break;
      *out++ = static_cast<char>(kIac);
      *out++ = static_cast<char>(kIac);
      rest.remove_prefix(1);
    }
    return static_cast<std::size_t>(out - start);
  }
  for (const char each : bytes) {
    const auto byte = static_cast<unsigned char>(each);
    if (rules_.utf8 && byte >= 0x80) {
      const char32_t character = kCp437High[byte - 0x80];
      if (character < 0x800) {
        *out++ = static_cast<char>(0xC0 | (character >> 6));
      } else {
        *out++ = static_cast<char>(0xE0 | (character >> 12));
        *out++ = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
      }
      *out++ = static_cast<char>(0x80 | (character & 0x3F));
    } else if (rules_.telnet && byte == kIac) {
      *out++ = static_cast<char>(kIac);
      *out++ = static_cast<char>(kIac);
    } else {
      *out++ = each;
    }
  }
  return static_cast<std::size_t>(out - start);
}

}  // namespace korvanex
