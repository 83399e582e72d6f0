/*
 * Ties each door keyword to a file name, its rules and a renderer, and works out the file name for
 * a node. A lookup by keyword gives a row of the constant table, and that row goes to the naming
 * functions with the node text. The lower-case form is built from the plain one, so a change to
 * the node rule reaches both.
 */
#include <algorithm>

#include "common/letter_case.h"
#include "doorfiles/door_type.h"
#include "doorfiles/renderers.h"

namespace korvanex {
namespace {

using enum BoardConfig;
using enum FileNaming;
using enum FieldRules;

// Keywords must stay unique, because the search stops at the first match; file names need not be,
// and DOOR.SYS and CALLINFO.BBS each serve two types. A row that ends at its renderer takes the
// ModernDoor defaults.
constexpr DoorType kDoorTypes[] = {
    {"GAP", "DOOR.SYS", kFixed, kNotRead, kClassic, "classic, 32 lines",
     RenderGapDoorSys},
    {"WILDCAT", "CALLINFO.BBS", kFixed, kNotRead, kClassic,
     "classic, 30 lines, the date and time of the run", RenderCallInfo},
    {"RBBS", "DORINFOn.DEF", kNodeForN, kRead, kClassic,
     "classic, 12 lines, board and sysop", RenderRbbsDorInfo},
    {"DOORSYS", "DOOR.SYS", kFixed, kRead, kStandard,
     "standard, 52 lines, sysop", RenderStandardDoorSys},
    {"DORINFO", "DORINFOn.DEF", kNodeDigitOrLetterForN, kRead, kStandard,
     "standard, 12 lines, board and sysop", RenderStandardDorInfo},
    {"CHAIN", "CHAIN.TXT", kFixed, kRead, kStandard,
     "standard, 31 lines, board and sysop", RenderChainTxt},
    {"SFDOORS", "SFDOORS.DAT", kFixed, kNotRead, kStandard,
     "standard, 32 lines", RenderSfDoorsDat},
    {"TRIBBS", "TRIBBS.SYS", kFixed, kRead, kStandard,
     "standard, 20 lines, board and sysop", RenderTriBbsSys},
    {"CALLINFO", "CALLINFO.BBS", kFixed, kNotRead, kStandard,
     "standard, 31 lines, the date and time of the run",
     RenderStandardCallInfo},
    {"DOOR32",
     "DOOR32.SYS",
     kFixed,
     kNotRead,
     kStandard,
     "standard, 11 lines, the telnet socket",
     RenderDoor32Sys,
     {TelnetSocket::kTaken, NameText::kCodePage, ""}},
    {"BBSDEV",
     "BBSDEV.DRP",
     kFixed,
     kRead,
     kStandard,
     "standard, 19 lines, UTF-8, the telnet socket",
     RenderBbsDevDrp,
     {TelnetSocket::kTaken, NameText::kUtf8, "BBSDEV_DRP"}},
};

// The n of DORINFOn.DEF for a node of 0 to 255.
char NodeDigitOrLetter(std::string_view node) {
  // The text must be digits only. "12" builds up as 1, then 1 * 10 + 2 = 12, and gives 'A' + 2,
  // which is 'C'; 36 and above share the '1' of node 1.
  int number = 0;
  for (const char digit : node) number = number * 10 + (digit - '0');
  if (number <= 9) return static_cast<char>('0' + number);
  if (number <= 35) return static_cast<char>('A' + number - 10);
  return '1';
}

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
    // The search is case-sensitive, so it passes the capital N in "DORINFOn.DEF" and finds the
    // placeholder.
    name.replace(name.find('n'), 1, node);
  } else if (type.naming == FileNaming::kNodeDigitOrLetterForN) {
    name[name.find('n')] = NodeDigitOrLetter(node);
  }
  return name;
}

std::string LowerCaseDoorFileName(const DoorType& type, std::string_view node) {
  std::string name = DoorFileName(type, node);
  // Its doors find it through the variable, and its writers use this name.
  if (!type.modern.path_variable.empty()) return name;
  // The position comes from the table's name and still holds in the finished one, since one
  // character replaced one. For node 12 the result is "dorinfoC.def". With npos no index matches,
  // and the whole name is lowered.
  const std::size_t letter = type.naming == FileNaming::kNodeDigitOrLetterForN
                                 ? type.file_name.find('n')
                                 : std::string::npos;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (at != letter) name[at] = ToLowerAscii(name[at]);
  }
  return name;
}

}  // namespace korvanex
