#include "cmdline/door_command_line.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace korvanex {
namespace {

using Position = long;

constexpr int kBlankSlots = 8;

// Cuts fields out of the tail by the substring rule, and remembers whether
// any cut could not be made.
class Cutter {
 public:
  explicit Cutter(std::string_view text) : text_(text) {}

  std::string_view Substring(Position start, Position length) {
    if (length < 0 || start < 1) {
      failed_ = true;
      return {};
    }
    if (length == 0 || start > static_cast<Position>(text_.size())) return {};
    return text_.substr(static_cast<std::size_t>(start - 1),
                        static_cast<std::size_t>(length));
  }

  bool failed() const { return failed_; }

 private:
  std::string_view text_;
  bool failed_ = false;
};

// Slot k (1-based) holds the position of the k-th blank, or 0.
std::array<Position, kBlankSlots + 1> ScanBlanks(std::string_view tail) {
  std::array<Position, kBlankSlots + 1> slot{};
  std::size_t k = 1;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (tail[i] != ' ') continue;
    slot[k] = static_cast<Position>(i + 1);
    if (++k > kBlankSlots) break;
  }
  return slot;
}

bool IsOneOf(std::string_view value,
             std::initializer_list<std::string_view> accepted) {
  return std::find(accepted.begin(), accepted.end(), value) != accepted.end();
}

bool IsWholeNumber(std::string_view value) {
  constexpr std::size_t kMostDigits = 5;
  return !value.empty() && value.size() <= kMostDigits &&
         std::all_of(value.begin(), value.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<DoorRequest> ParseDoorCommandLine(std::string_view tail) {
  const auto p = ScanBlanks(tail);
  const auto length = static_cast<Position>(tail.size());

  Cutter cut(tail);
  DoorRequest request;
  request.tail = tail;
  request.door_type = cut.Substring(1, p[1] - 1);
  request.port = cut.Substring(p[1] + 1, 1);
  request.baud = cut.Substring(p[2] + 1, p[3] - p[2] - 1);
  request.graphics = cut.Substring(p[3] + 1, 1);
  request.security = cut.Substring(p[4] + 1, p[5] - p[4] - 1);
  request.time_left = cut.Substring(p[5] + 1, p[6] - p[5] - 1);
  request.node = cut.Substring(p[6] + 1, 1);
  const Position end_of_first_name = p[8] != 0 ? p[8] : length + 1;
  if (p[7] != 0) {
    request.first_name = cut.Substring(p[7] + 1, end_of_first_name - p[7] - 1);
  }
  request.last_name = p[8] == 0 ? std::string_view(" ")
                                : cut.Substring(p[8] + 1, length - p[8]);
  if (cut.failed()) return std::nullopt;
  return request;
}

bool ValidateDoorRequest(const DoorRequest& request, NumberFields numbers) {
  using namespace std::string_view_literals;
  return IsOneOf(request.port, {"0"sv, "1"sv, "2"sv, "3"sv, "4"sv}) &&
         IsOneOf(request.baud, {"300"sv, "1200"sv, "2400"sv}) &&
         IsOneOf(request.graphics, {"C"sv, "M"sv, "N"sv}) &&
         IsOneOf(request.node, {"0"sv, "1"sv, "2"sv, "3"sv, "4"sv, "5"sv, "6"sv,
                                "7"sv, "8"sv, "9"sv}) &&
         !request.first_name.empty() &&
         (numbers == NumberFields::kAnyText ||
          (IsWholeNumber(request.security) &&
           IsWholeNumber(request.time_left)));
}

}  // namespace korvanex
