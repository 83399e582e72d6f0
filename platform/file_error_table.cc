/*
 * Maps a system error code to the number one file operation reports, by a linear search in which
 * the first row with that code wins.
 */
#include "platform/file_error_table.h"

namespace korvanex {

ErrorNumber LookUpFileError(std::span<const FileErrorRow> table,
                            FileOperation operation, unsigned long error) {
  for (const FileErrorRow& row : table) {
    if (row.error != error) continue;
    switch (operation) {
      case FileOperation::kOpenToRead:
        return row.open_to_read;
      case FileOperation::kRead:
        return row.read;
      case FileOperation::kCreate:
        return row.create;
      case FileOperation::kLock:
        return row.lock;
      case FileOperation::kWrite:
        return row.write;
      case FileOperation::kClose:
        return row.close;
    }
  }
  // Reached only when no row holds the code, so an empty table always ends here.
  return operation == FileOperation::kOpenToRead ? ErrorNumber::kFileNotFound
                                                 : ErrorNumber::kDeviceIoError;
}

}  // namespace korvanex
