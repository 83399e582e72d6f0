#include "config/board_config.h"

#include <gtest/gtest.h>

#include <variant>

#include "common/run_error.h"
#include "config/config_item_reader.h"
#include "fake_platform.h"

namespace korvanex {
namespace {

using testing::MemoryInputFile;

std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127) {
      text += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) +
              "0123456789abcdef"[byte & 15];
    } else {
      text += c;
    }
  }
  return text;
}

// The error number of a fault, 0 for none, as a failure message shows it.
int NumberOf(const std::optional<RunError>& error) {
  return error ? static_cast<int>(error->number()) : 0;
}

// Reads the next item, expecting no fault.
std::string NextItem(ConfigItemReader& reader) {
  std::string item;
  EXPECT_EQ(NumberOf(reader.ReadItem(item)), 0);
  return item;
}

struct ReadCase {
  std::string file;
  BoardInfo expected;
};

// Each file is also served one byte per read, so that an item whose bytes
// arrive in many pieces reads the same.
TEST(ReadBoardConfigTest, TakesTheFirstThreeItems) {
  using namespace std::string_literals;
  const ReadCase cases[] = {
      {"THE CAVE\r\nBOB\r\nSMITH\r\n", {"THE CAVE", "BOB", "SMITH"}},
      {"THE CAVE,BOB,SMITH\r\n", {"THE CAVE", "BOB", "SMITH"}},
      // Blanks go at both ends, case stays.
      {"  The Cave  \r\nBob\r\nSmith\r\n", {"The Cave", "Bob", "Smith"}},
      // A quoted comma is part of the item.
      {"\"Cave, The\"\r\nBOB\r\nSMITH\r\n", {"Cave, The", "BOB", "SMITH"}},
      {"Cave, The\r\nBOB\r\nSMITH\r\n", {"Cave", "The", "BOB"}},
      // An empty line is an empty item.
      {"THE CAVE\r\n\r\nSMITH\r\n", {"THE CAVE", "", "SMITH"}},
      // The last line may lack its CR LF.
      {"THE CAVE\r\nBOB\r\nSMITH", {"THE CAVE", "BOB", "SMITH"}},
      // A fourth line is never read, even when it would not read.
      {"A\r\nB\r\nC\r\n\"unterminated", {"A", "B", "C"}},
      // Quoted: blanks kept; NUL dropped; blanks after the quote skipped
      // before the comma.
      {"\" x y \"  ,\"a\0b\"\r\n\"\"\r\n"s, {" x y ", "ab", ""}},
      // A quoted item ends at the end of the file without its quote.
      {"A\r\nB\r\n\"C D", {"A", "B", "C D"}},
      // Bytes after a closing quote that are no terminator start the next
      // item.
      {"\"A\"B\r\nC\r\n", {"A", "B", "C"}},
      // Unquoted: NULs dropped, leading blanks and TABs trimmed.
      {"\t A\r\nB\r\nC\0D \r\n"s, {"A", "B", "CD"}},
      // The line ends of every editor: CR LF, LF, LF CR and CR each end one
      // item.
      {"THE CAVE\nBOB\nSMITH\n", {"THE CAVE", "BOB", "SMITH"}},
      {"A\n\rB\n\rC\n\r", {"A", "B", "C"}},
      {"A\rB\rC\r", {"A", "B", "C"}},
      {"A\nB\r\nC", {"A", "B", "C"}},
      {"\"A\"\nB\n\"C\"", {"A", "B", "C"}},
      // A CR LF is one line end; a second LF ends an empty item.
      {"A\r\n\nB\r\nC\r\n", {"A", "", "B"}},
      {"A\n\nC\n", {"A", "", "C"}},
      // A byte-order mark at the start of the file is skipped; anywhere
      // else, or cut short, its bytes are the item's.
      {"\xef\xbb\xbfTHE CAVE\r\nBOB\r\nSMITH\r\n",
       {"THE CAVE", "BOB", "SMITH"}},
      {"\xef\xbb\xbf\"Cave, The\"\nB\nC\n", {"Cave, The", "B", "C"}},
      {"A\r\n\xef\xbb\xbf"
       "B\r\nC",
       {"A",
        "\xef\xbb\xbf"
        "B",
        "C"}},
      {"\xef\xbbX\r\nB\r\nC", {"\xef\xbbX", "B", "C"}},
      // A quoted item of exactly 20 bytes keeps every one.
      {"\"12345678901234567890\"\r\nB\r\nC",
       {"12345678901234567890", "B", "C"}},
      // Ctrl-Z ends the file inside quotes too.
      {"A\r\nB\r\n\"C\x1a"
       "D\"\r\n",
       {"A", "B", "C"}},
      // Blanks only on a line: skipped, then the CR ends an empty item.
      {"A\r\n   \r\nC\r\n", {"A", "", "C"}},
      // Ctrl-Z ends the file, also inside an item.
      {"A\r\nB\r\nC\x1a"
       "D\r\n",
       {"A", "B", "C"}},
      // High bytes pass as they are.
      {"\xc4rger\r\nJ\xf6rg\r\nM\xfcller\r\n",
       {"\xc4rger", "J\xf6rg", "M\xfcller"}},
  };
  for (const ReadCase& c : cases) {
    for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
      MemoryInputFile file(c.file, chunk);
      BoardInfo board;
      EXPECT_EQ(NumberOf(ReadBoardConfig(file, board)), 0)
          << "file [" << Printable(c.file) << "] chunk " << chunk;
      EXPECT_EQ(board, c.expected)
          << "file [" << Printable(c.file) << "] chunk " << chunk;
    }
  }
}

