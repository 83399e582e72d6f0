#include "cmdline/door_command_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/byte_marks.h"

namespace korvanex {
namespace {

using Position = long;

// Eight blanks part nine fields. Later blanks are not recorded, so they stay inside the last name.
constexpr int kBlankSlots = 8;

// Cuts fields out of the tail by the substring rule, and remembers whether
// any cut could not be made.
class Cutter {
 public:
  explicit Cutter(std::string_view text) : text_(text) {}

  std::string_view Substring(Position start, Position length) {
    // A failed cut is remembered and gives an empty view, so the caller can make every cut and ask
    // once at the end. The test comes first: a negative length fails even when start is past the
    // end.
    if (length < 0 || start < 1) {
      failed_ = true;
      return {};
    }
    // Past this line start - 1 is below the size, so substr cannot throw.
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
  std::size_t i = 0;
  if constexpr (kMarksBytes) {
    // i never passes the size, so the unsigned subtraction cannot wrap, and a word is read only
    // when eight bytes are left.
    for (; tail.size() - i >= 8; i += 8) {
      // Each turn clears the lowest mark, so blanks come out left to right. "DOOR 1 2" has marks
      // at offsets 4 and 6, which fill slots 1 and 2 with 5 and 7.
      for (std::uint64_t marks = MarksOf(WordAt(tail.data() + i), ' ');
           marks != 0; marks &= marks - 1) {
        slot[k] = static_cast<Position>(i + FirstMarked(marks) + 1);
        // Stopping here keeps k inside the array, whose last index is 8.
        if (++k > kBlankSlots) return slot;
      }
    }
  }
  // Takes the last bytes that fill no word, or the whole tail where words are not used.
  for (; i < tail.size(); ++i) {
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

// One character from lowest to highest.
bool IsCharacterIn(std::string_view value, char lowest, char highest) {
  return value.size() == 1 && value[0] >= lowest && value[0] <= highest;
}

bool IsDigits(std::string_view value) {
  return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

bool IsWholeNumber(std::string_view value) {
  constexpr std::size_t kMostDigits = 5;
  // Leading zeros pass here, as in "007", unlike in IsNumberBetween.
  return value.size() <= kMostDigits && IsDigits(value);
}

// A whole number from lowest to highest, written without a leading zero
// ("0" alone for zero); at most six digits.
bool IsNumberBetween(std::string_view value, long lowest, long highest) {
  constexpr std::size_t kMostDigits = 6;
  // The limit on digits also keeps the sum below from overflowing a long.
  if (value.empty() || value.size() > kMostDigits ||
      (value.size() > 1 && value.front() == '0')) {
    return false;
  }
  long number = 0;
  for (const char digit : value) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  return number >= lowest && number <= highest;
}

bool IsSpeed(std::string_view baud, std::string_view port, FieldRules rules) {
  using namespace std::string_view_literals;
  if (rules == FieldRules::kClassic) {
    return IsOneOf(baud, {"300"sv, "1200"sv, "2400"sv});
  }
  // The kits read a speed of 0 as a local caller.
  return (baud == "0" && port == "0") || IsNumberBetween(baud, 300, 999999);
}

bool IsNode(std::string_view node, FieldRules rules) {
  if (rules == FieldRules::kClassic) return IsCharacterIn(node, '0', '9');
  return IsNumberBetween(node, 0, 255);
}

}  // namespace

// Without a blank, find gives npos, which substr takes as the whole text.
std::string_view DoorTypeKeyword(std::string_view tail) {
  return tail.substr(0, tail.find(' '));
}

std::optional<DoorRequest> ParseDoorCommandLine(std::string_view tail,
                                                FieldRules rules) {
  const auto p = ScanBlanks(tail);
  const auto length = static_cast<Position>(tail.size());
  const bool whole_words = rules == FieldRules::kStandard;

  Cutter cut(tail);
  DoorRequest request;
  request.tail = tail;
  // In "DOOR 1 2400 C 50 60 3 X Y" the first three blanks are at 5, 7 and 12, so the baud starts
  // at 8 and is 12 - 7 - 1 = 4 long. Two blanks in a row give an empty field, but a missing one
  // among the first six makes a length negative and fails the request.
  request.door_type = cut.Substring(1, p[1] - 1);
  request.port = cut.Substring(p[1] + 1, whole_words ? p[2] - p[1] - 1 : 1);
  request.baud = cut.Substring(p[2] + 1, p[3] - p[2] - 1);
  request.graphics = cut.Substring(p[3] + 1, whole_words ? p[4] - p[3] - 1 : 1);
  request.security = cut.Substring(p[4] + 1, p[5] - p[4] - 1);
  request.time_left = cut.Substring(p[5] + 1, p[6] - p[5] - 1);
  if (!whole_words) {
    // Without a seventh blank, p[7] - p[6] - 1 would be negative and fail the whole request.
    request.node = cut.Substring(p[6] + 1, 1);
  } else if (p[7] != 0) {
    request.node = cut.Substring(p[6] + 1, p[7] - p[6] - 1);
  } else {
    // The line ends at the node: the name is what is missing.
    request.node = cut.Substring(p[6] + 1, length - p[6]);
  }
  // length + 1 acts as a blank just past the end, so a lone first name runs to the last character.
  const Position end_of_first_name = p[8] != 0 ? p[8] : length + 1;
  // With p[7] at 0 the cut would start at 1 and take the door line itself as the name.
  if (p[7] != 0) {
    request.first_name = cut.Substring(p[7] + 1, end_of_first_name - p[7] - 1);
  }
  // The single blank is a literal, not a view into tail. A tail that ends right at its eighth
  // blank gives an empty last name instead.
  request.last_name = p[8] == 0 ? std::string_view(" ")
                                : cut.Substring(p[8] + 1, length - p[8]);
  if (cut.failed()) return std::nullopt;
  return request;
}

std::optional<FieldRefusal> ValidateDoorRequest(const DoorRequest& request,
                                                FieldRules rules) {
  using namespace std::string_view_literals;
  const bool classic = rules == FieldRules::kClassic;
  if (!IsCharacterIn(request.port, '0', '4')) {
    return FieldRefusal{DoorField::kPort, "port", request.port, "0 to 4"};
  }
  if (!IsSpeed(request.baud, request.port, rules)) {
    return FieldRefusal{
        DoorField::kBaud, "baud", request.baud,
        classic ? "300, 1200, 2400" : "300 to 999999, or 0 with port 0"};
  }
  if (!IsOneOf(request.graphics, {"C"sv, "M"sv, "N"sv})) {
    return FieldRefusal{DoorField::kGraphics, "graphics", request.graphics,
                        "C, M, N"};
  }
  if (!IsNode(request.node, rules)) {
    return FieldRefusal{DoorField::kNode, "node", request.node,
                        classic ? "0 to 9" : "0 to 255"};
  }
  if (request.first_name.empty()) {
    return FieldRefusal{DoorField::kFirstName, "first name", request.first_name,
                        "a name"};
  }
  if (classic) return std::nullopt;
  constexpr std::string_view kDigits = "1 to 5 digits";
  if (!IsWholeNumber(request.security)) {
    return FieldRefusal{DoorField::kSecurity, "security", request.security,
                        kDigits};
  }
  if (!IsWholeNumber(request.time_left)) {
    return FieldRefusal{DoorField::kTimeLeft, "time left", request.time_left,
                        kDigits};
  }
  return std::nullopt;
}

}  // namespace korvanex
