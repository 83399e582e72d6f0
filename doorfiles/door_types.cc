#include <algorithm>

#include "doorfiles/door_type.h"
#include "doorfiles/renderers.h"

namespace korvanex {
namespace {

using enum BoardConfig;
using enum FileNaming;
using enum NumberFields;

constexpr DoorType kDoorTypes[] = {
    {"GAP", "DOOR.SYS", kFixed, kNotRead, kAnyText, "classic, 32 lines",
     RenderGapDoorSys},
    {"WILDCAT", "CALLINFO.BBS", kFixed, kNotRead, kAnyText,
     "classic, 30 lines, the date and time of the run", RenderCallInfo},
    {"RBBS", "DORINFOn.DEF", kNodeForN, kRead, kAnyText,
     "classic, 12 lines, board and sysop", RenderRbbsDorInfo},
    {"DOORSYS", "DOOR.SYS", kFixed, kRead, kWholeNumbers,
     "standard, 52 lines, sysop", RenderStandardDoorSys},
    {"DORINFO", "DORINFOn.DEF", kNodeForN, kRead, kWholeNumbers,
     "standard, 12 lines, board and sysop", RenderStandardDorInfo},
    {"CHAIN", "CHAIN.TXT", kFixed, kRead, kWholeNumbers,
     "standard, 31 lines, board and sysop", RenderChainTxt},
    {"SFDOORS", "SFDOORS.DAT", kFixed, kNotRead, kWholeNumbers,
     "standard, 32 lines", RenderSfDoorsDat},
    {"TRIBBS", "TRIBBS.SYS", kFixed, kRead, kWholeNumbers,
     "standard, 20 lines, board and sysop", RenderTriBbsSys},
};

}  // namespace

std::span<const DoorType> DoorTypes() { return kDoorTypes; }

const DoorType* FindDoorType(std::string_view keyword) {
  const auto* found = std::find_if(
      std::begin(kDoorTypes), std::end(kDoorTypes),
      [keyword](const DoorType& t) { return t.keyword == keyword; });
  return found == std::end(kDoorTypes) ? nullptr : found;
}

std::string DoorFileName(const DoorType& type, std::string_view node) {
  std::string name(type.file_name);
  if (type.naming == FileNaming::kNodeForN) {
    name.replace(name.find('n'), 1, node);
  }
  return name;
}

}  // namespace korvanex
