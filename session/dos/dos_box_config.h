#ifndef KORVANEX_SESSION_DOS_DOS_BOX_CONFIG_H_
#define KORVANEX_SESSION_DOS_DOS_BOX_CONFIG_H_

#include <string>
#include <string_view>

namespace korvanex {

// What one run of a DOS door under DOSBox is made of.
struct DosBoxRun {
  int port = 0;                  // korvanex's bridge on 127.0.0.1
  std::string_view drive;        // the door's directory, mounted as C:
  std::string_view private_dir;  // korvanex's own, mounted as K:
  std::string_view command;      // the DOS command line of the door
};

// DOSBox's configuration for the run: no window, no sound, COM1 a
// nullmodem client of the bridge passing bytes unchanged, the other serial
// ports off, and an autoexec that mounts both directories, runs
// KVXFOS.COM, the door from C:\ with CALL (so a .BAT door returns), then
// KVXWAIT.COM, then ends DOSBox.
std::string DosBoxConfiguration(const DosBoxRun& run);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOS_DOS_BOX_CONFIG_H_
