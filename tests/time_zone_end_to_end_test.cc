// CALLINFO.BBS carries the local date and time of the run: in whatever time
// zone the board runs, never the universal time. Zones far from this
// machine's, with half-hour offsets, show it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "call_info_stamps.h"
#include "expected_screens.h"
#include "process_runner.h"
#include "scoped_temp_dir.h"

namespace korvanex::testing {
namespace {

// Sets TZ for this process for as long as it lives.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;
  ~TimeZone() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(TimeZoneEndToEndTest, WildcatStampsTheLocalTimeOfTheBoard) {
  for (const char* zone : {"Asia/Kathmandu", "America/St_Johns"}) {
    ScopedTempDir dir;
    const std::time_t before = std::time(nullptr);
    const ProcessResult result = RunKorvanexProcess(
        {"WILDCAT", "1", "2400", "C", "50", "45", "1", "ANN", "LEE"},
        {.working_directory = dir.path(),
         .environment = {std::string("TZ=") + zone}});
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(result.exit_status, 0) << zone;
    EXPECT_EQ(result.output, Success("CALLINFO.BBS")) << zone;

    const TimeZone board_zone(zone);
    const std::vector<std::string> accepted =
        AnnLeeCallInfosBetween(before, after);
    const std::string written = dir.ReadFile("CALLINFO.BBS").value_or("");
    EXPECT_NE(std::find(accepted.begin(), accepted.end(), written),
              accepted.end())
        << zone << ":\n"
        << written;
  }
}

}  // namespace
}  // namespace korvanex::testing
