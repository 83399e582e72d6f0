#include "boardfiles/board_file.h"

#include <algorithm>
#include <cstdint>

#include "boardfiles/board_file_lines.h"

namespace korvanex {
namespace {

// What a reader may need besides the lines: the letters or digits that
// stand for "n" in the file's name, and the time it is read at.
struct NameAndTime {
  std::string_view n;
  std::int64_t now;
};

// One kind of board file: the name it goes by ("n" stands for one to three
// letters or digits), the lines a file of it must have, and its reader. A
// new kind is one row and one reader.
struct BoardFileKind {
  using Reader = void (*)(BoardFileLines& lines, const NameAndTime& read,
                          BoardFileCaller& caller);
  constexpr BoardFileKind(std::string_view pattern, std::size_t needed,
                          Reader reader)
      : name(pattern),
        n_at(pattern.find('n')),
        lines_needed(needed),
        read(reader) {}

  std::string_view name;
  std::size_t n_at;  // where "n" stands in the name, or npos
  std::size_t lines_needed;
  Reader read;
};

template <void (*Read)(BoardFileLines&, BoardFileCaller&)>
void WithoutN(BoardFileLines& lines, const NameAndTime&,
              BoardFileCaller& caller) {
  Read(lines, caller);
}

void DorInfo(BoardFileLines& lines, const NameAndTime& read,
             BoardFileCaller& caller) {
  ReadDorInfoDef(lines, read.n, caller);
}

void BbsDev(BoardFileLines& lines, const NameAndTime& read,
            BoardFileCaller& caller) {
  ReadBbsDevDrp(lines, read.now, caller);
}

constexpr BoardFileKind kBoardFileKinds[] = {
    {"DOOR32.SYS", 11, WithoutN<ReadDoor32Sys>},
    {"DOOR.SYS", 20, WithoutN<ReadDoorSys>},
    {"DORINFOn.DEF", 12, DorInfo},
    {"CHAIN.TXT", 21, WithoutN<ReadChainTxt>},
    {"CALLINFO.BBS", 30, WithoutN<ReadCallInfoBbs>},
    {"SFDOORS.DAT", 24, WithoutN<ReadSfDoorsDat>},
    {"TRIBBS.SYS", 19, WithoutN<ReadTriBbsSys>},
    {"BBSDEV.DRP", 19, BbsDev},
};

bool IsLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Whether the name is the kind's, letter case aside; n gets the letters or
// digits that stand for "n".
bool Matches(const BoardFileKind& kind, std::string_view name,
             std::string_view& n) {
  if (kind.n_at == std::string_view::npos) {
    return name.size() == kind.name.size() &&
           SameWordIgnoringCase(kind.name, name);
  }
  const std::string_view head = kind.name.substr(0, kind.n_at);
  const std::string_view tail = kind.name.substr(kind.n_at + 1);
  if (name.size() < head.size() + tail.size() + 1 ||
      name.size() > head.size() + tail.size() + 3 ||
      !SameWordIgnoringCase(name.substr(0, head.size()), head) ||
      !SameWordIgnoringCase(name.substr(name.size() - tail.size()), tail)) {
    return false;
  }
  n = name.substr(head.size(), name.size() - head.size() - tail.size());
  return std::all_of(n.begin(), n.end(), IsLetterOrDigit);
}

}  // namespace

std::string_view BoardFileCaller::Keep(std::string text) {
  return kept_.emplace_front(std::move(text));
}

std::optional<BoardFileRefusal> ReadBoardFile(std::string_view file_name,
                                              std::string_view bytes,
                                              std::int64_t now,
                                              BoardFileCaller& caller) {
  BoardFileLines lines(bytes);
  return ReadBoardFileLines(file_name, lines, now, caller);
}

std::string_view BaseNameOf(std::string_view path) {
  std::size_t start = path.size();
  while (start > 0 && path[start - 1] != '/' && path[start - 1] != '\\') {
    --start;
  }
  return path.substr(start);
}

std::optional<BoardFileRefusal> ReadBoardFileLines(std::string_view file_name,
                                                   BoardFileLines& lines,
                                                   std::int64_t now,
                                                   BoardFileCaller& caller) {
  const std::string_view name = BaseNameOf(file_name);
  std::string_view n;
  const auto* kind =
      std::find_if(std::begin(kBoardFileKinds), std::end(kBoardFileKinds),
                   [&](const BoardFileKind& k) { return Matches(k, name, n); });
  if (kind == std::end(kBoardFileKinds)) {
    return BoardFileRefusal{
        0,
        "is no door file korvanex reads (DOOR32.SYS, DOOR.SYS, "
        "DORINFOn.DEF, CHAIN.TXT, CALLINFO.BBS, SFDOORS.DAT, TRIBBS.SYS, "
        "BBSDEV.DRP)"};
  }
  // The lines are counted once read, when the reads have found most of
  // them; a file with too few is refused for that first.
  caller.kind = kind->name;
  kind->read(lines, {n, now}, caller);
  if (const std::size_t count = lines.CountUpTo(kind->lines_needed);
      count < kind->lines_needed) {
    return BoardFileRefusal{
        0, "has " + std::to_string(count) + " lines, fewer than the " +
               std::to_string(kind->lines_needed) + " it needs"};
  }
  if (lines.refused()) return lines.refusal();
  return std::nullopt;
}

}  // namespace korvanex
