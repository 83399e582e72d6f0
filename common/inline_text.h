#ifndef KORVANEX_COMMON_INLINE_TEXT_H_
#define KORVANEX_COMMON_INLINE_TEXT_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace korvanex {

// Text assembled in room of its own, moving to the heap only when it
// outgrows that room. A run's door file and screen fit, so a run takes
// nothing from the heap for them: the heap's first use costs more than all
// the text a run assembles.
template <std::size_t kRoom>
class InlineText {
 public:
  InlineText() = default;
  InlineText(const InlineText&) = delete;
  InlineText& operator=(const InlineText&) = delete;
  InlineText(InlineText&& other) noexcept
      : size_(other.size_),
        on_heap_(other.on_heap_),
        heap_(std::move(other.heap_)) {
    if (!on_heap_) std::memcpy(room_.data(), other.room_.data(), size_);
  }

  // Appends count bytes and returns where they go, for the caller to fill.
  char* Extend(std::size_t count) {
    if (!on_heap_ && size_ + count <= kRoom) {
      char* at = room_.data() + size_;
      size_ += count;
      return at;
    }
    return ExtendOnHeap(count);
  }

  void Append(std::string_view piece) {
    if (!piece.empty())
      std::memcpy(Extend(piece.size()), piece.data(), piece.size());
  }

  // Takes back the last count bytes appended, as an Extend that was not
  // filled to its end.
  void DropLast(std::size_t count) {
    if (on_heap_) {
      heap_.resize(heap_.size() - count);
    } else {
      size_ -= count;
    }
  }

  std::string_view view() const {
    return on_heap_ ? std::string_view(heap_)
                    : std::string_view(room_.data(), size_);
  }

 private:
  // The rare way, out of the common one so that it stays small enough to
  // be made part of each caller.
  [[gnu::noinline]] char* ExtendOnHeap(std::size_t count) {
    if (!on_heap_) {
      heap_.reserve(2 * kRoom + count);
      heap_.assign(room_.data(), size_);
      on_heap_ = true;
    }
    const std::size_t start = heap_.size();
    heap_.resize(start + count);
    return heap_.data() + start;
  }

  std::array<char, kRoom> room_;  // filled before it is read
  std::size_t size_ = 0;
  bool on_heap_ = false;
  std::string heap_;
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_INLINE_TEXT_H_
