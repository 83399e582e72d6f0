#include "session/dos/dos_box_config.h"

namespace korvanex {

std::string DosBoxConfiguration(const DosBoxRun& run) {
  std::string text =
      "# korvanex: DOSBox for one run of a DOS door, removed after it\n"
      "[sdl]\n"
      "fullscreen=false\n"
      "output=surface\n"
      "autolock=false\n"
      "[mixer]\n"
      "nosound=true\n"
      "[speaker]\n"
      "pcspeaker=false\n"
      "tandy=off\n"
      "disney=false\n"
      "[serial]\n"
      "serial1=nullmodem server:127.0.0.1 port:";
  text += std::to_string(run.port);
  text +=
      " transparent:1 usedtr:1 txdelay:1 rxdelay:10000\n"
      "serial2=disabled\n"
      "serial3=disabled\n"
      "serial4=disabled\n"
      "[autoexec]\n"
      "mount c \"";
  text += run.drive;
  text += "\"\nmount k \"";
  text += run.private_dir;
  // The door by its path on its drive: a bare name would run DOSBox's own
  // command of that name (ECHO, DIR) in its place.
  // DOSBox connects once DTR rises: KVXFOS.COM raises it and waits for
  // the connection, so the door starts with its carrier up.
  text += "\"\nc:\nK:\\KVXFOS.COM\nCALL C:\\";
  text += run.command;
  text += "\nK:\\KVXWAIT.COM\nexit\n";
  return text;
}

}  // namespace korvanex
