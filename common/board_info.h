#ifndef KORVANEX_COMMON_BOARD_INFO_H_
#define KORVANEX_COMMON_BOARD_INFO_H_

#include <string>

namespace korvanex {

// The board and sysop names that the RBBS door file carries, case as read.
struct BoardInfo {
  std::string board_name;
  std::string sysop_first_name;
  std::string sysop_last_name;

  bool operator==(const BoardInfo&) const = default;
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_BOARD_INFO_H_
