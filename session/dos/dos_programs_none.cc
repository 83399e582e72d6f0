#include "session/dos/dos_programs.h"

namespace korvanex {

// Windows runs no DOS door yet, so it carries no DOS program.
const std::string_view kKvxFosProgram;
const std::string_view kKvxWaitProgram;

}  // namespace korvanex
