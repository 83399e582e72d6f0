#include "platform/tail_cut.h"

#include <gtest/gtest.h>

#include <string>

namespace korvanex {
namespace {

TEST(Utf8CutLengthTest, NeverSplitsACharacterOfValidUtf8) {
  const struct {
    std::string text;
    std::size_t limit;
    std::size_t length;
  } cases[] = {
      {"ABCD", 4, 4},
      {"ABCDE", 4, 4},
      {"AB", 4, 2},
      // A two-byte character across the cut goes whole.
      {"ABC\xc3\xa9", 4, 3},
      {"AB\xc3\xa9Z", 4, 4},
      // Three and four bytes.
      {"A\xe2\x82\xac", 3, 1},
      {"A\xe2\x82\xac", 4, 4},
      {"AB\xf0\x9f\x98\x80", 5, 2},
      // Not UTF-8 up to the cut: bytes are cut where they stand.
      {"ABC\xe9XYZ", 4, 4},
      {"\xff\xc3\xa9\xc3\xa9", 4, 4},
      {"A\xc3Z\xa9", 2, 2},
      // A lead byte whose sequence the text does not finish.
      {"ABC\xc3", 3, 3},
      // Bytes UTF-8 never uses as lead bytes, and a lead byte followed by
      // another: not UTF-8, cut where they stand.
      {"AB\xc0\x80", 3, 3},
      {"AB\xc1\x80", 3, 3},
      {"AB\xf5\x80\x80\x80", 4, 4},
      {"AB\xf8\x80\x80\x80", 4, 4},
      {"AB\xc3\xc3\xa9", 3, 3},
      {"AB\xe2\x82\xe2\x82\xac", 3, 3},
      // The highest lead byte still starts a character.
      {"AB\xf4\x8f\xbf\xbf", 4, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8CutLength(c.text, c.limit), c.length)
        << ::testing::PrintToString(c.text) << " at " << c.limit;
  }
}

TEST(DoubleByteCutLengthTest, DropsALeadByteLeftAlone) {
  // Lead bytes 0x81 to 0x9f, as in code page 932.
  const auto is_lead = [](unsigned char byte) {
    return byte >= 0x81 && byte <= 0x9f;
  };
  const struct {
    std::string text;
    std::size_t limit;
    std::size_t length;
  } cases[] = {
      {"ABC\x82\xa0", 4, 3},
      {"AB\x82\xa0Z", 4, 4},
      // A lead byte's second byte may itself look like a lead byte.
      {"\x82\x82\x82\x82Z", 3, 2},
      {"\x82\x82\x82\x82Z", 4, 4},
      {"ABCDE", 4, 4},
      {"AB", 4, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleByteCutLength(c.text, c.limit, is_lead), c.length)
        << ::testing::PrintToString(c.text) << " at " << c.limit;
  }
}

}  // namespace
}  // namespace korvanex
