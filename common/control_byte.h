#ifndef KORVANEX_COMMON_CONTROL_BYTE_H_
#define KORVANEX_COMMON_CONTROL_BYTE_H_

namespace korvanex {

// Whether a byte is a control byte, 0 to 31 or 127: one that no name,
// field or line of a door file may hold.
constexpr bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_CONTROL_BYTE_H_
