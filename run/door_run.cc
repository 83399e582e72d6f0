#include "run/door_run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "boardfiles/board_file.h"
#include "boardfiles/board_file_check.h"
#include "cmdline/door_command.h"
#include "cmdline/door_command_line.h"
#include "cmdline/door_options.h"
#include "cmdline/normalised_tail.h"
#include "common/control_byte.h"
#include "common/inline_text.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "doorfiles/door_type.h"
#include "platform/door_directory.h"
#include "platform/door_file_text.h"
#include "run/door_session.h"
#include "run/error_line.h"
#include "run/help_text.h"
#include "run/screens.h"

namespace korvanex {
namespace {

// One run: the main line, and the single handler every RunError reaches.
// Each step returns its error as a value and the main line hands it to the
// handler untouched, so no road pays for an exception; only memory that
// runs out arrives as one. Files are owned by the step that opened them, so
// by the time the handler runs every file is closed, an output file keeping
// what was written.
class DoorRun {
 public:
  DoorRun(const CommandLine& line, const Platform& platform)
      : line_(line), platform_(platform) {}

  ExitStatus Run() {
    ExitStatus status = ExitStatus::kFailed;
    std::optional<RunError> error;
    try {
      error = MainLine(status);
    } catch (const std::bad_alloc&) {
      error = RunError(ErrorNumber::kOutOfMemory);
    }
    if (!error) return status;
    try {
      return HandleRunError(*error);
    } catch (const std::bad_alloc&) {
      // Not even the screen could be made: the status alone tells.
      return ExitStatus::kFailed;
    }
  }

 private:
  // Ends the run through status, or returns the error the handler must take.
  std::optional<RunError> MainLine(ExitStatus& status) {
    DoorOptions options;
    if (!line_.options.empty()) {
      auto parsed = ParseDoorOptions(line_.options, line_.tail.empty());
      if (auto* error = std::get_if<OptionError>(&parsed)) {
        return RefuseOption({error->message}, status);
      }
      options = std::get<DoorOptions>(parsed);
    }
    // Looked at before the door line is upper-cased in place, and before
    // anything is readied for a door.
    if (const auto word = OneDashWord()) return RefuseOneDash(*word, status);
    if (options.check) return CheckTheFile(*options.check, status);
    if (options.help) return ShowInformation(HelpText(), status);
    if (options.version) return ShowInformation(VersionText(), status);
    if (options.run) {
      if (auto refusal = PrepareToRunTheDoor(options)) {
        return RefuseOption(*refusal, status);
      }
    }
    if (options.from) return FromBoardFile(options, status);

    const NormalisedTail normalised = NormaliseCommandTail(line_.tail);
    tail_ = normalised.text;
    // A bare line is refused like any other that writes no door file: a
    // host whose variables expanded to nothing must not start the door on
    // the previous caller's file.
    if (tail_.empty()) {
      return Refuse("no door line (korvanex --help lists the door types)",
                    status);
    }
    if (normalised.has_control_bytes) {
      return Refuse("the door line holds a control byte", status);
    }
    const DoorType* type = FindDoorType(DoorTypeKeyword(tail_));
    std::optional<DoorRequest> parsed_request = ParseDoorCommandLine(
        tail_, type == nullptr ? FieldRules::kClassic : type->field_rules);
    if (!parsed_request) {
      subject_ = "the door line has too few fields";
      return RunError(ErrorNumber::kIllegalFunctionCall);
    }
    if (type == nullptr) {
      return Refuse({"door type ", parsed_request->door_type,
                     " is not one korvanex knows (korvanex --help lists them)"},
                    status);
    }
    if (auto refusal =
            ValidateDoorRequest(*parsed_request, type->field_rules)) {
      return Refuse(RefusalPieces(*refusal, type->keyword), status);
    }
    if (auto refusal = RefuseForTheType(*type, options)) {
      return RefuseOption(*refusal, status);
    }
    DoorRequest& request = *parsed_request;
    if (options.socket) {
      if (auto refusal = RefuseTheSocket(options, request.baud)) {
        return RefuseOption(*refusal, status);
      }
    }
    if (options.socket) request.socket = options.socket->text;
    if (!NamesFitTheType(*type, request)) {
      return Refuse({"the caller's name is not valid UTF-8, which ",
                     type->file_name, " holds"},
                    status);
    }
    return WriteDoorFileFor(*type, request, options, nullptr, status);
  }

