// Runs the whole program over the fake platform. The input chooses the
// command tail, KORVANEX.CFG (its bytes, or no file), whether the console is
// the display and the keyboard, the clock reading, for each file operation
// whether it fails, with which error and after how many bytes, and after
// how many allocations memory runs out. Checked for every input, against
// what the tail and the faults call for rather than a second renderer:
//  - liveness: an accepted request without an injected fault or a refused
//    KORVANEX.CFG gives status 0 and the success screen; the usage screen
//    comes exactly when the line is empty, holds a control byte or fails
//    the value check; the parameter-error screen only after an injected
//    fault, a refused KORVANEX.CFG or a line that cannot be cut;
//  - the whole screen: the echo is the tail, the success line names the
//    file (after the notice on the road of the built-in names), and the
//    fatal report names the injected error and comes only on that road;
//  - the status is 0 only with the one door file the type names, whole: its
//    line count, CR LF after every line and nothing after the last, and
//    every line as the type's layout in door_layouts.h gives it, with the
//    board names KORVANEX.CFG gives by the README's rules
//    (reference_config.h); the same bytes as the same run without faults;
//  - a run that writes no door file leaves none, or the bytes written
//    before an injected write fault.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "control_statement.h"
#include "door_file_shapes.h"
#include "door_layouts.h"
#include "door_line_rules.h"
#include "doorfiles/door_type.h"
#include "expected_screens.h"
#include "fake_platform.h"
#include "platform/command_tail.h"
#include "reference_config.h"
#include "run/screens.h"

namespace {

// When set, the allocation after this many more fails, as a large one does
// when memory runs short; those after it succeed again. It is set for the
// run under test only.
std::optional<long> allocations_left;

}  // namespace

void* operator new(std::size_t size) {
  if (allocations_left && (*allocations_left)-- == 0) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// The C++ runtime's own allocations still go through the sanitizer's
// operator new, and some are freed through the one above. The name is the
// sanitizer's own hook.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {
  return "alloc_dealloc_mismatch=0";
}

namespace {

using korvanex::ErrorNumber;
using korvanex::ExitStatus;
using korvanex::testing::FakeRun;

constexpr std::string_view kConfigName = "KORVANEX.CFG";
constexpr std::string_view kClear = "\x1b[2J\x1b[1;1H";
constexpr std::string_view kUsage = korvanex::testing::kUsage;
constexpr std::string_view kDefaultsNotice =
    "KORVANEX.CFG Not Found Using Defaults\r\n\r\n";

using Shape = korvanex::fuzzing::DoorFileShape;

// Every error number for an open; after it, every one but "File not
// found": a file that opened does not go missing, and a door file is
// created when missing.
const std::vector<ErrorNumber> kNumbersForAnOpen = [] {
  std::vector<ErrorNumber> numbers;
  for (const auto& text : korvanex::RunErrorTexts()) {
    numbers.push_back(text.number);
  }
  return numbers;
}();
const std::vector<ErrorNumber> kNumbersAfterAnOpen = [] {
  std::vector<ErrorNumber> numbers;
  for (const ErrorNumber number : kNumbersForAnOpen) {
    if (number != ErrorNumber::kFileNotFound) numbers.push_back(number);
  }
  return numbers;
}();

ErrorNumber PickNumber(FuzzedDataProvider& input,
                       std::span<const ErrorNumber> numbers) {
  return numbers[input.ConsumeIntegralInRange<std::size_t>(0,
                                                           numbers.size() - 1)];
}

// The run's screen, and how its faults were set, shown when a check fails.
std::string_view shown_screen;
std::string (*describe_faults)() = nullptr;

void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d; the screen:\n%.*s\n%s\n", line,
               static_cast<int>(shown_screen.size()), shown_screen.data(),
               describe_faults ? describe_faults().c_str() : "");
  std::abort();
}
#define Check(condition) CheckAt((condition), __LINE__)

// The names --out and --config give, when the input gives them.
constexpr std::string_view kOutName = "out.file";
constexpr std::string_view kOtherConfigName = "my.cfg";

