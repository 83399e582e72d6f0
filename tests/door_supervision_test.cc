/*
 * Runs SuperviseDoor against a scripted fake door and checks why the watch ended, the door's
 * status, which steps were sent and when. The tables hold one door a row, and ExpectWatched plays
 * each row, the first table with the ends_by_carrier argument false and the second with it true.
 * Time is the fake's own counter, so a row of 600 minutes takes no real waiting. The expected
 * times spell out the timetable: kHangUp, then kTerminate and kKill at 5-second distances, with
 * kDropCarrier 10 seconds ahead where it applies.
 */
#include "session/door_supervision.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_door_process.h"

// The door's scripts name only what they set; the rest keep their
// defaults, which this compiler would warn of.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace korvanex {
namespace {

using testing::FakeDoorProcess;
using Script = FakeDoorProcess::Script;
using enum DoorEnding;
using enum DoorEndReason;

// The fake's clock starts away from zero, so an absolute time mistaken for an elapsed one is off
// by 1,000,000 and fails the row.
constexpr std::int64_t kStart = 1'000'000;
// The clock counts milliseconds: a limit of 546 minutes falls at 546 * 60,000 = 32,760,000 after
// the start.
constexpr std::int64_t kMinute = 60'000;

// The steps sent, as times from the door's start.
using Steps = std::vector<std::pair<std::int64_t, DoorEnding>>;

// A door's script, its minutes, and what the watch must make of it.
struct Watched {
  const char* what;
  Script script;
  // With nullopt there is no limit at all, while 0 is a limit already reached at the start: that
  // row expects kHangUp at 0.
  std::optional<std::int64_t> minutes;
  // Reasons and steps have names that look alike: kHungUp is the reason that the caller left,
  // kHangUp is the step sent to the door.
  DoorEndReason reason;
  // The exit status counts when the door left before kHangUp was sent, by itself or within the
  // carrier's 10 seconds; the rows ended by later steps expect 0.
  int door_status;
  Steps steps;
  std::int64_t ended_at;  // when the watch ended, from the start
  // True only for a door that exits after kDropCarrier and before kHangUp. It comes last with a
  // default, so rows without such an end can leave it out.
  bool ended_on_carrier = false;
};

void ExpectWatched(const Watched& c, bool ends_by_carrier) {
  FakeDoorProcess door;
  door.now = kStart;
  door.script = c.script;
  const DoorOutcome outcome = SuperviseDoor(door, c.minutes, ends_by_carrier);
  EXPECT_EQ(outcome.reason, c.reason) << c.what;
  EXPECT_EQ(outcome.ended_on_carrier, c.ended_on_carrier) << c.what;
  EXPECT_EQ(outcome.door_status, c.door_status) << c.what;
  // The fake records each step at its absolute time; taking kStart off gives the elapsed times the
  // tables are written in.
  Steps steps;
  for (const auto& [at, step] : door.steps)
    steps.emplace_back(at - kStart, step);
  EXPECT_EQ(steps, c.steps) << c.what;
  EXPECT_EQ(door.now - kStart, c.ended_at) << c.what;
  EXPECT_FALSE(door.hung) << c.what;
}

TEST(SuperviseDoorTest, EndsTheDoorForTheFirstReasonAndOnlyThen) {
  // When several things fall into one wait, the rows fix which wins: the door's own exit, then a
  // signal, then the hang-up, then the time limit. Children left behind are ended by the same
  // steps, but reason and status stay those of the door that exited. A door that survives kKill is
  // given up 5 seconds later: steps at 0, 5000 and 10000, and the watch ends at 15000.
  const Watched cases[] = {
      {"exits at once", {.exits_at = kStart}, 30, kByItself, 0, {}, 0},
      {"exits with 3",
       {.exits_at = kStart + 500, .exit_status = 3},
       30,
       kByItself,
       3,
       {},
       500},
      {"dies of a signal of its own",
       {.exits_at = kStart, .exit_status = 137},
       30,
       kByItself,
       137,
       {},
       0},
      {"no time limit",
       {.exits_at = kStart + 600 * kMinute},
       std::nullopt,
       kByItself,
       0,
       {},
       600 * kMinute},
      {"time runs out", {}, 1, kTimeRanOut, 0, {{kMinute, kHangUp}}, kMinute},
      {"no time at all", {}, 0, kTimeRanOut, 0, {{0, kHangUp}}, 0},
      // Minutes of three digits, the most a standard type tells a door.
      {"546 minutes run out",
       {},
       546,
       kTimeRanOut,
       0,
       {{546 * kMinute, kHangUp}},
       546 * kMinute},
      {"exits a moment before 100 minutes",
       {.exits_at = kStart + 100 * kMinute - 1},
       100,
       kByItself,
       0,
       {},
       100 * kMinute - 1},
      {"exits a moment before its time",
       {.exits_at = kStart + kMinute - 1},
       1,
       kByItself,
       0,
       {},
       kMinute - 1},
      {"the caller hangs up",
       {.hang_up_at = kStart + 7000},
       30,
       kHungUp,
       0,
       {{7000, kHangUp}},
       7000},
      {"the board stops korvanex",
       {.signal_at = kStart + 9000},
       30,
       kSignalled,
       0,
       {{9000, kHangUp}},
       9000},
      {"ignores SIGHUP",
       {.dies_of = kTerminate, .hang_up_at = kStart + 100},
       30,
       kHungUp,
       0,
       {{100, kHangUp}, {5100, kTerminate}},
       5100},
      {"ignores SIGHUP and SIGTERM",
       {.dies_of = kKill, .hang_up_at = kStart + 100},
       30,
       kHungUp,
       0,
       {{100, kHangUp}, {5100, kTerminate}, {10100, kKill}},
       10100},
      {"a signal comes before the hang-up of the same wait",
       {.signal_at = kStart + 10, .hang_up_at = kStart + 10},
       30,
       kSignalled,
       0,
       {{10, kHangUp}},
       10},
      {"the hang-up comes before the time of the same wait",
       {.hang_up_at = kStart + kMinute},
       1,
       kHungUp,
       0,
       {{kMinute, kHangUp}},
       kMinute},
      {"exits in the same wait as a signal",
       {.exits_at = kStart + 10, .exit_status = 5, .signal_at = kStart + 10},
       30,
       kByItself,
       5,
       {},
       10},
      {"exits in the same wait as its time",
       {.exits_at = kStart + kMinute},
       1,
       kByItself,
       0,
       {},
       kMinute},
      {"leaves children that ignore SIGHUP",
       {.exits_at = kStart + 50,
        .exit_status = 2,
        .leaves_children = true,
        .children_die_of = kTerminate},
       30,
       kByItself,
       2,
       {{50, kHangUp}, {5050, kTerminate}},
       5050},
      {"never ends, not even of SIGKILL",
       {.never_ends = true, .hang_up_at = kStart},
       30,
       kHungUp,
       0,
       {{0, kHangUp}, {5000, kTerminate}, {10000, kKill}},
       15000},
  };
  for (const auto& c : cases) ExpectWatched(c, /*ends_by_carrier=*/false);
}

// A door that ends by its carrier: every ending korvanex begins drops the
// carrier first and gives the door 10 seconds before the steps of --run;
// a door that exits in those seconds ended on the lost carrier, its status
// kept beside the reason.
TEST(SuperviseDoorTest, ADoorThatEndsByItsCarrierHasTenSecondsFirst) {
  // The 10 seconds are a hard edge. A door exiting at 10001 has already been sent kHangUp at
  // 10000, so it does not count as ended on the carrier, even though the step it was scripted to
  // die of, kTerminate, was not yet due. A door that never ends takes 10 + 5 + 5 + 5 seconds,
  // hence 25000.
  const Watched cases[] = {
      {"saves on the hang-up",
       {.exit_status = 3, .dies_of = kDropCarrier, .hang_up_at = kStart},
       30,
       kHungUp,
       3,
       {{0, kDropCarrier}},
       0,
       true},
      {"saves when the time runs out, 3 s later",
       {.exits_at = kStart + kMinute + 3000, .exit_status = 3},
       1,
       kTimeRanOut,
       3,
       {{kMinute, kDropCarrier}},
       kMinute + 3000,
       true},
      {"saves on a signal",
       {.exit_status = 2, .dies_of = kDropCarrier, .signal_at = kStart + 50},
       30,
       kSignalled,
       2,
       {{50, kDropCarrier}},
       50,
       true},
      {"ignores the carrier",
       {.hang_up_at = kStart},
       30,
       kHungUp,
       0,
       {{0, kDropCarrier}, {10000, kHangUp}},
       10000},
      {"exits a moment too late",
       {.exits_at = kStart + 10001,
        .dies_of = kTerminate,
        .hang_up_at = kStart},
       30,
       kHungUp,
       0,
       {{0, kDropCarrier}, {10000, kHangUp}},
       10001},
      {"never ends",
       {.never_ends = true, .hang_up_at = kStart},
       30,
       kHungUp,
       0,
       {{0, kDropCarrier},
        {10000, kHangUp},
        {15000, kTerminate},
        {20000, kKill}},
       25000},
      // No connection, no carrier to drop.
      {"DOSBox never connects",
       {.never_connected_at = kStart + 30000},
       30,
       kNeverConnected,
       0,
       {{30000, kHangUp}},
       30000},
      {"ends by itself",
       {.exits_at = kStart + 700, .exit_status = 4},
       30,
       kByItself,
       4,
       {},
       700},
  };
  for (const auto& c : cases) ExpectWatched(c, /*ends_by_carrier=*/true);
}

// Once the ending has begun, the door's own exit changes nothing.
TEST(SuperviseDoorTest, TheReasonStaysOnceTheFirstStepIsSent) {
  FakeDoorProcess door;
  door.now = kStart;
  // The signal starts the ending at 1 ms and the door then dies of the very step sent. The exit
  // seen after that step must not turn the reason into kByItself.
  door.script = {.dies_of = kHangUp, .signal_at = kStart + 1};
  const DoorOutcome outcome = SuperviseDoor(door, 30);
  EXPECT_EQ(outcome.reason, kSignalled);
  EXPECT_EQ(outcome.door_status, 0);
}

}  // namespace
}  // namespace korvanex
