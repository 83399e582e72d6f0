#ifndef KORVANEX_DOORFILES_DOOR_LINE_FILE_H_
#define KORVANEX_DOORFILES_DOOR_LINE_FILE_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/inline_text.h"
#include "platform/file_system.h"

namespace korvanex {

// A door information file, assembled in memory as a sequence of lines and
// written in one go. Each line is its text followed by CR LF; lines are never
// broken, wrapped or padded, and nothing comes before the first line or after
// the last. Writing replaces a file of the same name, so the file ends up
// holding exactly these lines.
class DoorLineFile {
 public:
  explicit DoorLineFile(std::string name);

  // Appends text and CR LF.
  void AddLine(std::string_view text);

  // Appends one line made of the pieces, and CR LF.
  void AddLine(std::initializer_list<std::string_view> pieces);

  // Appends each text as a line of its own.
  void AddLines(std::initializer_list<std::string_view> texts);

  const std::string& name() const { return name_; }
  std::string_view bytes() const { return bytes_.view(); }

  // Creates or empties the file and writes every line; a failure gives the
  // file system's RunError and leaves the bytes written so far in the file.
  [[nodiscard]] std::optional<RunError> WriteTo(FileSystem& files) const {
    return files.WriteFile(name_, bytes_.view());
  }

 private:
  std::string name_;
  // The longest door file, DOOR.SYS of 52 lines, is a few hundred bytes,
  // so every one fits unless the names in it are very long.
  InlineText<2048> bytes_;
};

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_DOOR_LINE_FILE_H_