std::map<std::string, std::string> DoorFiles(const FakeRun& run) {
  std::map<std::string, std::string> files = run.files.files;
  files.erase(std::string(kConfigName));
  files.erase(std::string(kOtherConfigName));
  return files;
}

// An option's name in one of the letter cases a board may write it in.
std::string Spelled(std::string_view name, unsigned letter_case) {
  std::string spelled(name);
  for (std::size_t i = 2; i < spelled.size(); ++i) {
    const bool upper = letter_case == 1 || (letter_case == 2 && i == 2) ||
                       (letter_case == 3 && i % 2 == 1);
    if (upper) spelled[i] = static_cast<char>(spelled[i] - 'a' + 'A');
  }
  return spelled;
}

// The options of the run, spelled as the input chooses: --out and --config
// each given or not, as two arguments or joined by "=", in any of four
// letter cases, in either order. Either must work as any other spelling.
std::vector<std::string> SpelledOptions(std::uint8_t choice, bool out,
                                        bool config) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  const auto add = [](std::vector<std::string>& to, std::string_view name,
                      std::string_view value, bool joined, unsigned spelling) {
    if (joined) {
      to.push_back(Spelled(name, spelling) + "=" + std::string(value));
    } else {
      to.push_back(Spelled(name, spelling));
      to.emplace_back(value);
    }
  };
  if (out) add(first, "--out", kOutName, (choice & 1) != 0, (choice >> 1) & 3);
  if (config) {
    add(second, "--config", kOtherConfigName, (choice & 8) != 0,
        (choice >> 4) & 3);
  }
  if ((choice & 64) != 0) std::swap(first, second);
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    Check(end != std::string_view::npos);
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

struct Faults {
  std::optional<ErrorNumber> open;
  std::optional<korvanex::testing::FailureAfter> read;
  std::optional<ErrorNumber> create;
  std::optional<korvanex::testing::FailureAfter> write;
  std::optional<long> allocations;
};

korvanex::testing::FailureAfter ConsumeFailureAfter(FuzzedDataProvider& input,
                                                    std::size_t most) {
  return {input.ConsumeIntegralInRange<std::size_t>(0, most),
          PickNumber(input, kNumbersAfterAnOpen)};
}

Faults ConsumeFaults(FuzzedDataProvider& input) {
  Faults faults;
  if (input.ConsumeBool()) faults.open = PickNumber(input, kNumbersForAnOpen);
  if (input.ConsumeBool()) faults.read = ConsumeFailureAfter(input, 600);
  if (input.ConsumeBool()) {
    faults.create = PickNumber(input, kNumbersAfterAnOpen);
  }
  if (input.ConsumeBool()) faults.write = ConsumeFailureAfter(input, 600);
  if (input.ConsumeBool()) {
    faults.allocations = input.ConsumeIntegralInRange<long>(0, 40);
  }
  return faults;
}

korvanex::ClockReading ConsumeClock(FuzzedDataProvider& input) {
  return {.year = input.ConsumeIntegralInRange(1980, 2099),
          .month = input.ConsumeIntegralInRange(1, 12),
          .day = input.ConsumeIntegralInRange(1, 31),
          .hour = input.ConsumeIntegralInRange(0, 23),
          .minute = input.ConsumeIntegralInRange(0, 59),
          .second = input.ConsumeIntegralInRange(0, 59),
          .hundredths = input.ConsumeIntegralInRange(0, 99)};
}

// What the tail asks for, worked out apart from the run by the README's
// rules (door_line_rules.h).
struct Expectation {
  enum class Road { kInformation, kOption, kUsage, kCutError, kAccepted } road;
  korvanex::DoorRequest request{};
  const korvanex::DoorType* type = nullptr;
  const Shape* shape = nullptr;
  std::string file_name{};
};