  // The caller from the door file the board wrote: the door line is the
  // type alone, and the file's values become the line's fields, checked by
  // the type's own rules as if the board had typed them. Every refusal is
  // one line on standard error, naming the file and the line.
  std::optional<RunError> FromBoardFile(const DoorOptions& options,
                                        ExitStatus& status) {
    const NormalisedTail normalised = NormaliseCommandTail(line_.tail);
    tail_ = normalised.text;
    const std::string file(options.from->shown);
    if (tail_.empty()) {
      return RefuseOption("--from needs the door type after the options",
                          status);
    }
    if (normalised.has_control_bytes ||
        tail_.find(' ') != std::string_view::npos) {
      return RefuseOption("with --from the door line is the door type alone",
                          status);
    }
    const DoorType* type = FindDoorType(tail_);
    if (type == nullptr) {
      return RefuseOption("door type " + std::string(tail_) +
                              " is not one korvanex knows (korvanex --help "
                              "lists them)",
                          status);
    }
    if (auto refusal = RefuseForTheType(*type, options)) {
      return RefuseOption(*refusal, status);
    }

    // Read whole and closed before the door file is opened, so the board's
    // own file may be rewritten in place.
    InlineText<4096> source_bytes;
    if (auto refusal = ReadBoardFileBytes(*options.from, LaterWrites::kAllowed,
                                          source_bytes)) {
      return RefuseOption(*refusal, status);
    }
    const std::string_view bytes = source_bytes.view();
    BoardFileCaller caller;
    if (const auto refusal = ReadBoardFile(
            options.from->text, bytes, platform_.clock.UtcSeconds(), caller)) {
      return RefuseOption(RefusalLine(file, *refusal), status);
    }
    const auto at = [&file](const BoardFileValue& value) {
      return value.line == 0
                 ? file + ": "
                 : file + " line " + std::to_string(value.line) + ": ";
    };
    if (caller.name.text.empty()) {
      return RefuseOption(at(caller.name) + "the caller's name is empty",
                          status);
    }
    std::optional<DoorRequest> parsed =
        type->field_rules == FieldRules::kStandard
            ? RequestOfTheFile(*type, caller)
            : CutAsTyped(*type, caller);
    if (!parsed) {
      return RefuseOption(file + ": the caller's fields cannot be cut", status);
    }
    if (auto refusal = ValidateDoorRequest(*parsed, type->field_rules)) {
      const BoardFileValue* source = &caller.name;
      const std::pair<std::string_view, const BoardFileValue*> kFields[] = {
          {"port", &caller.port},         {"baud", &caller.baud},
          {"graphics", &caller.graphics}, {"node", &caller.node},
          {"security", &caller.security}, {"time left", &caller.minutes}};
      for (const auto& [field, value] : kFields) {
        if (refusal->field == field) source = value;
      }
      const std::string head = at(*source);
      // Minutes worked out from seconds are named with the seconds the
      // file holds.
      if (refusal->field == "time left" && caller.seconds.line != 0) {
        return RefuseOption(
            {head, "seconds left ", caller.seconds.text, " make ",
             refusal->value, " minutes, not a time left ", type->keyword,
             " takes (", refusal->accepted, ")"},
            status);
      }
      return RefuseOption(RefusalPieces(*refusal, type->keyword, head), status);
    }
    DoorRequest& request = *parsed;
    if (options.socket) {
      if (auto refusal = RefuseTheSocket(options, request.baud)) {
        return RefuseOption(*refusal, status);
      }
    }
    if (type->modern.socket == TelnetSocket::kTaken) {
      request.socket = options.socket ? options.socket->text : caller.socket;
    }
    if (!NamesFitTheType(*type, request)) {
      return RefuseOption(
          {at(caller.name), "the caller's name is not valid UTF-8, which ",
           type->file_name, " holds"},
          status);
    }
    // The command was taken on the chance of a socket the file passes on.
    if (door_runs_ && (request.socket.empty() || request.socket == "0")) {
      if (auto refusal = CheckDoorCommand(options.run->text, false)) {
        return RefuseOption(*refusal, status);
      }
    }
    return WriteDoorFileFor(*type, request, options, &caller, status);
  }

