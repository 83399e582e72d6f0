/*
 * Collects a board's file block by block in the caller's buffer, turning a failed or overlong read
 * into a refusal, and words refusals that carry a line number.
 */
#include "run/board_file_bytes.h"

#include <string>

namespace korvanex {

std::optional<Refusal> ReadBoardFileBytes(FileSystem& files,
                                          const OptionValue& file,
                                          LaterWrites later,
                                          BoardFileBytes& bytes) {
  const auto read = [&bytes](InputFile* source) -> std::optional<RunError> {
    if (source == nullptr) return RunError(ErrorNumber::kFileNotFound);
    constexpr std::size_t kBlock = 1024;
    // A file exactly at the limit still gets one more read, which tells it from a longer one.
    for (std::size_t count = 1;
         count > 0 && bytes.view().size() <= kMostBoardFileBytes;) {
      // Read in place: the room of a block, less what the read left.
      char* room = bytes.Extend(kBlock);
      // Zeroed so that a read failing before it sets count drops the whole block; a read of 300
      // bytes drops 724.
      count = 0;
      const auto error = source->Read({room, kBlock}, count);
      bytes.DropLast(kBlock - count);
      if (error) return error;
    }
    return std::nullopt;
  };
  if (auto error = files.ReadFile(file.text, read, later)) {
    const std::string number =
        std::to_string(static_cast<int>(error->number()));
    const bool detailed = !error->detail().empty();
    return Refusal({file.shown, ": ", error->message(), " (", number, ")",
                    detailed ? ": " : "", error->detail()});
  }
  // The loop stops past the limit without an error, so the size alone shows it.
  if (bytes.view().size() > kMostBoardFileBytes) {
    return Refusal({file.shown, " is longer than 64 KiB"});
  }
  return std::nullopt;
}

Refusal BoardFileRefusalLine(std::string_view file,
                             const BoardFileRefusal& refusal) {
  if (refusal.line == 0) return Refusal({file, " ", refusal.why});
  return Refusal(
      {file, " line ", std::to_string(refusal.line), ": ", refusal.why});
}

}  // namespace korvanex
