#ifndef KORVANEX_PLATFORM_WINDOWS_WINDOWS_ERROR_H_
#define KORVANEX_PLATFORM_WINDOWS_WINDOWS_ERROR_H_

#include "common/run_error.h"
#include "platform/file_system.h"

namespace korvanex {

// Maps the Win32 error code of a refused file operation to the run-time
// error number a sysop knows for it.
ErrorNumber WindowsErrorNumber(FileOperation operation, unsigned long error);

// Builds the RunError of a refused file operation, with what happened in
// plain words where the number alone would mislead.
RunError WindowsError(FileOperation operation, unsigned long error);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_WINDOWS_ERROR_H_
