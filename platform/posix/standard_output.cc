/*
 * Tells what standard output leads to, matching files by device and inode, not by name.
 */
#include "platform/posix/standard_output.h"

#include <unistd.h>

namespace korvanex {

bool StandardOutputIsTerminal() {
  static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  return terminal;
}

bool IsStandardOutput(const struct stat& file) {
  if (StandardOutputIsTerminal()) return false;
  struct stat output {};
  // With standard output closed, fstat fails and no file matches.
  return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == file.st_dev &&
         output.st_ino == file.st_ino;
}

}  // namespace korvanex
