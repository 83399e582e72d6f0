#ifndef KORVANEX_PLATFORM_CALLER_LINE_H_
#define KORVANEX_PLATFORM_CALLER_LINE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvanex {

// How a caller korvanex relays for a door speaks.
struct CallerLineRules {
  // The caller is a telnet connection, whose board has negotiated: its
  // commands are removed on the way in, a 0xFF is doubled on the way out.
  bool telnet = false;
  // The caller's terminal is UTF-8, the door's bytes CP437.
  bool utf8 = false;
};

// The size of the caller's window, from its telnet window-size report.
struct WindowSize {
  std::uint16_t columns = 0;
  std::uint16_t rows = 0;
};

// The caller's bytes on their way to the door, under the rules:
//  - telnet: IAC IAC is one 0xFF; every other command is removed, an
//    option's (WILL, WONT, DO, DONT and the option) and a subnegotiation's
//    (SB ... IAC SE) whole, a window-size report (SB 31) kept for
//    TakeWindowSize; CR NUL is CR.
//  - utf8: UTF-8 becomes CP437; a character CP437 lacks, and every byte or
//    sequence that is not UTF-8, is one '?'; a character split between two
//    calls is kept until it is whole.
// Either state may span calls.
class FromCaller {
 public:
  // The most bytes one call may add beyond those it is given: a character
  // held back from an earlier call.
  static constexpr std::size_t kMostHeld = 3;

  explicit FromCaller(CallerLineRules rules) : rules_(rules) {}

  // Writes what the door gets of bytes to out, which has room for
  // bytes.size() + kMostHeld; returns how many it wrote.
  std::size_t Pass(std::string_view bytes, char* out);

  // The last window size the caller reported since the last take.
  std::optional<WindowSize> TakeWindowSize();

 private:
  enum class Telnet { kData, kCommand, kOption, kSub, kSubCommand };

  // Passes one byte of the caller's data on through the UTF-8 rule.
  char* PassData(unsigned char byte, char* out);
  void EndSubnegotiation();

  CallerLineRules rules_;
  Telnet telnet_ = Telnet::kData;
  bool after_cr_ = false;
  // The subnegotiation read so far (its first bytes), and its length.
  unsigned char sub_[8] = {};
  std::size_t sub_size_ = 0;
  std::optional<WindowSize> window_;
  // A UTF-8 character begun: its bytes so far, and how many it has.
  unsigned char held_[4] = {};
  std::size_t held_size_ = 0;
  std::size_t held_wanted_ = 0;
};

// The door's bytes on their way to the caller, under the rules: with utf8
// the bytes 128 to 255 as CP437's characters in UTF-8 (the controls below
// 32 and 127 unchanged); with telnet a 0xFF as IAC IAC.
class ToCaller {
 public:
  // The most bytes one byte of the door's becomes.
  static constexpr std::size_t kMostPerByte = 3;

  explicit ToCaller(CallerLineRules rules) : rules_(rules) {}

  // Writes what the caller gets of bytes to out, which has room for
  // kMostPerByte times bytes.size(); returns how many it wrote.
  std::size_t Pass(std::string_view bytes, char* out) const;

 private:
  CallerLineRules rules_;
};

// The Unicode character of a CP437 byte from 128 to 255.
char32_t Cp437Character(unsigned char byte);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_CALLER_LINE_H_