  // What a door reads from the board's file, on standard output; nothing is
  // written. The status tells whether a measured door kit would misread it.
  std::optional<RunError> CheckTheFile(const OptionValue& file,
                                       ExitStatus& status) {
    InlineText<4096> bytes;
    if (auto refusal = ReadBoardFileBytes(file, LaterWrites::kRefused, bytes)) {
      return RefuseOption(*refusal, status);
    }
    auto checked =
        CheckBoardFile({file.text, file.shown, bytes.view(),
                        platform_.clock.UtcSeconds(), DoorsFindNamesIn()});
    if (const auto* refusal = std::get_if<BoardFileRefusal>(&checked)) {
      return RefuseOption(RefusalLine(std::string(file.shown), *refusal),
                          status);
    }
    const BoardFileReport& report = std::get<BoardFileReport>(checked);
    if (!platform_.console.WriteText(report.text.view())) {
      ReportError({"standard output did not take the whole text"});
      status = ExitStatus::kFailed;
      return std::nullopt;
    }
    status = report.warnings == 0 ? ExitStatus::kFileChecked
                                  : ExitStatus::kFileCheckedWithWarnings;
    return std::nullopt;
  }

  // Reads a board's file whole into bytes, as --from and --check take it.
  // Gives the line on standard error when it cannot be read or is too long.
  // A board's file is a few hundred bytes; a larger one takes the heap.
  std::optional<std::string> ReadBoardFileBytes(const OptionValue& file,
                                                LaterWrites later,
                                                InlineText<4096>& bytes) {
    const auto read = [&bytes](InputFile* source) -> std::optional<RunError> {
      if (source == nullptr) return RunError(ErrorNumber::kFileNotFound);
      constexpr std::size_t kBlock = 1024;
      for (std::size_t count = 1;
           count > 0 && bytes.view().size() <= kMostBoardFileBytes;) {
        // Read in place: the room of a block, less what the read left.
        char* room = bytes.Extend(kBlock);
        count = 0;
        const auto error = source->Read({room, kBlock}, count);
        bytes.DropLast(kBlock - count);
        if (error) return error;
      }
      return std::nullopt;
    };
    if (auto error = platform_.files.ReadFile(file.text, read, later)) {
      std::string line(file.shown);
      (((line += ": ") += error->message()) += " (") +=
          std::to_string(static_cast<int>(error->number())) + ")";
      if (!error->detail().empty()) (line += ": ") += error->detail();
      return line;
    }
    if (bytes.view().size() > kMostBoardFileBytes) {
      return std::string(file.shown) + " is longer than 64 KiB";
    }
    return std::nullopt;
  }

  // A board file's refusal after the file's name, with its line.
  static std::string RefusalLine(const std::string& file,
                                 const BoardFileRefusal& refusal) {
    return refusal.line == 0 ? file + " " + refusal.why
                             : file + " line " + std::to_string(refusal.line) +
                                   ": " + refusal.why;
  }

  // The board file's values as a classic type cuts them from a typed line
  // (one character of port, graphics and node), but never upper-cased nor
  // cut at 126 bytes. The fields are a few bytes each, so the room for the
  // line is made at once.
  std::optional<DoorRequest> CutAsTyped(const DoorType& type,
                                        const BoardFileCaller& caller) {
    const std::initializer_list<std::string_view> fields = {
        caller.port.text,     caller.baud.text,    caller.graphics.text,
        caller.security.text, caller.minutes.text, caller.node.text,
        caller.name.text};
    std::size_t size = type.keyword.size();
    for (const std::string_view field : fields) size += 1 + field.size();
    char* out = from_tail_.Extend(size);
    out = std::copy(type.keyword.begin(), type.keyword.end(), out);
    for (const std::string_view field : fields) {
      *out++ = ' ';
      out = std::copy(field.begin(), field.end(), out);
    }
    return ParseDoorCommandLine(from_tail_.view(), type.field_rules);
  }

