#ifndef KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_
#define KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_

#include <optional>
#include <string_view>

#include "common/door_request.h"

namespace korvanex {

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
// substring() takes a 1-based start; a start below 1 or a negative length
// cannot be cut, a start past the end or a length of 0 gives an empty text,
// and a length past the end stops there. Returns nullopt when a field cannot
// be cut: RunError 5, "Illegal function call". The request's fields are
// views into tail, which must outlive it.
std::optional<DoorRequest> ParseDoorCommandLine(std::string_view tail);

// Accepts the fields of a request whose door type is known when, checked in
// this order, the port is "0" to "4", the baud "300", "1200" or "2400", the
// graphics "C", "M" or "N", the node "0" to "9", the first name is not
// empty, and, for kWholeNumbers, the security and the time left are each 1
// to 5 digits. Every comparison is of whole texts, byte for byte.
bool ValidateDoorRequest(const DoorRequest& request, NumberFields numbers);

}  // namespace korvanex

#endif  // KORVANEX_CMDLINE_DOOR_COMMAND_LINE_H_
