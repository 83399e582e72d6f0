// Runs the whole program over the fake platform. The input chooses the
// command tail, KORVANEX.CFG (its bytes, or no file), whether the console is
// the display and the keyboard, and for each file operation whether it
// fails, with which error and after how many bytes. Checked for every input:
//  - the status is 0 only when the door file holds exactly the bytes that
//    the same run without faults writes, and the screen is the success
//    screen;
//  - on status 1 the screen is the usage, parameter-error or fatal screen;
//  - the fatal report comes only on the road of the built-in board names;
//  - a usage screen leaves no door file behind.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "fake_platform.h"
#include "platform/command_tail.h"

namespace {

using korvanex::ErrorNumber;
using korvanex::ExitStatus;
using korvanex::testing::FakeRun;

constexpr std::string_view kConfigName = "KORVANEX.CFG";
constexpr std::string_view kClear = "\x1b[2J\x1b[1;1H";
constexpr std::string_view kUsageStart =
    "KORVANEX Version 1.0b April-27-89\r\n";
constexpr std::string_view kParameterErrorStart =
    "You must not have entered all the command parameters right\r\n";
constexpr std::string_view kSuccessStart = "KORVANEX Successfully Generated ";
constexpr std::string_view kDefaultsNotice =
    "KORVANEX.CFG Not Found Using Defaults\r\n\r\n";
constexpr std::string_view kFatalEnd = " in module KORVANEX\r\n";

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

// The door files the run may write.
constexpr std::string_view kDoorFiles[] = {
    "DOOR.SYS",     "CALLINFO.BBS", "CHAIN.TXT",    "SFDOORS.DAT",
    "TRIBBS.SYS",   "DORINFO0.DEF", "DORINFO1.DEF",
    "DORINFO2.DEF", "DORINFO3.DEF", "DORINFO4.DEF", "DORINFO5.DEF",
    "DORINFO6.DEF", "DORINFO7.DEF", "DORINFO8.DEF", "DORINFO9.DEF",
};

void Check(bool condition) {
  if (!condition) std::abort();
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

std::map<std::string, std::string> DoorFiles(const FakeRun& run) {
  std::map<std::string, std::string> files = run.files.files;
  files.erase(std::string(kConfigName));
  return files;
}

struct Faults {
  std::optional<ErrorNumber> open;
  std::optional<korvanex::testing::FailureAfter> read;
  std::optional<ErrorNumber> create;
  std::optional<korvanex::testing::FailureAfter> write;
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
  return faults;
}

void Arrange(FakeRun& run, const Faults& faults) {
  const std::string config(kConfigName);
  if (faults.open) run.files.FailOpen(config, *faults.open);
  if (faults.read) {
    run.files.FailReadAfter(config, faults.read->bytes_taken,
                            faults.read->number);
  }
  for (const std::string_view name : kDoorFiles) {
    if (faults.create) run.files.FailCreate(std::string(name), *faults.create);
    if (faults.write) {
      run.files.FailWriteAfter(std::string(name), faults.write->bytes_taken,
                               faults.write->number);
    }
  }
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
  const std::string tail =
      input.ConsumeRandomLengthString(korvanex::kMaxCommandTailLength);
  const std::string config = input.ConsumeRemainingBytesAsString();

  FakeRun run;
  run.console.output_is_display = display;
  run.console.input_is_keyboard = keyboard;
  run.files.read_chunk = chunk;
  if (config_present) run.files.files[std::string(kConfigName)] = config;
  Arrange(run, faults);
  const ExitStatus status = run.Run(tail);

  // The same run without faults; a configuration that failed to open with
  // "File not found" is a missing one.
  FakeRun sound;
  sound.console.output_is_display = display;
  sound.console.input_is_keyboard = keyboard;
  if (config_present && faults.open != ErrorNumber::kFileNotFound) {
    sound.files.files[std::string(kConfigName)] = config;
  }
  const ExitStatus sound_status = sound.Run(tail);
  const bool defaults_road =
      sound.console.output.find(kDefaultsNotice) != std::string::npos;

  std::string_view screen = run.console.output;
  if (display && StartsWith(screen, kClear)) {
    screen.remove_prefix(kClear.size());
  }

  if (korvanex::NormaliseCommandTail(tail) == "--HELP" ||
      korvanex::NormaliseCommandTail(tail) == "--VERSION") {
    Check(status == ExitStatus::kInformationShown);
    Check(StartsWith(run.console.output, "korvanex 1.1.0"));
    Check(DoorFiles(run).empty());
    return 0;
  }
  if (status == ExitStatus::kDoorFileWritten) {
    Check(sound_status == ExitStatus::kDoorFileWritten);
    Check(run.console.output == sound.console.output);
    Check(StartsWith(screen, kSuccessStart) ||
          StartsWith(screen, kDefaultsNotice));
    Check(DoorFiles(run) == DoorFiles(sound));
    Check(DoorFiles(run).size() == 1);
    return 0;
  }
  Check(status == ExitStatus::kFailed);
  if (StartsWith(screen, kUsageStart)) {
    Check(DoorFiles(run).empty());
    Check(sound_status == ExitStatus::kFailed);
  } else if (StartsWith(screen, kParameterErrorStart)) {
    Check(!display || StartsWith(run.console.output, kClear));
  } else {
    // The fatal report: a line break, the message and the location.
    Check(StartsWith(run.console.output, "\r\n"));
    Check(run.console.output.find(kFatalEnd) != std::string::npos);
    Check(defaults_road);
  }
  return 0;
}