  // The board file's values as a standard type takes them from a typed
  // line, whole words: every value but the name is one word (digits, or
  // C or N), so each is its field as it stands, and the name is cut at its
  // first blank into first and last name, as the line's would be.
  static DoorRequest RequestOfTheFile(const DoorType& type,
                                      const BoardFileCaller& caller) {
    DoorRequest request;
    request.door_type = type.keyword;
    request.port = caller.port.text;
    request.baud = caller.baud.text;
    request.graphics = caller.graphics.text;
    request.security = caller.security.text;
    request.time_left = caller.minutes.text;
    request.node = caller.node.text;
    const std::string_view name = caller.name.text;
    const std::size_t blank = name.find(' ');
    request.first_name = name.substr(0, blank);
    request.last_name =
        blank == std::string_view::npos ? " " : name.substr(blank + 1);
    return request;
  }

  // Reads the board names the type needs, writes its door file and shows
  // the success screen. Without KORVANEX.CFG the names come from the board
  // file where it carries them, and are built in otherwise.
  std::optional<RunError> WriteDoorFileFor(const DoorType& door_type,
                                           const DoorRequest& request,
                                           const DoorOptions& options,
                                           const BoardFileCaller* from,
                                           ExitStatus& status) {
    const DoorType* type = &door_type;
    // The names stay where they were read, for the types that read them.
    if (type->board_config == BoardConfig::kRead) {
      subject_ = options.config ? options.config->shown : kBoardConfigName;
    }
    auto config = type->board_config == BoardConfig::kRead
                      ? ReadBoardConfig(platform_.files,
                                        options.config ? options.config->text
                                                       : kBoardConfigName,
                                        type->modern.names == NameText::kUtf8
                                            ? ConfigNames::kUtf8
                                            : ConfigNames::kAnyBytes)
                      : BoardConfigResult{BoardInfo{}};
    if (auto* error = std::get_if<RunError>(&config)) return *error;
    if (std::holds_alternative<BoardConfigMissing>(config)) {
      // The sysop named the file: the built-in names would hide the fault.
      if (options.config) return RunError(ErrorNumber::kFileNotFound);
      // From here on the run is on the road of the built-in names, unless
      // the board's file carries one of them.
      config = DefaultBoardInfo();
      BoardInfo& names = std::get<BoardInfo>(config);
      if (from != nullptr && (from->board_name || from->sysop_first_name ||
                              from->sysop_last_name)) {
        if (auto refusal = RefuseFileNames(*type, *from, options)) {
          return RefuseOption(*refusal, status);
        }
        if (from->board_name) names.board_name = *from->board_name;
        if (from->sysop_first_name) {
          names.sysop_first_name = *from->sysop_first_name;
        }
        if (from->sysop_last_name) {
          names.sysop_last_name = *from->sysop_last_name;
        }
      } else {
        board_names_ = BoardNames::kBuiltIn;
      }
    }
    const BoardInfo& board = std::get<BoardInfo>(config);
    std::string name = options.out ? std::string(options.out->text)
                                   : DoorFileName(*type, request.node);
    // --out DIR/: the name a door finds there by itself.
    std::string shown_name;
    if (options.out && NamesADirectory(options.out->text)) {
      const std::string found = DoorsFindNamesIn() == FoundNameCase::kLowerCase
                                    ? LowerCaseDoorFileName(*type, request.node)
                                    : DoorFileName(*type, request.node);
      name += found;
      shown_name = std::string(options.out->shown) + found;
    }
    DoorRequest dos_request;
    if (options.dosbox) {
      // The caller is on COM1, where DOSBox puts the bridge; the file is in
      // the door's directory.
      if (request.port == "0") {
        return RefuseOption(
            "--dosbox needs a remote caller (PORT 1 to 4): a DOSBox without "
            "a screen has no local one",
            status);
      }
      dos_request = request;
      dos_request.port = "1";
      name = std::string(options.dosbox->text) + "/" + name;
    }
    const DoorRequest& written = options.dosbox ? dos_request : request;
    subject_ = !shown_name.empty() ? std::string_view(shown_name)
               : options.out       ? options.out->shown
                                   : std::string_view(name);
    std::optional<RunError> error;
    try {
      error = WriteDoorFile(*type, {written, board, platform_.clock}, name);
    } catch (const std::bad_alloc&) {
      error = RunError(ErrorNumber::kOutOfMemory);
    }
    if (error) {
      // The name must outlive this step for the line that says what failed.
      if (!options.out || !shown_name.empty()) {
        subject_ = {};
        failed_file_name_ = options.out ? shown_name : name;
        subject_ = failed_file_name_;
      }
      return error;
    }
    const std::string_view shown = subject_;
    // Only memory can fail from here, and no file is then to blame.
    subject_ = {};
    if (door_runs_) {
      // With --dosbox, DOS finds the file by its name alone, on C:.
      const std::string_view bare =
          options.dosbox
              ? std::string_view(name).substr(options.dosbox->text.size() + 1)
              : std::string_view(name);
      status = RunTheDoor(*type, request, options, name, bare);
      return std::nullopt;
    }
    ShowSuccessScreen(platform_.console, shown, board_names_);
    status = ExitStatus::kDoorFileWritten;
    return std::nullopt;
  }

