#ifndef KORVANEX_PLATFORM_FILE_ERROR_TABLE_H_
#define KORVANEX_PLATFORM_FILE_ERROR_TABLE_H_

#include <span>

#include "common/run_error.h"
#include "platform/file_system.h"

namespace korvanex {

// One row of a platform's table of refusals: the system's error code and the
// number each file operation reports for it.
struct FileErrorRow {
  unsigned long error;
  ErrorNumber open_to_read;
  ErrorNumber read;
  ErrorNumber create;
  ErrorNumber lock;
  ErrorNumber write;
  ErrorNumber close;
};

// Looks the error up in the table. An error the table lacks reads as a
// missing file when opening to read, and as a device fault otherwise: a
// file that opened and then fails to read is never "not found".
ErrorNumber LookUpFileError(std::span<const FileErrorRow> table,
                            FileOperation operation, unsigned long error);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_FILE_ERROR_TABLE_H_