// A file that ends before an item, and a name holding a control byte, which
// a door file line cannot hold, are "Input past end of file".
TEST(ReadBoardConfigTest, MissingItemsAndLineBreaksAreRefused) {
  const std::string files[] = {
      "",
      "   ",
      "THE CAVE\r\nBOB\r\n",
      "THE CAVE\r\nBOB\r\n   ",
      "THE CAVE,BOB",
      "THE CAVE\nBOB\n",
      "\xef\xbb\xbf",
      // Ctrl-Z right after the second line.
      "THE CAVE\r\nBOB\r\n\x1aSMITH\r\n",
      "\x1a",
      // Only a quoted item can hold a line break (see below).
      "\"THE\r\nCAVE\"\r\nBOB\r\nSMITH\r\n",
      "THE CAVE\r\n\"B\nOB\"\r\nSMITH\r\n",
      "THE CAVE\r\nBOB\r\n\"SMITH\r\"",
      // Every other control byte, which would reach the door's screen raw.
      "THE CAVE\x1b[2J\r\nBOB\r\nSMITH\r\n",
      "THE CAVE\r\nBOB\x07\r\nSMITH\r\n",
      "THE CAVE\r\nBOB\r\nSMI\tTH\r\n",
      "THE CAVE\r\nBOB\r\nSMITH\t\r\n",
      "THE CAVE\r\n\"\x01\"\r\nSMITH\r\n",
      "THE CAVE\x7f\r\nBOB\r\nSMITH\r\n",
      "THE CAVE\r\nBOB\r\n\x1f\r\n",
      "THE DRAGON\x07S CAVE\r\nBOB\r\nSMITH\r\n",
      "THE DRAGON'S CAVE\r\nBOB\r\nSMITH SMYTHE\x1b\r\n",
      "THE\x7f DRAGON'S CAVE\r\nBOB\r\nSMITH\r\n",
      // A C1 control in UTF-8 is a terminal command as ESC [ is.
      "THE CAVE\302\2332J\r\nBOB\r\nSMITH\r\n",
      "THE CAVE\r\n\"B\302\2350;x\302\234\"\r\nSMITH\r\n",
      "THE CAVE\r\nBOB\r\nSMITH\xc2\x80\r\n",
  };
  for (const std::string& bytes : files) {
    MemoryInputFile file(bytes);
    BoardInfo board;
    EXPECT_EQ(NumberOf(ReadBoardConfig(file, board)), 62)
        << "file [" << Printable(bytes) << "]";
  }
}

// The reader keeps them; the board and sysop names refuse them.
TEST(ConfigItemReaderTest, AQuotedItemKeepsCarriageReturnAndLineFeed) {
  MemoryInputFile file("\" x\r\ny \"\r\n");
  ConfigItemReader reader(file);
  EXPECT_EQ(NextItem(reader), " x\r\ny ");
}

