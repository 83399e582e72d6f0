// Drives the watch over a door with a fake door and clock that the input
// scripts (when the door exits and with what, which step of the ending it
// and what it left behind die of, when the board's signal, the caller's
// hang-up and a DOSBox that never connects arrive, the minutes) and checks
// the reason and every step of the ending, with its time, against a
// statement of the README's rules written apart from the code:
//  - the door ended by itself when its first process exits no later than
//    the first of the signal, the hang-up, the end of its minutes and
//    DOSBox's missed connection; what it left running is then ended by the
//    same steps, from its exit;
//  - else the first of those is the reason, a signal before a hang-up
//    before the time before the missed connection when they come together,
//    and the ending starts then;
//  - the ending sends the hang-up, 5 seconds later the terminate and 5
//    seconds after that the kill, each only while something of the door
//    runs, and the watch ends when nothing runs or 5 seconds after the kill;
//  - for a door that ends by its carrier, an ending korvanex begins (not
//    for DOSBox's missed connection) first drops the carrier, and the
//    hang-up comes 10 seconds later; a door whose first process exits in
//    those seconds (by itself, or of the carrier's drop) ended on the lost
//    carrier, with its status.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "fake_door_process.h"
#include "session/door_supervision.h"

namespace {

using korvanex::DoorEnding;
using korvanex::DoorEndReason;
using korvanex::testing::FakeDoorProcess;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::int64_t kStart = 1'000'000;
constexpr std::int64_t kStep = 5'000;

// The input, a byte at a time; zeros once it runs out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  // A time from 2 seconds before the start on, in half seconds, or none.
  std::optional<std::int64_t> Time() {
    const std::uint8_t byte = Next();
    if (byte == 0xff) return std::nullopt;
    return kStart + (static_cast<std::int64_t>(byte) - 4) * 500;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::int64_t kCarrierGrace = 10'000;

DoorEnding StepOf(std::uint8_t byte) {
  return static_cast<DoorEnding>(byte % 4);
}

struct Stated {
  DoorEndReason reason;
  int door_status;
  bool ended_on_carrier = false;
  std::vector<std::pair<std::int64_t, DoorEnding>> steps;
};

Stated StatedEnd(const FakeDoorProcess::Script& script,
                 std::optional<std::int64_t> minutes, bool ends_by_carrier) {
  const auto clamped = [](std::optional<std::int64_t> t) {
    return t ? std::optional(std::max(*t, kStart)) : std::nullopt;
  };
  const std::optional<std::int64_t> exits = clamped(script.exits_at);
  const std::optional<std::int64_t> signal = clamped(script.signal_at);
  const std::optional<std::int64_t> hang_up = clamped(script.hang_up_at);
  const std::optional<std::int64_t> missed = clamped(script.never_connected_at);
  const std::optional<std::int64_t> time_up =
      minutes ? std::optional(kStart + *minutes * 60'000) : std::nullopt;
  std::optional<std::int64_t> first_trigger;
  for (const auto& t : {signal, hang_up, time_up, missed}) {
    if (t && (!first_trigger || *t < *first_trigger)) first_trigger = t;
  }

  Stated stated{DoorEndReason::kByItself, 0, false, {}};
  bool first_alive = true;
  bool children_alive = true;
  std::int64_t begin = 0;
  if (exits && (!first_trigger || *exits <= *first_trigger)) {
    stated.door_status = script.exit_status;
    first_alive = false;
    children_alive = script.leaves_children;
    if (!children_alive) return stated;
    begin = *exits;
  } else {
    const std::int64_t at = *first_trigger;
    stated.reason = signal == at    ? DoorEndReason::kSignalled
                    : hang_up == at ? DoorEndReason::kHungUp
                    : time_up == at ? DoorEndReason::kTimeRanOut
                                    : DoorEndReason::kNeverConnected;
    begin = at;
    if (ends_by_carrier && stated.reason != DoorEndReason::kNeverConnected) {
      stated.steps.emplace_back(begin, DoorEnding::kDropCarrier);
      const bool dies =
          !script.never_ends && script.dies_of == DoorEnding::kDropCarrier;
      const bool exits_in_grace = exits && *exits <= begin + kCarrierGrace;
      if (dies || exits_in_grace) {
        // It ended on the lost carrier: at once, or when it exits.
        stated.ended_on_carrier = true;
        stated.door_status = script.exit_status;
        first_alive = false;
        children_alive = script.leaves_children;
        // What it left may die of the same drop, when it came first.
        if (dies && script.children_die_of == DoorEnding::kDropCarrier) {
          children_alive = false;
        }
        if (!children_alive) return stated;
        // What it left is ended from the carrier's time on.
      }
      begin += kCarrierGrace;
    }
  }
  constexpr DoorEnding kSteps[] = {DoorEnding::kHangUp, DoorEnding::kTerminate,
                                   DoorEnding::kKill};
  for (int k = 0; k < 3; ++k) {
    const std::int64_t at = begin + k * kStep;
    // The door's first process may exit by itself up to the step's time.
    if (first_alive && exits && *exits <= at) {
      first_alive = false;
      children_alive = script.leaves_children;
    }
    if (!first_alive && !children_alive) return stated;
    stated.steps.emplace_back(at, kSteps[k]);
    if (script.never_ends) continue;
    if (first_alive && kSteps[k] >= script.dies_of) {
      first_alive = false;
      if (!script.leaves_children) children_alive = false;
    }
    if (!first_alive && children_alive && kSteps[k] >= script.children_die_of) {
      children_alive = false;
    }
    if (!first_alive && !children_alive) return stated;
  }
  return stated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  Bytes in(data, size);
  FakeDoorProcess door;
  FakeDoorProcess::Script& script = door.script;
  script.exits_at = in.Time();
  script.exit_status = in.Next();
  script.dies_of = StepOf(in.Next());
  const std::uint8_t flags = in.Next();
  script.leaves_children = (flags & 1) != 0;
  script.never_ends = (flags & 2) != 0;
  const bool ends_by_carrier = (flags & 4) != 0;
  script.children_die_of = StepOf(in.Next());
  script.signal_at = in.Time();
  script.hang_up_at = in.Time();
  script.never_connected_at = in.Time();
  const std::uint8_t limit = in.Next();
  const std::optional<std::int64_t> minutes =
      limit == 0xff ? std::nullopt : std::optional<std::int64_t>(limit % 4);
  // A door that never ends by itself with nothing to end it would be
  // watched for ever, by design.
  if (!script.exits_at && !script.signal_at && !script.hang_up_at &&
      !script.never_connected_at && !minutes) {
    return 0;
  }
  door.now = kStart;

  const korvanex::DoorOutcome outcome =
      korvanex::SuperviseDoor(door, minutes, ends_by_carrier);
  const Stated stated = StatedEnd(script, minutes, ends_by_carrier);
  Check(!door.hung);
  Check(outcome.reason == stated.reason);
  Check(outcome.ended_on_carrier == stated.ended_on_carrier);
  if (stated.reason == DoorEndReason::kByItself || stated.ended_on_carrier) {
    Check(outcome.door_status == stated.door_status);
  }
  Check(door.steps == stated.steps);
  return 0;
}