  // Whether the caller's names can be written in the type's text: any can,
  // unless the type writes UTF-8 and the system takes names as bytes.
  static bool NamesFitTheType(const DoorType& type,
                              const DoorRequest& request) {
    return type.modern.names != NameText::kUtf8 ||
           (CanWriteAsUtf8(request.first_name) &&
            CanWriteAsUtf8(request.last_name));
  }

  // A board or sysop name of the board's file that the type cannot write,
  // named with its line; nullopt when there is none.
  std::optional<std::string> RefuseFileNames(const DoorType& type,
                                             const BoardFileCaller& from,
                                             const DoorOptions& options) {
    if (type.modern.names != NameText::kUtf8) return std::nullopt;
    const auto fits = [](const std::optional<std::string_view>& name) {
      return !name || CanWriteAsUtf8(*name);
    };
    const std::string file(options.from->shown);
    if (!fits(from.board_name)) {
      return file + " line " + std::to_string(from.board_line) +
             ": the board's name is not valid UTF-8, which " +
             std::string(type.file_name) + " holds";
    }
    if (!fits(from.sysop_first_name) || !fits(from.sysop_last_name)) {
      return file + " line " + std::to_string(from.sysop_line) +
             ": the sysop's name is not valid UTF-8, which " +
             std::string(type.file_name) + " holds";
    }
    return std::nullopt;
  }

  // With --run, what the option's value and --dir must be before anything
  // is written; then the run is readied to watch the door. Returns the
  // option error, or nullopt.
  std::optional<std::string> PrepareToRunTheDoor(const DoorOptions& options) {
    // A --from file may pass the socket on, which is known once it is read.
    if (auto refusal = CheckDoorCommand(
            options.run->text, options.socket.has_value() || options.from)) {
      return refusal;
    }
    if (options.dosbox) {
      if (!platform_.doors.RunsDosBox()) {
        return std::string("--dosbox is not on Windows yet");
      }
      if (!platform_.doors.CanWriteIn(options.dosbox->text)) {
        return "--dosbox " + std::string(options.dosbox->shown) +
               " is not a directory korvanex can write the door file in";
      }
      if (options.out && !IsDosFileName(options.out->text)) {
        return "with --dosbox, --out is a bare 8.3 name (DOOR.SYS), not " +
               std::string(options.out->shown);
      }
    }
    if (options.dir && !platform_.doors.CanEnter(options.dir->text)) {
      return "--dir " + std::string(options.dir->shown) +
             " is not a directory the door can run in";
    }
    door_runs_ = true;
    platform_.doors.Prepare();
    platform_.files.RememberWrittenFile();
    return std::nullopt;
  }

