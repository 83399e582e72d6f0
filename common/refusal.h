#ifndef KORVANEX_COMMON_REFUSAL_H_
#define KORVANEX_COMMON_REFUSAL_H_

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "common/inline_text.h"

namespace korvanex {

// What a refused request shows before its line: nothing (an option, a
// board's file, a door that cannot be run), or the usage screen with the
// echo of the door line (a door line off its rules).
enum class RefusalScreen { kNone, kUsage };

// A request korvanex will not carry out, in the pieces of the one line that
// says why on standard error (without the "korvanex: " in front). The
// pieces are copied into room of the refusal's own, so a refusal outlives
// whatever it was made from and a refused run takes nothing from the heap
// for it; the pieces stay apart, as a line too long for its room loses the
// middle of its longest piece. Every step that can refuse gives this value
// (alone, as std::optional<Refusal>, or beside the value it otherwise gives
// in a std::variant), and the run's conclusion is the one place that shows
// it and makes the status.
class Refusal {
 public:
  Refusal(std::string_view why, RefusalScreen screen = RefusalScreen::kNone)
      : screen_(screen) {
    Add(why);
  }
  Refusal(std::initializer_list<std::string_view> pieces,
          RefusalScreen screen = RefusalScreen::kNone)
      : screen_(screen) {
    for (const std::string_view piece : pieces) Add(piece);
  }
  Refusal(std::span<const std::string_view> pieces,
          RefusalScreen screen = RefusalScreen::kNone)
      : screen_(screen) {
    for (const std::string_view piece : pieces) Add(piece);
  }

  Refusal(const Refusal& other)
      : ends_(other.ends_), count_(other.count_), screen_(other.screen_) {
    text_.Append(other.text_.view());
  }
  Refusal(Refusal&& other) noexcept
      : text_(std::move(other.text_)),
        ends_(other.ends_),
        count_(other.count_),
        screen_(other.screen_) {}
  Refusal& operator=(const Refusal& other) {
    if (this == &other) return *this;
    text_.DropLast(text_.view().size());
    text_.Append(other.text_.view());
    ends_ = other.ends_;
    count_ = other.count_;
    screen_ = other.screen_;
    return *this;
  }

  RefusalScreen screen() const { return screen_; }

  // The pieces, viewing the refusal's own room.
  std::array<std::string_view, 16> pieces() const {
    std::array<std::string_view, 16> pieces{};
    const std::string_view all = text_.view();
    for (std::size_t i = 0, start = 0; i < count_; start = ends_[i++]) {
      pieces[i] = all.substr(start, ends_[i] - start);
    }
    return pieces;
  }
  std::size_t piece_count() const { return count_; }

  // The line as one text, for tests and for a caller that has no console.
  std::string_view text() const { return text_.view(); }

 private:
  // A piece past the last slot joins the one before it.
  void Add(std::string_view piece) {
    text_.Append(piece);
    if (count_ < ends_.size()) ++count_;
    ends_[count_ - 1] = text_.view().size();
  }

  InlineText<512> text_;
  std::array<std::size_t, 16> ends_{};
  std::size_t count_ = 0;
  RefusalScreen screen_ = RefusalScreen::kNone;
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_REFUSAL_H_
