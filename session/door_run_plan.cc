/*
 * Takes a --run door from its options to its session. PrepareDoorRun refuses bad options and takes
 * the --alone hold before anything is written. Once the request is known, the command can be
 * checked again without a socket, the placeholder values are checked, and for --dosbox the file's
 * name and port are rewritten. RunTheWrittenDoor then turns the options and the written file into
 * a DoorSession and runs it. The checks return a Refusal to stop the run, or nullopt to go on.
 */
#include "session/door_run_plan.h"

#include <cstdlib>

#include "cmdline/door_command.h"
#include "common/control_byte.h"
#include "common/dos_name.h"
#include "common/letter_case.h"
#include "session/session_end.h"

namespace korvanex {
namespace {

// Whether a path would change DOSBox's configuration, where it stands
// between double quotes on a line of its own.
bool BreaksTheConfiguration(std::string_view path) {
  // A quote would end the quoted path early, and a line feed would start a new line of the
  // configuration.
  return path.find('"') != std::string_view::npos || HoldsControlBytes(path);
}

std::optional<Refusal> CheckDosBoxOptions(const DoorOptions& options,
                                          DosBoxHost* host) {
  // The null test comes first because the next check uses host.
  if (host == nullptr) return Refusal("--dosbox is not on Windows yet");
  if (!host->CanWriteIn(options.dosbox->text)) {
    return Refusal({"--dosbox ", options.dosbox->shown,
                    " is not a directory korvanex can write the door file in"});
  }
  if (BreaksTheConfiguration(options.dosbox->text)) {
    return Refusal(
        "the --dosbox directory holds a double quote or a control byte, "
        "which DOSBox's configuration cannot hold");
  }
  // TMPDIR is held to the same rule as DIR; when it is unset there is nothing to check.
  const char* temporary = std::getenv("TMPDIR");
  if (temporary != nullptr && BreaksTheConfiguration(temporary)) {
    return Refusal(
        "TMPDIR holds a double quote or a control byte, which DOSBox's "
        "configuration cannot hold");
  }
  if (options.out && !IsDosPath(options.out->text)) {
    return Refusal(
        {"with --dosbox, --out is an 8.3 name (DOOR.SYS), or one in a "
         "subdirectory of DIR (NODE3\\DOOR.SYS), not ",
         options.out->shown});
  }
  // A device name such as CON has a valid 8.3 form, so the check above lets it through, yet DOS
  // would open the device instead of the file.
  if (options.out && NamesDosDevice(options.out->text)) {
    return Refusal({"with --dosbox, --out ", options.out->shown,
                    " is a DOS device, not a file"});
  }
  return std::nullopt;
}

// --alone: the door's directory held for this run, or the run refused
// before anything is written, its caller told first.
std::optional<Refusal> HoldTheDoorsDirectory(const DoorOptions& options,
                                             const SessionServices& services) {
  // --alone needs --dosbox or --dir to be set, as dir is read here without a test; when both are
  // given, the --dosbox directory is the one held.
  const OptionValue& directory =
      options.dosbox ? *options.dosbox : *options.dir;
  const DirectoryHoldOutcome hold = services.door.HoldDirectory(directory.text);
  if (hold.result == DirectoryHold::kUnheld) {
    return Refusal(
        {"--alone cannot hold ", directory.shown, ": ", hold.reason});
  }
  if (hold.result == DirectoryHold::kHeld) return std::nullopt;
  constexpr std::string_view kInUse =
      "This door is in use on another node. Please try again later.\r\n";
  // The caller is told over the socket when there is one, and through the console when korvanex
  // would relay the door's streams. In the remaining case the refusal alone tells.
  if (options.socket) {
    services.door.TellCaller(SocketNumberOf(options.socket->text), kInUse);
  } else if (options.dosbox || options.pty) {
    services.console.Write(kInUse);
  }
  return Refusal(
      {"the door in ", directory.shown, " is in use on another node"});
}

}  // namespace

std::optional<Refusal> PrepareDoorRun(const DoorOptions& options,
                                      const SessionServices& services) {
  if (options.pty) {
    if (!DoorTerminalsExist()) return Refusal("--pty is not on Windows");
    if (UsesPlaceholder(options.run->text, 'h')) {
      return Refusal(
          "--pty gives the door no socket for %h: it talks to the caller "
          "on its terminal");
    }
    // A --from file may name the caller's socket, known once it is read.
    if (!options.socket && !options.from && !StandardStreamsOpen()) {
      return Refusal(
          "--pty needs a caller to relay: --socket, or standard input and "
          "output open");
    }
  }
  // A --from file may pass the socket on, which is known once it is read.
  if (auto refusal = CheckDoorCommand(
          options.run->text, options.socket.has_value() || options.from)) {
    return refusal;
  }
  if (options.dosbox) {
    if (auto refusal = CheckDosBoxOptions(options, services.dos_box)) {
      return refusal;
    }
  }
  // An absent --dir passes; the door then has no directory of its own to enter.
  if (options.dir && !services.door.CanEnter(options.dir->text)) {
    return Refusal({"--dir ", options.dir->shown,
                    " is not a directory the door can run in"});
  }
  // The door's directories follow the links a file would, and no other.
  for (const auto* directory : {&options.dir, &options.dosbox}) {
    if (!*directory) continue;
    if (auto error = services.files.WalkToDirectory((*directory)->text)) {
      // Comparing the addresses tells which of the two options the loop is on, so the refusal
      // names the right one.
      const bool dir = directory == &options.dir;
      return Refusal({dir ? "--dir " : "--dosbox ", (*directory)->shown, ": ",
                      error->message(), error->detail().empty() ? "" : ": ",
                      error->detail()});
    }
  }
  // The hold comes after the option checks, so a run refused by them never takes the directory or
  // tells a caller that it is busy.
  if (options.alone) {
    if (auto refusal = HoldTheDoorsDirectory(options, services)) {
      return refusal;
    }
  }
  if (auto refusal = services.door.Prepare()) return refusal;
  services.files.RememberWrittenFile();
  return std::nullopt;
}

std::optional<Refusal> RecheckCommandWithoutSocket(const DoorOptions& options) {
  // PrepareDoorRun passes true for a --from file even without --socket; false here withdraws that
  // allowance.
  return CheckDoorCommand(options.run->text, false);
}

std::optional<Refusal> CheckRunValues(const DoorOptions& options,
                                      const DoorRequest& request) {
  // These are the same two values RunTheWrittenDoor later gives the session for %n and %t.
  return CheckPlaceholderValues(options.run->text, request.node,
                                request.time_left);
}

// Both name and request are changed only at the end, so a refusal leaves them as they came. With
// DIR /doors holding node3, the name NODE3\DOOR.SYS becomes /doors/node3/DOOR.SYS.
std::optional<Refusal> PlaceForDosBox(const DoorOptions& options,
                                      DosBoxHost& host, std::string& name,
                                      DoorRequest& request) {
  if (request.port == "0") {
    return Refusal(
        "--dosbox needs a remote caller (PORT 1 to 4): a DOSBox without a "
        "screen has no local one");
  }
  // Each subdirectory as DIR holds it, in whatever letter case: DOS finds
  // it in any.
  std::string directory(options.dosbox->text);
  std::string inside;  // the file's path in DIR, as found
  std::optional<Refusal> missing;
  std::string_view file;
  // The first pass leaves the last part, the file's own name, in file; the second looks up the
  // directories before it.
  ForEachDosPathPart(name, [&](std::string_view part) { file = part; });
  ForEachDosPathPart(name, [&](std::string_view part) {
    // The file's part is known by where it starts, not by its text, so in NODE3\NODE3 the first
    // part is still looked up as a directory. The walk cannot be stopped from here, so after a
    // miss the later parts are skipped.
    if (missing || part.data() == file.data()) return;
    const std::string found = host.SubdirectoryNamed(directory, part);
    if (found.empty()) {
      missing =
          Refusal({"--dosbox ", options.dosbox->shown, " holds no directory ",
                   inside, part, " for --out ", options.out->shown});
      return;
    }
    directory += "/" + found;
    inside += found + "/";
  });
  if (missing) return missing;
  // Looked for in the subdirectory found above, not in DIR itself, since that is where the file
  // will be written.
  const std::string other = host.OtherLetterCase(directory, file);
  if (!other.empty()) {
    return Refusal({"--dosbox ", options.dosbox->shown, " holds ", inside,
                    other, " beside the door file ", inside, file,
                    ", which DOSBox may open in its place"});
  }
  // The door sees the caller on COM1 whatever port the board used: a request with port 3 is
  // written as 1.
  request.port = "1";
  name = directory + "/" + std::string(file);
  return std::nullopt;
}

ExitStatus RunTheWrittenDoor(const DoorOptions& options,
                             const WrittenDoorFile& written,
                             const SessionServices& services) {
  const DoorRequest& request = written.request;
  // With --dir the door runs in another directory, where a relative path would no longer lead to
  // the file.
  std::string file = options.dir ? services.files.FullPath(written.path)
                                 : std::string(written.path);
  std::string dos_box;
  if (options.dosbox) {
    // DOS finds the file by its path on C:.
    file = "C:\\";
    // The path must begin with DIR and a slash, as PlaceForDosBox builds it. With DIR /doors,
    // seven characters are dropped from /doors/node3/DOOR.SYS, and the result is
    // C:\NODE3\DOOR.SYS.
    file += written.path.substr(options.dosbox->text.size() + 1);
    for (char& c : file) c = c == '/' ? '\\' : ToUpperAscii(c);
    dos_box = services.files.FullPath(options.dosbox->text);
  }
  // A socket in the request wins over the --socket option. The value 0 reaches the session as no
  // socket and turns telnet off.
  const std::string_view socket =
      !request.socket.empty()
          ? request.socket
          : (options.socket ? options.socket->text : std::string_view());
  // The type's variable names the file by its full path, which holds
  // wherever the door runs.
  std::string environment;
  if (!written.path_variable.empty()) {
    environment = std::string(written.path_variable) + "=" +
                  services.files.FullPath(written.path);
    // DoorSession wants each setting ended by a NUL, so it is stored as part of the string.
    environment += '\0';
  }
  // The session holds views, so file, dos_box and environment stay alive as locals until this call
  // returns.
  return RunDoorSession(
      {.command = options.run->text,
       .directory = options.dir ? options.dir->text : "",
       .keep = options.keep,
       .file = file,
       .node = request.node,
       .minutes = request.time_left,
       .socket = socket == "0" ? std::string_view() : socket,
       .dos_box = dos_box,
       .environment = environment,
       .terminal = options.pty,
       // A board's socket is a telnet connection, as
       // boards hand them, unless --raw says otherwise.
       .line = {.telnet = !socket.empty() && socket != "0" && !options.raw,
                .utf8 = options.utf8}},
      services);
}

}  // namespace korvanex
