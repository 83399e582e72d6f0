#ifndef KORVANEX_PLATFORM_DOS_BOX_HOST_H_
#define KORVANEX_PLATFORM_DOS_BOX_HOST_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/caller_line.h"

namespace korvanex {

class DoorRelay;

// What a DOS door under DOSBox needs of the system beside the door's
// process: the door's program found as DOS finds it, a directory of
// korvanex's own for DOSBox's configuration and the programs korvanex
// carries, and the bridge between the caller and DOSBox's COM1, which
// joins the door's wait as its relay. One run uses it at most once.
class DosBoxHost {
 public:
  // Whether korvanex can write files into directory.
  virtual bool CanWriteIn(std::string_view directory) = 0;

  // Whether directory holds the program DOS runs for word: a regular file
  // of an 8.3 name, word with .COM, .EXE or .BAT (given or added), in any
  // letter case.
  virtual bool HoldsDosProgram(std::string_view directory,
                               std::string_view word) = 0;

  // The name of an entry of directory that is name in another letter case
  // (door.sys beside DOOR.SYS), which DOSBox may open in its place; empty
  // when there is none.
  virtual std::string OtherLetterCase(std::string_view directory,
                                      std::string_view name) = 0;

  // The name of the subdirectory of directory that is name in any letter
  // case (the name itself first); empty when there is none.
  virtual std::string SubdirectoryNamed(std::string_view directory,
                                        std::string_view name) = 0;

  // Makes a directory of korvanex's own for the run (mode 0700, in $TMPDIR
  // or /tmp) and gives its path, or why it cannot: a TMPDIR that other
  // users can write without the sticky bit could swap the directory for
  // another. Every later step works on the directory it made, held open,
  // never on its path.
  virtual std::variant<std::string, std::string> MakePrivateDirectory() = 0;

  // Writes a file of bytes into that directory; returns whether it could.
  virtual bool WritePrivateFile(std::string_view name,
                                std::string_view bytes) = 0;

  // The bytes of a regular file in that directory (at most 64); an empty
  // text for an entry of that name that is no regular file or cannot be
  // read; nullopt when there is none.
  virtual std::optional<std::string> ReadPrivateFile(std::string_view name) = 0;

  // Listens on 127.0.0.1, on a port the system picks, for the bridge,
  // which relays the caller under rules, and gives the port; 0 when it
  // cannot.
  virtual int OpenBridge(CallerLineRules rules) = 0;

  // The bridge OpenBridge made, for the door's start; nullptr before.
  virtual DoorRelay* Bridge() = 0;

  // How many of the caller's bytes the bridge dropped, DOSBox taking none.
  virtual std::uint64_t DroppedFromCaller() = 0;

  // Closes the bridge and removes the private directory and everything in
  // it, subdirectories too, never following a link.
  virtual void CleanUp() = 0;

 protected:
  ~DosBoxHost() = default;
};

// The system's, or nullptr where korvanex runs no DOS door (Windows).
DosBoxHost* SystemDosBoxHost();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOS_BOX_HOST_H_