Expectation Expect(const std::string& tail) {
  using Road = Expectation::Road;
  // One dash first is an option mistyped, whatever follows.
  if (tail.starts_with('-') && !tail.starts_with("--")) return {Road::kOption};
  if (tail.empty() || korvanex::fuzzing::HasControl(tail))
    return {Road::kUsage};
  const korvanex::fuzzing::DoorLineVerdict verdict =
      korvanex::fuzzing::JudgeDoorLine(tail);
  using Verdict = korvanex::fuzzing::DoorLineVerdict::Road;
  if (verdict.road == Verdict::kCutError) return {Road::kCutError};
  if (verdict.road == Verdict::kUsage) return {Road::kUsage};
  Expectation expected{Road::kAccepted};
  expected.request = verdict.request;
  expected.type = korvanex::FindDoorType(verdict.keyword);
  Check(expected.type != nullptr);
  for (const Shape& shape : korvanex::fuzzing::kDoorFileShapes) {
    if (shape.keyword == verdict.keyword) expected.shape = &shape;
  }
  Check(expected.shape != nullptr);
  expected.file_name = verdict.file_name;
  return expected;
}

// Whether KORVANEX.CFG as given would be read, or is refused, by the
// README's rules.
// A type that writes UTF-8 refuses items of other bytes.
bool ConfigIsRead(const std::string& bytes, bool utf8) {
  const auto board = korvanex::fuzzing::ReferenceBoardConfig(bytes);
  if (!board) return false;
  return !utf8 || (korvanex::fuzzing::IsUtf8(board->board_name) &&
                   korvanex::fuzzing::IsUtf8(board->sysop_first_name) &&
                   korvanex::fuzzing::IsUtf8(board->sysop_last_name));
}

