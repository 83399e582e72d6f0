#ifndef KORVANEX_DOORFILES_RENDERERS_H_
#define KORVANEX_DOORFILES_RENDERERS_H_

#include "doorfiles/door_type.h"

namespace korvanex {

// The classic layouts, kept byte for byte for doors written for them.

// DOOR.SYS for GAP: 32 lines; security and node are not part of it.
void RenderGapDoorSys(const DoorFileInput& input, DoorLineFile& file);

// CALLINFO.BBS for WILDCAT: 30 lines stamped with one reading of the clock;
// security and node are not part of it.
void RenderCallInfo(const DoorFileInput& input, DoorLineFile& file);

// DORINFOn.DEF for RBBS: 12 lines with the board and sysop names, the
// caller's names on lines of their own, and the security.
void RenderRbbsDorInfo(const DoorFileInput& input, DoorLineFile& file);

// The standard layouts that today's door kits read right for every caller.

// DOOR.SYS for DOORSYS: 52 lines, the sysop name on line 35.
void RenderStandardDoorSys(const DoorFileInput& input, DoorLineFile& file);

// DORINFOn.DEF for DORINFO: 12 lines, the board and sysop on lines 1 to 3.
void RenderStandardDorInfo(const DoorFileInput& input, DoorLineFile& file);

// CHAIN.TXT for CHAIN: 31 lines, board and sysop on lines 22 and 23.
void RenderChainTxt(const DoorFileInput& input, DoorLineFile& file);

// SFDOORS.DAT for SFDOORS: 32 lines, no board names.
void RenderSfDoorsDat(const DoorFileInput& input, DoorLineFile& file);

// TRIBBS.SYS for TRIBBS: 20 lines, board and sysop on lines 17 and 18.
void RenderTriBbsSys(const DoorFileInput& input, DoorLineFile& file);

// CALLINFO.BBS for CALLINFO: the 30 lines of WILDCAT with the caller's
// NAME, speed code, security and port, and the speed on line 31.
void RenderStandardCallInfo(const DoorFileInput& input, DoorLineFile& file);

// DOOR32.SYS for DOOR32: 11 lines, the telnet socket on lines 1 and 2.
void RenderDoor32Sys(const DoorFileInput& input, DoorLineFile& file);

// BBSDEV.DRP for BBSDEV: 19 lines of UTF-8, the telnet socket on lines 2
// and 3, the time the caller must leave in UTC on line 11.
void RenderBbsDevDrp(const DoorFileInput& input, DoorLineFile& file);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_RENDERERS_H_
