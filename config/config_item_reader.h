#ifndef KORVANEX_CONFIG_CONFIG_ITEM_READER_H_
#define KORVANEX_CONFIG_CONFIG_ITEM_READER_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace korvanex {

// Reads the items of the board configuration file one at a time, each read
// step starting exactly where the previous one stopped. An item is read by
// these rules:
//  0. A UTF-8 byte-order mark (EF BB BF) at the start of the file is
//     skipped.
//  1. Blanks (code 32 only) are skipped. If the end of the file comes first,
//     the item is missing: RunError 62 ("Input past end of file").
//  2. An item that starts with a double quote is quoted: its value is every
//     byte up to the next double quote or the end of the file, commas,
//     blanks, CR and LF included, NUL bytes dropped, nothing trimmed. After
//     the closing quote blanks are skipped; then a comma is consumed, or a
//     line end; any other byte is left in place.
//  3. Any other item is unquoted: bytes are gathered up to a comma
//     (consumed), a line end (consumed) or the end of the file; NUL bytes
//     are dropped. Leading blanks and TABs and trailing blanks are trimmed;
//     case is kept.
//  A line end is CR LF, LF, LF CR or CR, as the editors of DOS, Linux and
//  older systems write them: each ends one item.
//  4. A Ctrl-Z byte (code 26) is the end of the file, as is the physical end.
//  5. Only the first 64 KiB of the file are read, so that a file that never
//     ends (a link to /dev/zero) or a huge one cannot hold the run. An item
//     that has not ended by then, at its terminator or at the end of a
//     shorter file, is missing: RunError 62. Within them an item has no
//     length limit.
//  6. A read step consumes nothing past its item's terminator.
// The file is read in blocks as the items need them.
class ConfigItemReader {
 public:
  explicit ConfigItemReader(InputFile& file) : file_(file) {}

  // Reads the next item into item; returns RunError 62 when the file ends
  // before it, and the file's RunError when reading fails.
  [[nodiscard]] std::optional<RunError> ReadItem(std::string& item);

  // How many bytes of the file the items read so far have taken.
  std::size_t consumed() const { return consumed_; }

  // True when the last item ran into the end of the file rather than ending
  // at a terminator of its own.
  bool reached_end() const { return at_end_; }

 private:
  static constexpr int kEnd = -1;
  static constexpr int kCtrlZ = 26;
  static constexpr std::size_t kMostBytesRead = std::size_t{64} * 1024;

  enum class ItemKind { kQuoted, kUnquoted };

  // The byte at the read position, kEnd at the end of the file. The bytes
  // of the block in hand are looked at here, the rest in PeekPastBlock.
  int Peek() {
    if (block_pos_ < block_size_) {
      const auto byte = static_cast<unsigned char>(block_[block_pos_]);
      if (byte != kCtrlZ) return byte;
    }
    return PeekPastBlock();
  }
  int PeekPastBlock();
  void Advance() {
    ++block_pos_;
    ++consumed_;
  }
  // Makes the item in hand missing when it ran into the read limit rather
  // than to its end.
  void RefuseAnItemCutShort();

  // Appends the ordinary bytes from here to the end of the block read.
  void AppendRun(std::string& value, ItemKind kind);

  void SkipByteOrderMark();
  void SkipBlanks();
  void ReadQuoted(std::string& value);
  void ReadUnquoted(std::string& value);
  // Consumes a CR or an LF and, when the other follows it directly, that.
  void ConsumeLineEnd();

  InputFile& file_;
  std::array<char, 512> block_;  // read before it is looked at
  std::size_t block_size_ = 0;
  std::size_t block_pos_ = 0;
  std::size_t consumed_ = 0;
  std::size_t bytes_read_ = 0;
  bool at_end_ = false;
  bool at_read_limit_ = false;
  bool past_start_ = false;
  // The first fault met, which ends the reading: a refused read, or an item
  // cut short.
  std::optional<RunError> error_;
};

}  // namespace korvanex

#endif  // KORVANEX_CONFIG_CONFIG_ITEM_READER_H_
