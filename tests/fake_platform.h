#ifndef KORVANEX_TESTS_FAKE_PLATFORM_H_
#define KORVANEX_TESTS_FAKE_PLATFORM_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/run_error.h"
#include "fake_door_process.h"
#include "fake_dos_box_host.h"
#include "platform/ansi_screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "run/korvanex_run.h"

namespace korvanex::testing {

// A console that keeps what was written and plays a display or a redirect.
// On the display, a screen is kept as the ANSI sequences a terminal gets.
class FakeConsole final : public Console {
 public:
  void Write(std::string_view bytes) override { output += bytes; }
  bool WriteText(std::string_view text) override {
    output += text;
    return text_is_taken;
  }
  void WriteErrorLine(std::string_view text) override {
    (errors += text) += '\n';
  }
  void ShowScreen(std::string_view lines, int cursor_row) override {
    output +=
        output_is_display ? AnsiScreen(lines, cursor_row) : std::string(lines);
  }
  bool OutputIsDisplay() override { return output_is_display; }
  bool InputIsKeyboard() override { return input_is_keyboard; }
  void AwaitKeystroke() override {
    ++keystrokes_awaited;
    output += "<key>";
  }

  bool output_is_display = false;
  bool input_is_keyboard = false;
  bool text_is_taken = true;  // what WriteText answers
  int keystrokes_awaited = 0;
  std::string output;
  std::string errors;  // standard error, each line ending in LF
};

// A refusal that comes once so many bytes have gone through.
struct FailureAfter {
  std::size_t bytes_taken;
  ErrorNumber number;
};

// Serves a byte string, at most chunk bytes per Read, to show that reading
// does not depend on how the file arrives; a failure, when given, comes
// from the read that would go past its bytes_taken.
class MemoryInputFile final : public InputFile {
 public:
  explicit MemoryInputFile(std::string bytes, std::size_t chunk = 4096,
                           std::optional<FailureAfter> failure = std::nullopt)
      : bytes_(std::move(bytes)), chunk_(chunk), failure_(failure) {}

  std::optional<RunError> Read(std::span<char> buffer,
                               std::size_t& count) override {
    count = std::min({buffer.size(), chunk_, bytes_.size() - pos_});
    if (failure_ && pos_ + count > failure_->bytes_taken) {
      if (pos_ >= failure_->bytes_taken) {
        // A refused read reads nothing.
        count = 0;
        return RunError(failure_->number);
      }
      count = failure_->bytes_taken - pos_;
    }
    std::memcpy(buffer.data(), bytes_.data() + pos_, count);
    pos_ += count;
    return std::nullopt;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::optional<FailureAfter> failure_;
  std::size_t pos_ = 0;
};

// A current directory in memory whose operations can be made to fail.
class MemoryFileSystem final : public FileSystem {
 public:
  std::optional<RunError> WriteFile(std::string_view name,
                                    std::string_view bytes) override {
    const std::string key(name);
    if (key == out_of_memory_) throw std::bad_alloc();
    if (auto it = create_errors_.find(key); it != create_errors_.end()) {
      return RunError(it->second);
    }
    // As on the real file layers, the file just read is never emptied.
    if (key == read_) return RunError(ErrorNumber::kPathFileAccessError);
    files[key].clear();
    // A refusal armed past the last byte never comes: the write is whole.
    if (auto it = write_errors_.find(key);
        it != write_errors_.end() && it->second.bytes_taken < bytes.size()) {
      files[key] = bytes.substr(0, it->second.bytes_taken);
      return RunError(it->second.number);
    }
    files[key] = bytes;
    if (remember_) {
      written_ = key;
      written_bytes_ = bytes;
    }
    return std::nullopt;
  }

  void RememberWrittenFile() override { remember_ = true; }

  // As on the real file layers: only the file as written, and never the
  // board's own.
  std::variant<WrittenFileEnd, RunError> RemoveWrittenFile() override {
    ++removals_asked;
    if (!written_) return WrittenFileEnd::kKept;
    auto it = files.find(*written_);
    if (it == files.end() || *written_ == board_file_) {
      return WrittenFileEnd::kKept;
    }
    if (it->second != written_bytes_) return WrittenFileEnd::kReplaced;
    if (remove_error_) return RunError(*remove_error_);
    files.erase(it);
    return WrittenFileEnd::kRemoved;
  }

  std::optional<RunError> WalkToDirectory(std::string_view) override {
    return std::nullopt;
  }

  std::string FullPath(std::string_view name) override {
    return "/board/" + std::string(name);
  }

