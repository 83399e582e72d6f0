#ifndef KORVANEX_TESTS_FAKE_DOOR_PROCESS_H_
#define KORVANEX_TESTS_FAKE_DOOR_PROCESS_H_

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/door_process.h"

namespace korvanex::testing {

// A door on a clock of its own, which moves only when the run waits: the
// door exits by itself at a given time, or dies of the ending's first step
// it does not ignore; the board's signal and the caller's hang-up arrive
// at given times. Every step sent is kept with the time it was sent. A
// start through a relay is only noted.
class FakeDoorProcess final : public DoorProcess {
 public:
  // What the door does.
  struct Script {
    // Its first process exits by itself then, with exit_status.
    std::optional<std::int64_t> exits_at;
    int exit_status = 0;
    // It dies of this step of the ending and of every later one.
    DoorEnding dies_of = DoorEnding::kHangUp;
    // Its first process leaves children behind, which die of this step.
    bool leaves_children = false;
    DoorEnding children_die_of = DoorEnding::kHangUp;
    // Never ends, not even of kKill (a process stuck in the kernel).
    bool never_ends = false;
    std::optional<std::int64_t> signal_at;
    std::optional<std::int64_t> hang_up_at;
    // DOSBox has not connected to the bridge by then.
    std::optional<std::int64_t> never_connected_at;
  };

  std::optional<Refusal> Prepare() override {
    prepared = true;
    return prepare_refusal;
  }

  bool CanEnter(std::string_view directory) override {
    return !missing_directories.contains(std::string(directory));
  }

  DirectoryHoldOutcome HoldDirectory(std::string_view directory) override {
    held_directory = directory;
    return hold_outcome;
  }

  void TellCaller(std::int64_t socket, std::string_view line) override {
    told_caller += std::to_string(socket) + ": " + std::string(line);
  }

  bool HoldsSocket(std::int64_t number) override {
    return !closed_sockets.contains(number);
  }

  DoorStartOutcome Start(const DoorStart& start) override {
    started_words.clear();
    for (std::size_t at = 0; at < start.words.size();) {
      const std::size_t end = start.words.find('\0', at);
      started_words.emplace_back(start.words.substr(at, end - at));
      at = end + 1;
    }
    // The count given must be the words' own.
    if (started_words.size() != start.word_count) std::abort();
    started_line = start.command_line;
    started_directory = start.directory;
    started_socket = start.socket;
    started_relay = start.relay != nullptr;
    started_terminal = start.terminal;
    started_line_rules = start.line;
    started_environment = start.environment;
    ++starts;
    return start_outcome;
  }

  DoorEvents Wait(std::int64_t until) override {
    // A loop that never ends would wait here for ever.
    if (++waits > 100'000) std::abort();
    DoorEvents events;
    if (first_died_ || children_died_) {
      // Died of the step just sent: seen at once.
      events.door_exited = first_died_;
      events.door_status = death_status_;
      first_died_ = false;
      children_died_ = false;
    } else {
      std::int64_t at = until;
      const auto consider = [&at, this](const std::optional<std::int64_t>& t,
                                        bool still_to_come) {
        if (t && still_to_come) at = std::min(at, std::max(*t, now));
      };
      consider(script.exits_at, first_alive_);
      consider(script.signal_at, !signal_told_);
      consider(script.hang_up_at, !hang_up_told_);
      consider(script.never_connected_at, !never_connected_told_);
      if (at == INT64_MAX) {
        // Nothing will ever come: a real wait would hang.
        hung = true;
        at = now;
      }
      now = std::max(now, at);
      if (first_alive_ && script.exits_at && *script.exits_at <= now) {
        first_alive_ = false;
        children_alive_ = script.leaves_children;
        events.door_exited = true;
        events.door_status = script.exit_status;
      }
      if (!signal_told_ && script.signal_at && *script.signal_at <= now) {
        signal_told_ = true;
        events.signalled = true;
      }
      if (!hang_up_told_ && script.hang_up_at && *script.hang_up_at <= now) {
        hang_up_told_ = true;
        events.hung_up = true;
      }
      if (!never_connected_told_ && script.never_connected_at &&
          *script.never_connected_at <= now) {
        never_connected_told_ = true;
        events.never_connected = true;
      }
    }
    events.group_ended = !first_alive_ && !children_alive_;
    return events;
  }

  void End(DoorEnding step) override {
    steps.emplace_back(now, step);
    if (script.never_ends) return;
    if (first_alive_ && step >= script.dies_of) {
      first_alive_ = false;
      first_died_ = true;
      // On the lost carrier the door exits by itself, with exit_status.
      constexpr int kSignalNumbers[] = {0, 1, 15, 9};
      death_status_ = step == DoorEnding::kDropCarrier
                          ? script.exit_status
                          : 128 + kSignalNumbers[static_cast<int>(step)];
      // Children die with their parent unless they are left behind.
      if (!script.leaves_children) children_alive_ = false;
    }
    if (!first_alive_ && children_alive_ && step >= script.children_die_of) {
      children_alive_ = false;
      children_died_ = true;
    }
  }

  std::int64_t MonotonicMilliseconds() override { return now; }

  void Finish() override { ++finishes; }

  Script script;
  DoorStartOutcome start_outcome;
  // What Prepare answers.
  std::optional<Refusal> prepare_refusal;
  bool started_relay = false;
  bool started_terminal = false;
  // --alone: how the hold goes, the directory held, what the caller was
  // told ("SOCKET: line").
  DirectoryHoldOutcome hold_outcome;
  std::string held_directory;
  std::string told_caller;
  CallerLineRules started_line_rules;
  std::string started_environment;
  std::set<std::string> missing_directories;
  // Numbers that name no open socket of the board.
  std::set<std::int64_t> closed_sockets;
  std::int64_t now = 1'000'000;

  bool prepared = false;
  int starts = 0;
  int waits = 0;
  int finishes = 0;
  bool hung = false;
  std::vector<std::string> started_words;
  std::string started_line;
  std::string started_directory;
  std::int64_t started_socket = 0;
  std::vector<std::pair<std::int64_t, DoorEnding>> steps;

 private:
  bool first_alive_ = true;
  bool first_died_ = false;
  bool children_died_ = false;
  bool children_alive_ = true;
  int death_status_ = 0;
  bool signal_told_ = false;
  bool hang_up_told_ = false;
  bool never_connected_told_ = false;
};

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_FAKE_DOOR_PROCESS_H_
