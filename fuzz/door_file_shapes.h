#ifndef KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_
#define KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_

#include <cstddef>
#include <string_view>

namespace korvanex::fuzzing {

// What each door type's file is known by, apart from its renderer: its line
// count, the lines that hold the caller's name and the time left as typed
// (0: none), and whether it names the board.
struct DoorFileShape {
  std::string_view keyword;
  std::size_t lines;
  std::size_t name_line;
  std::size_t time_line;
  bool reads_config;
};

inline constexpr DoorFileShape kDoorFileShapes[] = {
    {"GAP", 32, 10, 19, false},    {"WILDCAT", 30, 1, 5, false},
    {"RBBS", 12, 7, 12, true},     {"DOORSYS", 52, 10, 19, true},
    {"DORINFO", 12, 7, 12, true},  {"CHAIN", 31, 2, 0, true},
    {"SFDOORS", 32, 4, 7, false},  {"TRIBBS", 20, 2, 7, true},
    {"CALLINFO", 31, 1, 5, false}, {"DOOR32", 11, 6, 9, false},
};

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_