  // A door line that starts with one dash is an option mistyped (-h, -v):
  // no door type starts so, and the screen of a refused line would not say
  // where the help is. Gives that word as typed, or nullopt.
  std::optional<std::string_view> OneDashWord() const {
    const char* start = line_.tail.data();
    const char* const stop = start + line_.tail.size();
    while (start != stop && *start == ' ') ++start;
    if (start == stop || *start != '-' ||
        (start + 1 != stop && start[1] == '-')) {
      return std::nullopt;
    }
    const char* end = start;
    while (end != stop && *end != ' ') ++end;
    return std::string_view(start, static_cast<std::size_t>(end - start));
  }

  // Names the word when it is short and free of control bytes.
  std::optional<RunError> RefuseOneDash(std::string_view word,
                                        ExitStatus& status) {
    constexpr std::string_view kWhere =
        "options start with -- (korvanex --help lists them)";
    constexpr std::size_t kLongestShown = 32;
    if (word.size() > kLongestShown || HoldsControlBytes(word)) {
      return RefuseOption(kWhere, status);
    }
    return RefuseOption({word, " is not an option: ", kWhere}, status);
  }

  // What the options cannot take with this door type, or nullopt.
  static std::optional<std::string> RefuseForTheType(
      const DoorType& type, const DoorOptions& options) {
    const bool takes_socket = type.modern.socket == TelnetSocket::kTaken;
    if (options.dosbox && takes_socket) {
      return "--dosbox takes no " + std::string(type.keyword) +
             " door: a DOS door does not read " + std::string(type.file_name);
    }
    if (options.socket && !takes_socket && !options.dosbox) {
      return std::string("--socket is for door types DOOR32 and BBSDEV only");
    }
    return std::nullopt;
  }

  // What --socket cannot take: a speed of 0, which a door kit reads as a
  // local caller however the socket is named, and a number that is no open
  // socket of this run's. A socket a board's file names is passed on as
  // read. Returns the option error, or nullopt.
  std::optional<std::string> RefuseTheSocket(const DoorOptions& options,
                                             std::string_view baud) {
    if (baud == "0") return std::string("--socket needs a speed other than 0");
    const std::string_view text = options.socket->text;
    std::int64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (!platform_.doors.HoldsSocket(number)) {
      return "--socket " + std::string(text) + " is no open socket";
    }
    return std::nullopt;
  }

