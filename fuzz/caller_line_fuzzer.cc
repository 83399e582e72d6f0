// Feeds any byte string to the caller line's rules, in pieces, and checks
// what the door and the caller get against a statement of the rules
// written from the README, never from the code, that reads the whole input
// at once: so that a rule that breaks where a read ends is caught too.
//
// The first byte chooses the rules (bit 0 telnet, bit 1 UTF-8) and the
// size of the pieces (its upper bits, 1 to 32 bytes); the rest is the
// caller's bytes, and also the door's.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/caller_line.h"

namespace {

using korvanex::CallerLineRules;
using korvanex::FromCaller;
using korvanex::ToCaller;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The README's telnet rules over the caller's bytes: IAC IAC is one 0xFF;
// IAC WILL, WONT, DO or DONT and the option byte are removed; IAC SB starts
// a subnegotiation that runs to the next IAC and a byte other than IAC (IAC
// IAC inside it is one of its bytes), all removed, a window-size report (SB
// 31 and four bytes) taken; IAC and any other byte are removed; CR and then
// NUL, nothing between them, is CR. A command the input ends inside is
// removed.
std::string StatedTelnet(std::string_view bytes, std::string& window) {
  std::string data;
  bool after_cr = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte != 0xFF) {
      if (!(after_cr && byte == 0)) data += static_cast<char>(byte);
      after_cr = !(after_cr && byte == 0) && byte == '\r';
      ++at;
      continue;
    }
    after_cr = false;
    if (at + 1 >= bytes.size()) break;
    const auto command = static_cast<unsigned char>(bytes[at + 1]);
    if (command == 0xFF) {
      data += '\xff';
      at += 2;
    } else if (command >= 251) {
      at += 3;
    } else if (command == 250) {
      std::string sub;
      std::size_t end = at + 2;
      bool ended = false;
      while (end < bytes.size()) {
        if (bytes[end] != '\xff') {
          sub += bytes[end++];
          continue;
        }
        if (end + 1 >= bytes.size()) break;
        if (bytes[end + 1] == '\xff') {
          sub += '\xff';
          end += 2;
          continue;
        }
        ended = true;
        end += 2;
        break;
      }
      if (!ended) break;
      if (sub.size() == 5 && sub[0] == 31) {
        const auto value = [&sub](std::size_t i) {
          return static_cast<unsigned char>(sub[i]) * 256 +
                 static_cast<unsigned char>(sub[i + 1]);
        };
        window = std::to_string(value(1)) + "x" + std::to_string(value(3));
      }
      at = end;
    } else {
      at += 2;
    }
  }
  return data;
}

// CP437's characters for 128 to 255, as the README's table of them.
constexpr char16_t kCp437[128] = {
    0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,   0xEA,
    0xEB,   0xE8,   0xEF,   0xEE,   0xEC,   0xC4,   0xC5,   0xC9,   0xE6,
    0xC6,   0xF4,   0xF6,   0xF2,   0xFB,   0xF9,   0xFF,   0xD6,   0xDC,
    0xA2,   0xA3,   0xA5,   0x20A7, 0x192,  0xE1,   0xED,   0xF3,   0xFA,
    0xF1,   0xD1,   0xAA,   0xBA,   0xBF,   0x2310, 0xAC,   0xBD,   0xBC,
    0xA1,   0xAB,   0xBB,   0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
    0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x3B1,  0xDF,   0x393,
    0x3C0,  0x3A3,  0x3C3,  0xB5,   0x3C4,  0x3A6,  0x398,  0x3A9,  0x3B4,
    0x221E, 0x3C6,  0x3B5,  0x2229, 0x2261, 0xB1,   0x2265, 0x2264, 0x2320,
    0x2321, 0xF7,   0x2248, 0xB0,   0x2219, 0xB7,   0x221A, 0x207F, 0xB2,
    0x25A0, 0xA0};

// The README's UTF-8 rule: each character in its shortest form becomes its
// CP437 byte, or '?' when CP437 lacks it; every byte that starts no
// character, and every character broken off before its end, is one '?',
// the byte that broke it read anew. A character the input ends inside
// gives nothing yet.
std::string StatedCp437(std::string_view bytes) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++at;
      continue;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0) {
      out += '?';
      ++at;
      continue;
    }
    std::size_t taken = 1;
    char32_t character = lead & (0xFF >> (length + 1));
    while (taken < length && at + taken < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[at + taken]);
      const char32_t so_far = (character << 6) | (next & 0x3F);
      const bool continues = next >= 0x80 && next <= 0xBF;
      // The second byte keeps the form the shortest and the character a
      // Unicode one: no overlong form, no surrogate, nothing past U+10FFFF.
      const bool fits =
          taken > 1 ||
          ((lead != 0xE0 || next >= 0xA0) && (lead != 0xED || next <= 0x9F) &&
           (lead != 0xF0 || next >= 0x90) && (lead != 0xF4 || next <= 0x8F));
      if (!continues || !fits) break;
      character = so_far;
      ++taken;
    }
    if (taken == length) {
      char byte = '?';
      for (unsigned i = 0; i < 128; ++i) {
        if (kCp437[i] == character) byte = static_cast<char>(0x80 + i);
      }
      out += byte;
      at += length;
    } else if (at + taken == bytes.size()) {
      break;  // held until it is whole
    } else {
      out += '?';
      at += taken;
    }
  }
  return out;
}

// The README's rules toward the caller: with UTF-8 each byte 128 to 255 as
// its CP437 character in UTF-8; with telnet (and no UTF-8, which has no
// 0xFF) each 0xFF doubled.
std::string StatedToCaller(std::string_view bytes, CallerLineRules rules) {
  std::string out;
  for (const char each : bytes) {
    const auto byte = static_cast<unsigned char>(each);
    if (rules.utf8 && byte >= 0x80) {
      const char32_t c = kCp437[byte - 0x80];
      if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
      } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      }
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (rules.telnet && byte == 0xFF) {
      out += "\xff\xff";
    } else {
      out += each;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const CallerLineRules rules{.telnet = (data[0] & 1) != 0,
                              .utf8 = (data[0] & 2) != 0};
  const std::size_t piece = 1 + (data[0] >> 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);

  FromCaller from(rules);
  std::string to_door;
  std::string window = "none";
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::string_view part = bytes.substr(at, piece);
    std::string out(part.size() + FromCaller::kMostHeld, '\0');
    const std::size_t written = from.Pass(part, out.data());
    Check(written <= out.size());
    to_door.append(out.data(), written);
    if (const auto size_told = from.TakeWindowSize()) {
      window = std::to_string(size_told->columns) + "x" +
               std::to_string(size_told->rows);
    }
  }
  std::string stated_window = "none";
  const std::string data_bytes =
      rules.telnet ? StatedTelnet(bytes, stated_window) : std::string(bytes);
  Check(to_door == (rules.utf8 ? StatedCp437(data_bytes) : data_bytes));
  Check(window == stated_window);

  std::string to_caller(bytes.size() * ToCaller::kMostPerByte, '\0');
  to_caller.resize(ToCaller(rules).Pass(bytes, to_caller.data()));
  Check(to_caller == StatedToCaller(bytes, rules));
  return 0;
}
