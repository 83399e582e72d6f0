// Feeds any byte string to the configuration reader as KORVANEX.CFG and checks
// the names or the refusal against a reference reader written from the
// README's rules, that only "Input past end of file" escapes it, that how the
// file arrives in reads does not change the items, that nothing past the third
// item's terminator is taken into account, and what each kind of item can hold:
// an unquoted one no blank at either end and no terminator, a quoted one no
// quote; neither a NUL or a Ctrl-Z.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/board_info.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "config/config_item_reader.h"
#include "fake_platform.h"
#include "reference_config.h"

namespace {

using korvanex::BoardInfo;
using korvanex::testing::MemoryInputFile;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Reading {
  bool read = false;
  BoardInfo board;
  std::size_t consumed = 0;
  bool reached_end = false;
};

bool Holds(const std::string& value, std::string_view bytes) {
  return value.find_first_of(bytes) != std::string::npos;
}

// Reads one item and checks it against the kind its first byte gives it;
// false when the file has no such item.
bool ReadChecked(korvanex::ConfigItemReader& reader, const std::string& bytes,
                 std::string& value) {
  std::size_t start = reader.consumed();
  // The first item starts after a byte-order mark.
  if (start == 0 && bytes.starts_with("\xef\xbb\xbf")) start = 3;
  if (auto error = reader.ReadItem(value)) {
    Check(error->number() == korvanex::ErrorNumber::kInputPastEndOfFile);
    return false;
  }
  const std::size_t first = bytes.find_first_not_of(' ', start);
  Check(!Holds(value, std::string_view("\0\x1a", 2)));
  if (bytes[first] == '"') {
    Check(!Holds(value, "\""));
  } else {
    Check(!Holds(value, ",\r\n"));
    Check(value.empty() || (value.back() != ' ' && value.front() != ' ' &&
                            value.front() != '\t'));
  }
  return true;
}

Reading Read(const std::string& bytes, std::size_t chunk) {
  MemoryInputFile file(bytes, chunk);
  korvanex::ConfigItemReader reader(file);
  Reading reading;
  reading.read = ReadChecked(reader, bytes, reading.board.board_name) &&
                 ReadChecked(reader, bytes, reading.board.sysop_first_name) &&
                 ReadChecked(reader, bytes, reading.board.sysop_last_name);
  reading.consumed = reader.consumed();
  reading.reached_end = reader.reached_end();
  Check(reading.consumed <= bytes.size());
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The names, or the refusal, the README's rules give, item by item.
  const std::optional<BoardInfo> expected =
      korvanex::fuzzing::ReferenceBoardConfig(bytes);
  for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
    MemoryInputFile file(bytes, chunk);
    BoardInfo board;
    const auto error = korvanex::ReadBoardConfig(file, board);
    Check(error.has_value() == !expected.has_value());
    if (expected) {
      Check(board.board_name == expected->board_name);
      Check(board.sysop_first_name == expected->sysop_first_name);
      Check(board.sysop_last_name == expected->sysop_last_name);
    }
  }
  const Reading whole = Read(bytes, 4096);
  const Reading bytewise = Read(bytes, 1);
  Check(whole.read == bytewise.read);
  Check(whole.board == bytewise.board);
  Check(whole.consumed == bytewise.consumed);

  if (whole.read && !whole.reached_end) {
    for (const char* junk : {"junk", "\"", "\r\n,", " ", "\x1a"}) {
      const Reading extended =
          Read(bytes.substr(0, whole.consumed) + junk, 4096);
      Check(extended.read);
      Check(extended.board == whole.board);
    }
  }
  return 0;
}