  std::optional<RunError> ReadFile(std::string_view name,
                                   const FileReader& read,
                                   LaterWrites later) override {
    const std::string key(name);
    if (auto it = open_errors_.find(key); it != open_errors_.end()) {
      // As on the real file layers, every refusal that reports as a missing
      // file is a missing file.
      if (it->second == ErrorNumber::kFileNotFound) return read(nullptr);
      return RunError(it->second);
    }
    auto it = files.find(key);
    if (it == files.end()) return read(nullptr);
    std::optional<FailureAfter> failure;
    if (auto error = read_errors_.find(key); error != read_errors_.end()) {
      failure = error->second;
    }
    MemoryInputFile file(it->second, read_chunk, failure);
    if (later == LaterWrites::kRefused) read_ = key;
    if (later == LaterWrites::kAllowed && remember_) board_file_ = key;
    return read(&file);
  }

  void FailCreate(const std::string& name, ErrorNumber number) {
    create_errors_[name] = number;
  }
  // Writing the file runs out of memory.
  void RunOutOfMemoryWriting(const std::string& name) { out_of_memory_ = name; }
  void FailWriteAfter(const std::string& name, std::size_t bytes_taken,
                      ErrorNumber number) {
    write_errors_[name] = {bytes_taken, number};
  }
  void FailRemove(ErrorNumber number) { remove_error_ = number; }
  void FailOpen(const std::string& name, ErrorNumber number) {
    open_errors_[name] = number;
  }
  void FailReadAfter(const std::string& name, std::size_t bytes_taken,
                     ErrorNumber number) {
    read_errors_[name] = {bytes_taken, number};
  }

  std::optional<std::string> Contents(const std::string& name) const {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }

  std::map<std::string, std::string> files;
  // At most this many bytes per read.
  std::size_t read_chunk = 4096;
  int removals_asked = 0;

 private:
  std::map<std::string, ErrorNumber> create_errors_;
  std::map<std::string, FailureAfter> write_errors_;
  std::map<std::string, ErrorNumber> open_errors_;
  std::map<std::string, FailureAfter> read_errors_;
  std::string read_;  // the file read last
  std::string out_of_memory_;
  bool remember_ = false;
  std::optional<std::string> written_;
  std::string written_bytes_;
  std::string board_file_;
  std::optional<ErrorNumber> remove_error_;
};

// A clock that always reads the same: the local reading, and the UTC
// seconds (by default the reading's own date and time taken as UTC).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(ClockReading reading)
      : reading_(reading), utc_seconds_(SecondsAsUtc(reading)) {}
  FixedClock(ClockReading reading, std::int64_t utc_seconds)
      : reading_(reading), utc_seconds_(utc_seconds) {}
  ClockReading Now() override {
    ++readings;
    return reading_;
  }
  std::int64_t UtcSeconds() override {
    ++utc_readings;
    return utc_seconds_;
  }
  int readings = 0;
  int utc_readings = 0;

 private:
  // Days are counted the long way, year by year and month by month.
  static std::int64_t SecondsAsUtc(const ClockReading& r) {
    std::int64_t days = 0;
    const auto leap = [](int y) {
      return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    };
    for (int y = 1970; y < r.year; ++y) days += leap(y) ? 366 : 365;
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
    for (int m = 1; m < r.month; ++m) {
      days += kMonthDays[m - 1] + (m == 2 && leap(r.year) ? 1 : 0);
    }
    days += r.day - 1;
    return ((days * 24 + r.hour) * 60 + r.minute) * 60 + r.second;
  }

  ClockReading reading_;
  std::int64_t utc_seconds_;
};

// 27 April 1989, 13:05:10.00.
inline constexpr ClockReading kReleaseDay{.year = 1989,
                                          .month = 4,
                                          .day = 27,
                                          .hour = 13,
                                          .minute = 5,
                                          .second = 10,
                                          .hundredths = 0};

// A run over fake services, with the console as a redirected output.
struct FakeRun {
  FakeConsole console;
  MemoryFileSystem files;
  FixedClock clock{kReleaseDay};
  FakeDoorProcess doors;
  FakeDosBoxHost dos_box{doors};
  // Whether the system runs DOS doors (Linux) or not (Windows).
  bool runs_dos_box = true;

  ExitStatus Run(std::string_view raw_tail) { return Run({}, raw_tail); }

  // The options, each argument of its own, before the door line.
  ExitStatus Run(const std::vector<std::string>& options,
                 std::string_view raw_tail) {
    std::string tail(raw_tail);
    CommandLine line{{}, tail, nullptr};
    for (const std::string& option : options) {
      line.options.push_back({option, {}});
    }
    return RunKorvanex(line, Platform{console, files, clock, doors,
                                      runs_dos_box ? &dos_box : nullptr});
  }
};

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_FAKE_PLATFORM_H_