TEST(ConfigItemReaderTest, StopsRightAfterEachTerminator) {
  MemoryInputFile file("A,\"B\" ,C\r\nD\r\n");
  ConfigItemReader reader(file);
  EXPECT_EQ(NextItem(reader), "A");
  EXPECT_EQ(reader.consumed(), 2u);
  EXPECT_EQ(NextItem(reader), "B");
  EXPECT_EQ(reader.consumed(), 7u);
  EXPECT_EQ(NextItem(reader), "C");
  EXPECT_EQ(reader.consumed(), 10u);
  EXPECT_FALSE(reader.reached_end());
}

// Only the first 64 KiB are read: an item must end within them, at its
// terminator or at the end of a shorter file. Within them an item may be as
// long as they are. Each file is also read a byte per read.
TEST(ReadBoardConfigTest, ReadsOnlyTheFirst64KiB) {
  constexpr std::size_t k64KiB = 65536;
  const std::string name(k64KiB - 8, 'N');  // 8 bytes: CR LF B CR LF C CR LF
  const struct {
    std::string file;
    bool read;
  } cases[] = {
      {name + "\r\nB\r\nC\r\n", true},
      {name + "\r\nB\r\nC\r\n" + std::string(100'000, 'x'), true},
      {name + "\r\nB\r\nC,", true},
      {"\"" + name.substr(1) + "\r\nB\r\nC\r\n\"", false},
      // The last byte read is the CR that ends the third item.
      {name + "\r\nB\r\nCC\r\n", true},
      {name + "\r\nB\r\nCCC\r\n", false},
      {name + "NNNN\r\nB\r\nC\r\n", false},
      // The file may end right at the limit, but nothing tells that it did.
      {name + "\r\nB\r\nC\r\n" + "D", true},
      {name + "\r\nB\r\nCCC", false},
      // A file that never ends, as /dev/zero: NULs are dropped, forever.
      {std::string(200'000, '\0'), false},
      {"A\r\nB\r\n\"" + std::string(100'000, 'C'), false},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
      MemoryInputFile file(c.file, chunk);
      BoardInfo board;
      EXPECT_EQ(NumberOf(ReadBoardConfig(file, board)), c.read ? 0 : 62)
          << c.file.size() << " bytes";
      if (c.read) {
        EXPECT_EQ(board.sysop_first_name, "B") << c.file.size();
      }
    }
  }
}

TEST(ReadBoardConfigTest, MissingFileIsNoBoardInfo) {
  testing::MemoryFileSystem files;
  EXPECT_TRUE(std::holds_alternative<BoardConfigMissing>(
      ReadBoardConfig(files, kBoardConfigName)));
  files.files["KORVANEX.CFG"] = "A\r\nB\r\nC\r\n";
  const auto read = ReadBoardConfig(files, kBoardConfigName);
  ASSERT_TRUE(std::holds_alternative<BoardInfo>(read));
  EXPECT_EQ(std::get<BoardInfo>(read), (BoardInfo{"A", "B", "C"}));
  files.FailOpen("KORVANEX.CFG", ErrorNumber::kPathNotFound);
  EXPECT_EQ(std::get<RunError>(ReadBoardConfig(files, kBoardConfigName)),
            RunError(ErrorNumber::kPathNotFound));
}

// A read that fails is that failure, wherever it comes: before an item, in
// one, or when looking for the LF after the last item's CR.
TEST(ReadBoardConfigTest, AReadThatFailsIsItsOwnError) {
  const std::string config = "THE CAVE\r\nBOB\r\nSMITH\r\n";
  for (const std::size_t taken :
       {std::size_t{0}, std::size_t{4}, std::size_t{10}, std::size_t{21}}) {
    testing::MemoryInputFile file(
        config, 1, testing::FailureAfter{taken, ErrorNumber::kDiskMediaError});
    BoardInfo board;
    EXPECT_EQ(NumberOf(ReadBoardConfig(file, board)), 72) << taken;
  }
}

TEST(DefaultBoardInfoTest, NamesTheBuiltInBoard) {
  EXPECT_EQ(DefaultBoardInfo(),
            (BoardInfo{"Brindlemoor", "System", "Administrator"}));
}

}  // namespace
}  // namespace korvanex
