#ifndef KORVANEX_DOORFILES_DOR_INFO_H_
#define KORVANEX_DOORFILES_DOR_INFO_H_

#include <string>

#include "common/board_info.h"
#include "common/door_request.h"
#include "doorfiles/door_line_file.h"
#include "platform/file_system.h"

namespace korvanex {

// Lays out DORINFOn.DEF for door type "RBBS", n the node digit: 12 lines
// with the board and sysop names, the caller's names on lines of their own,
// and the security field.
DoorLineFile RenderDorInfo(const DoorRequest& request, const BoardInfo& board);

// Writes DORINFOn.DEF to the current directory and returns its name.
std::string WriteDorInfo(const DoorRequest& request, const BoardInfo& board,
                         FileSystem& files);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_DOR_INFO_H_
