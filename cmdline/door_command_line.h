#ifndef KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_
#define KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_

#include <optional>
#include <string_view>

#include "common/door_request.h"

namespace korvanex {

// The door type keyword of a normalised tail: the text before its first
// blank, or the whole tail when it has none (a tail that cannot be cut).
std::string_view DoorTypeKeyword(std::string_view tail);

// Cuts the nine fields out of a non-empty normalised command tail.
//
// The positions of the first eight blanks (code 32) are recorded in slots
// p1 to p8, 1-based; a slot no blank filled holds 0, and 0 takes part in the
// arithmetic like any other value. With L the tail length, the cuts are, in
// this order:
//  1. door type  = substring(tail, 1, p1 - 1)
//  2. port       = substring(tail, p1 + 1, 1)
//  3. baud       = substring(tail, p2 + 1, p3 - p2 - 1)
//  4. graphics   = substring(tail, p3 + 1, 1)
//  5. security   = substring(tail, p4 + 1, p5 - p4 - 1)
//  6. time left  = substring(tail, p5 + 1, p6 - p5 - 1)
//  7. node       = substring(tail, p6 + 1, 1)
//  8. first name = substring(tail, p7 + 1, e - p7 - 1), e = p8, or L + 1
//                  when p8 is 0; empty when p7 is 0, as a tail with no blank
//                  after the node carries no name at all
//  9. last name  = " " when p8 is 0, else substring(tail, p8 + 1, L - p8)
// Under kStandard, port, graphics and node are whole words like the baud:
// port = substring(tail, p1 + 1, p2 - p1 - 1), graphics = substring(tail,
// p3 + 1, p4 - p3 - 1), node = substring(tail, p6 + 1, p7 - p6 - 1); with
// no blank after the node (p7 is 0) the node is not cut and stays empty,
// and so does the first name, which the check refuses.
// substring() takes a 1-based start; a start below 1 or a negative length
// cannot be cut, a start past the end or a length of 0 gives an empty text,
// and a length past the end stops there. Returns nullopt when a field cannot
// be cut: RunError 5, "Illegal function call". The request's fields are
// views into tail, which must outlive it.
std::optional<DoorRequest> ParseDoorCommandLine(std::string_view tail,
                                                FieldRules rules);

// The fields of a door line that have rules.
enum class DoorField {
  kPort,
  kBaud,
  kGraphics,
  kNode,
  kFirstName,
  kSecurity,
  kTimeLeft
};

// Why a request was refused: the first field off its rule, its name in the
// line on standard error, its value, and what the rule takes.
struct FieldRefusal {
  DoorField which;
  std::string_view field;
  std::string_view value;
  std::string_view accepted;
  bool operator==(const FieldRefusal&) const = default;
};

// Checks the fields of a request whose door type is known, in this order,
// and gives the first one refused, or nullopt when all are accepted:
//  1. port: "0" to "4";
//  2. baud: kClassic "300", "1200" or "2400"; kStandard a whole number from
//     300 to 999999 without a leading zero, or "0" when the port is "0";
//  3. graphics: "C", "M" or "N";
//  4. node: kClassic "0" to "9"; kStandard a whole number from 0 to 255
//     without a leading zero;
//  5. first name: not empty;
//  6. kStandard only: security, then time left, each 1 to 5 digits.
// Every comparison is of whole texts, byte for byte.
std::optional<FieldRefusal> ValidateDoorRequest(const DoorRequest& request,
                                                FieldRules rules);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_