// Every line against the type's layout, with the board names the run was
// to use.
void CheckDoorFile(const Expectation& expected, std::string_view bytes,
                   const korvanex::BoardInfo& board,
                   const korvanex::ClockReading& now) {
  Check(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
  const std::vector<std::string_view> lines = Lines(bytes);
  const Shape& shape = *expected.shape;
  Check(lines.size() == shape.lines);
  const auto* layout = korvanex::fuzzing::FindLayout(expected.type->keyword);
  Check(layout != nullptr);
  const std::vector<std::string> want =
      korvanex::fuzzing::ExpectedLines(*layout, {expected.request, board, now});
  Check(want.size() == lines.size());
  for (std::size_t i = 0; i < lines.size() && i < want.size(); ++i) {
    if (lines[i] != want[i]) {
      std::fprintf(stderr, "line %zu: [%.*s], the layout says [%s]\n", i + 1,
                   static_cast<int>(lines[i].size()), lines[i].data(),
                   want[i].c_str());
    }
    Check(lines[i] == want[i]);
  }
}

std::string FatalReport(ErrorNumber number, bool waits) {
  std::string report = "\r\n" + std::string(korvanex::ErrorMessage(number)) +
                       " in module KORVANEX\r\n";
  if (waits) report += "\r\nHit any key to return to system<key>\r\n";
  return report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool config_present = input.ConsumeBool();
  const bool display = input.ConsumeBool();
  const bool keyboard = input.ConsumeBool();
  const std::size_t chunk = input.ConsumeIntegralInRange<std::size_t>(1, 600);
  const Faults faults = ConsumeFaults(input);
  const korvanex::ClockReading now = ConsumeClock(input);
  const auto options_given = input.ConsumeIntegral<std::uint8_t>();
  const bool out_given = (options_given & 1) != 0;
  // --config names a file that is there: a named file that is missing is
  // an error, which the road of the built-in names below does not cover.
  const bool config_given =
      (options_given & 2) != 0 && config_present &&
      !(faults.open && *faults.open == ErrorNumber::kFileNotFound);
  const std::uint8_t spelling = input.ConsumeIntegral<std::uint8_t>();
  const std::string raw_tail =
      input.ConsumeRandomLengthString(korvanex::kMaxCommandTailLength);
  const std::string config = input.ConsumeRemainingBytesAsString();

  FakeRun run;
  run.clock = korvanex::testing::FixedClock(now);
  run.console.output_is_display = display;
  run.console.input_is_keyboard = keyboard;
  run.files.read_chunk = chunk;
  const std::string config_name(config_given ? kOtherConfigName : kConfigName);
  if (config_present) run.files.files[config_name] = config;
  const std::vector<std::string> options =
      SpelledOptions(spelling, out_given, config_given);
  if (faults.open) run.files.FailOpen(config_name, *faults.open);
  if (faults.read) {
    run.files.FailReadAfter(config_name, faults.read->bytes_taken,
                            faults.read->number);
  }

  std::string normalised = raw_tail;
  const std::string tail(korvanex::NormaliseCommandTail(normalised).text);
  Expectation expected = Expect(tail);
  if (out_given && !expected.file_name.empty()) {
    expected.file_name = std::string(kOutName);
  }
  if (!expected.file_name.empty()) {
    if (faults.create) run.files.FailCreate(expected.file_name, *faults.create);
    if (faults.write) {
      run.files.FailWriteAfter(expected.file_name, faults.write->bytes_taken,
                               faults.write->number);
    }
  }

  std::string run_tail = raw_tail;
  allocations_left = faults.allocations;
  korvanex::CommandLine line{{}, run_tail, nullptr};
  for (const std::string& option : options)
    line.options.push_back({option, {}});
  const ExitStatus status = korvanex::RunKorvanex(
      line, {run.console, run.files, run.clock, run.doors, &run.dos_box});
  allocations_left.reset();

  shown_screen = run.console.output;
  // Described only when a check fails, so that every run stays cheap.
  static const Faults* current_faults;
  static const std::string* current_tail;
  current_faults = &faults;
  current_tail = &tail;
  describe_faults = [] {
    const Faults& f = *current_faults;
    const auto number = [](auto value) { return std::to_string(int(value)); };
    return "faults: open " + (f.open ? number(*f.open) : "-") + ", read " +
           (f.read ? number(f.read->number) : "-") + ", create " +
           (f.create ? number(*f.create) : "-") + ", write " +
           (f.write ? number(f.write->number) + " after " +
                          std::to_string(f.write->bytes_taken)
                    : "-") +
           ", allocations " +
           (f.allocations ? std::to_string(*f.allocations) : "-") + "; tail " +
           *current_tail;
  };
  const std::string& screen = run.console.output;
  // A screen as the console shows it: on the display, cleared first and the
  // cursor placed after.
  const auto shown = [display](const std::string& lines, int cursor_row) {
    if (!display) return lines;
    std::string bytes = std::string(kClear) + lines;
    if (cursor_row != 0) bytes += "\x1b[" + std::to_string(cursor_row) + ";1H";
    return bytes;
  };
  const std::string echo = "You Entered This: " + korvanex::EchoText(tail);
  const std::string parameter_error = shown(
      "You must not have entered all the command parameters right\r\n\r\n" +
          echo +
          "\r\n\r\nEnter KORVANEX by itself for a list of parameters\r\n",
      0);

  using Road = Expectation::Road;
  // An allocation may fail before anything can be told apart; such a run
  // ends on the parameter-error screen or the fatal report.
  const bool out_of_memory_possible = faults.allocations.has_value();
  switch (expected.road) {
    case Road::kInformation:
      if (status == ExitStatus::kFailed && out_of_memory_possible) break;
      Check(status == ExitStatus::kInformationShown);
      Check(screen.substr(0, 14) == "korvanex 1.3.0");
      Check(DoorFiles(run).empty());
      return 0;
    case Road::kOption:
      if (status == ExitStatus::kFailed && out_of_memory_possible) break;
      Check(status == ExitStatus::kFailed);
      Check(screen.empty());
      Check(DoorFiles(run).empty());
      return 0;
    case Road::kUsage:
      if (status == ExitStatus::kFailed && out_of_memory_possible &&
          screen == parameter_error) {
        break;
      }
      Check(status == ExitStatus::kFailed);
      Check(screen == shown(std::string(kUsage) +
                                (tail.empty() ? "" : "\r\n" + echo + "\r\n"),
                            19));
      Check(DoorFiles(run).empty());
      return 0;
    case Road::kCutError:
      if (out_of_memory_possible) break;
      Check(status == ExitStatus::kFailed);
      Check(screen == parameter_error);
      Check(DoorFiles(run).empty());
      return 0;
    case Road::kAccepted:
      break;
  }
  // Without memory for the screen itself the status alone tells.
  const bool out_of_memory_screen =
      screen == parameter_error || screen.empty() ||
      screen == FatalReport(ErrorNumber::kOutOfMemory, display && keyboard);
  if (expected.road != Road::kAccepted) {
    Check(status == ExitStatus::kFailed);
    Check(out_of_memory_screen);
    Check(DoorFiles(run).empty());
    return 0;
  }

  // An accepted request: which road the configuration puts it on.
  const bool reads_config = expected.shape->reads_config;
  const bool utf8_names = expected.type->keyword == "BBSDEV";
  const bool config_missing =
      reads_config && (faults.open ? *faults.open == ErrorNumber::kFileNotFound
                                   : !config_present);
  const bool config_refused =
      reads_config && !config_missing &&
      (faults.open || faults.read || !ConfigIsRead(config, utf8_names));

  const std::map<std::string, std::string> door_files = DoorFiles(run);
  if (status == ExitStatus::kDoorFileWritten) {
    Check(!faults.create);
    Check(!reads_config || config_missing ||
          (!faults.open && ConfigIsRead(config, utf8_names)));
    Check(screen == shown(std::string(config_missing ? kDefaultsNotice : "") +
                              "KORVANEX Successfully Generated " +
                              expected.file_name + " File\r\n\r\n",
                          21));
    Check(door_files.size() == 1);
    Check(door_files.begin()->first == expected.file_name);
    korvanex::BoardInfo board;
    if (config_missing) {
      board = {"Brindlemoor", "System", "Administrator"};
    } else if (reads_config) {
      board = *korvanex::fuzzing::ReferenceBoardConfig(config);
    }
    CheckDoorFile(expected, door_files.begin()->second, board, now);
    // The same bytes as the same run without faults.
    FakeRun sound;
    sound.clock = korvanex::testing::FixedClock(now);
    if (config_present && !config_missing) {
      sound.files.files[config_name] = config;
    }
    Check(sound.Run(options, raw_tail) == ExitStatus::kDoorFileWritten);
    Check(DoorFiles(sound) == door_files);
    return 0;
  }

  Check(status == ExitStatus::kFailed);
  // Liveness: a run fails for a cause, and an armed write fault that fired
  // left exactly the bytes before it.
  Check(config_refused || faults.create || faults.write ||
        out_of_memory_possible);
  if (!config_refused && !faults.create && !out_of_memory_possible) {
    Check(door_files.size() == 1 &&
          door_files.begin()->second.size() == faults.write->bytes_taken);
  }
  if (out_of_memory_possible && out_of_memory_screen && !config_missing) {
    // Memory ran out somewhere; the screen was checked above.
  } else if (config_missing) {
    // On the road of the built-in names an error ends in the fatal report.
    std::optional<ErrorNumber> number;
    if (faults.create) {
      number = faults.create;
    } else if (faults.write && !door_files.empty() &&
               door_files.begin()->second.size() == faults.write->bytes_taken) {
      number = faults.write->number;
    }
    const bool waits = display && keyboard;
    // Memory may also run out for the screen itself, part way.
    const std::string report =
        number ? FatalReport(*number, waits) : std::string();
    Check((number && screen == report) ||
          (out_of_memory_possible &&
           (out_of_memory_screen || report.starts_with(screen))));
  } else {
    Check(screen == parameter_error);
  }
  // What a write fault left is the start of the file, and nothing else is;
  // memory may also run out once the file is whole, for the screen.
  Check(door_files.size() <= 1);
  if (!door_files.empty()) {
    Check(door_files.begin()->first == expected.file_name);
    Check(faults.write.has_value() || out_of_memory_possible);
    Check(!faults.write ||
          door_files.begin()->second.size() <= faults.write->bytes_taken ||
          out_of_memory_possible);
  }
  return 0;
}