  // A bare DOS name: one to eight letters, digits or _ - $, and an
  // extension of up to three after one dot.
  static bool IsDosFileName(std::string_view name) {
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

  // The door file is whole: the door runs, and its status is the run's.
  ExitStatus RunTheDoor(const DoorType& type, const DoorRequest& request,
                        const DoorOptions& options, const std::string& name,
                        std::string_view bare_name) {
    std::string file = options.dir ? platform_.files.FullPath(name) : name;
    std::string dos_box;
    if (options.dosbox) {
      file = "C:\\";
      for (const char c : bare_name) {
        file += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      }
      dos_box = platform_.files.FullPath(options.dosbox->text);
    }
    const std::string_view socket =
        !request.socket.empty()
            ? request.socket
            : (options.socket ? options.socket->text : std::string_view());
    // The type's variable names the file by its full path, which holds
    // wherever the door runs.
    std::string environment;
    if (!type.modern.path_variable.empty()) {
      environment = std::string(type.modern.path_variable) + "=" +
                    platform_.files.FullPath(name);
      environment += '\0';
    }
    return RunDoorSession(
        {options.run->text, options.dir ? options.dir->text : "", options.keep,
         file, request.node, request.time_left,
         socket == "0" ? std::string_view() : socket, dos_box, environment},
        platform_.doors, platform_.files, platform_.console);
  }

  // The file's bytes are gone before the screen is made, so the screen
  // takes the same memory again.
  std::optional<RunError> WriteDoorFile(const DoorType& type,
                                        const DoorFileInput& input,
                                        const std::string& name) {
    DoorLineFile file(name);
    type.render(input, file);
    return file.WriteTo(platform_.files);
  }

  // Asked for by a shell or a sysop, so it is status 1 when the text could
  // not be written whole.
  std::optional<RunError> ShowInformation(const std::string& text,
                                          ExitStatus& status) {
    if (platform_.console.WriteText(text)) {
      status = ExitStatus::kInformationShown;
    } else {
      ReportError({"standard output did not take the whole text"});
      status = ExitStatus::kFailed;
    }
    return std::nullopt;
  }

  // A refused line: the usage screen with the echo, then why. With --run
  // standard output is the door's, and the line alone tells.
  std::optional<RunError> Refuse(Why why, ExitStatus& status) {
    if (!door_runs_) ShowUsageScreen(platform_.console, tail_);
    ReportError(why);
    status = ExitStatus::kFailed;
    return std::nullopt;
  }

  std::optional<RunError> Refuse(std::initializer_list<std::string_view> why,
                                 ExitStatus& status) {
    return Refuse(Why(why.begin(), why.size()), status);
  }

  std::optional<RunError> Refuse(std::string_view why, ExitStatus& status) {
    return Refuse(Why(&why, 1), status);
  }

  // An option the run cannot take is said on standard error alone.
  std::optional<RunError> RefuseOption(Why why, ExitStatus& status) {
    ReportError(why);
    status = ExitStatus::kFailed;
    return std::nullopt;
  }

  std::optional<RunError> RefuseOption(
      std::initializer_list<std::string_view> why, ExitStatus& status) {
    return RefuseOption(Why(why.begin(), why.size()), status);
  }

  std::optional<RunError> RefuseOption(std::string_view why,
                                       ExitStatus& status) {
    return RefuseOption(Why(&why, 1), status);
  }

  // A field off its type's rule, after head: "baud 9600 is not one GAP takes
  // (300, 1200, 2400)". The pieces view the refusal, keyword and head.
  static std::array<std::string_view, 10> RefusalPieces(
      const FieldRefusal& refusal, std::string_view keyword,
      std::string_view head = {}) {
    const bool empty = refusal.value.empty();
    if (empty && refusal.field == "first name") {
      return {head, "the door line has no caller's name after the node"};
    }
    return {head,
            empty ? "an empty " : "",
            refusal.field,
            empty ? "" : " ",
            refusal.value,
            " is not one ",
            keyword,
            " takes (",
            refusal.accepted,
            ")"};
  }

  // Said after the screen.
  void ReportError(std::initializer_list<std::string_view> why) noexcept {
    ReportErrorLine(platform_.console, why);
  }

  void ReportError(Why why) noexcept {
    ReportErrorLine(platform_.console, why);
  }

  // On the road of the built-in names the error is not handled again: it
  // ends the run with the fatal report.
  ExitStatus HandleRunError(const RunError& error) {
    if (door_runs_) {
      // Standard output is the door's: the line alone tells, and nobody
      // waits for a key.
    } else if (board_names_ == BoardNames::kBuiltIn) {
      ShowFatalReport(platform_.console, error);
    } else {
      ShowParameterErrorScreen(platform_.console, tail_);
    }
    char number[8];
    const auto end = std::to_chars(number, number + sizeof number,
                                   static_cast<int>(error.number()))
                         .ptr;
    ReportError(
        {subject_, subject_.empty() ? "" : ": ", error.message(), " (",
         std::string_view(number, static_cast<std::size_t>(end - number)), ")",
         error.detail().empty() ? "" : ": ", error.detail()});
    return ExitStatus::kFailed;
  }

  const CommandLine& line_;
  const Platform& platform_;
  // The door line a board file's values make, which the request views.
  InlineText<512> from_tail_;
  std::string_view tail_;
  // What the step under way works on, for the line that says what failed.
  std::string_view subject_;
  std::string failed_file_name_;
  BoardNames board_names_ = BoardNames::kFromConfig;
  // With --run, once its options are taken.
  bool door_runs_ = false;
};

}  // namespace

ExitStatus RunDoor(const CommandLine& line, const Platform& platform) {
  return DoorRun(line, platform).Run();
}

}  // namespace korvanex
