#ifndef KORVANEX_PLATFORM_POSIX_POSIX_ERROR_H_
#define KORVANEX_PLATFORM_POSIX_POSIX_ERROR_H_

#include "common/run_error.h"
#include "platform/file_system.h"

namespace korvanex {

// Maps the errno of a refused file operation to the run-time error number a
// sysop knows for it.
ErrorNumber PosixErrorNumber(FileOperation operation, int error);

// Builds the RunError of a refused file operation, with what happened in
// plain words where the number alone would mislead.
RunError PosixError(FileOperation operation, int error);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_POSIX_ERROR_H_
