#ifndef KORVANEX_COMMON_DOS_NAME_H_
#define KORVANEX_COMMON_DOS_NAME_H_

#include <algorithm>
#include <string_view>

#include "common/letter_case.h"

namespace korvanex {

// A bare DOS name, as DOS finds a file under it: one to eight letters,
// digits or _ - $, and an extension of up to three after one dot.
inline bool IsDosFileName(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? "" : name.substr(dot + 1);
  const auto allowed = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '$';
    });
  };
  return !stem.empty() && stem.size() <= 8 && extension.size() <= 3 &&
         (dot == std::string_view::npos || !extension.empty()) &&
         allowed(stem) && allowed(extension);
}

// Whether DOS takes the name for one of its devices, whatever extension
// follows: the file would be the device (NUL reads as empty, CON is the
// screen).
inline bool IsDosDeviceName(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  constexpr std::string_view kDevices[] = {"CON",  "AUX",  "PRN",  "NUL",
                                           "COM1", "COM2", "COM3", "COM4",
                                           "LPT1", "LPT2", "LPT3", "CLOCK$"};
  return std::any_of(std::begin(kDevices), std::end(kDevices),
                     [stem](std::string_view device) {
                       return SameWordIgnoringCase(stem, device);
                     });
}

// The parts of a DOS path (NODE3\DOOR.SYS, or NODE3/DOOR.SYS), split at
// either slash; the last is the file's.
template <typename Each>
void ForEachDosPathPart(std::string_view path, Each each) {
  for (;;) {
    const std::size_t slash = path.find_first_of("/\\");
    each(path.substr(0, slash));
    if (slash == std::string_view::npos) return;
    path.remove_prefix(slash + 1);
  }
}

// Whether every part of path is a bare DOS name.
inline bool IsDosPath(std::string_view path) {
  bool all = true;
  ForEachDosPathPart(path, [&all](std::string_view part) {
    all = all && IsDosFileName(part);
  });
  return all;
}

// Whether any part of path is a DOS device.
inline bool NamesDosDevice(std::string_view path) {
  bool any = false;
  ForEachDosPathPart(path, [&any](std::string_view part) {
    any = any || IsDosDeviceName(part);
  });
  return any;
}

// The extensions DOS runs a program by, in the order it tries them.
inline constexpr std::string_view kDosProgramExtensions[] = {".COM", ".EXE",
                                                             ".BAT"};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_DOS_NAME_H_
