#ifndef KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_
#define KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_

#include <cstddef>
#include <string_view>

namespace korvanex::fuzzing {

// What each door type's file is known by, apart from its renderer and the
// layouts of door_layouts.h: its line count and whether it names the board.
struct DoorFileShape {
  std::string_view keyword;
  std::size_t lines;
  bool reads_config;
};

inline constexpr DoorFileShape kDoorFileShapes[] = {
    {"GAP", 32, false},     {"WILDCAT", 30, false}, {"RBBS", 12, true},
    {"DOORSYS", 52, true},  {"DORINFO", 12, true},  {"CHAIN", 31, true},
    {"SFDOORS", 32, false}, {"TRIBBS", 20, true},   {"CALLINFO", 31, false},
    {"DOOR32", 11, false},  {"BBSDEV", 19, true},
};

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_DOOR_FILE_SHAPES_H_
