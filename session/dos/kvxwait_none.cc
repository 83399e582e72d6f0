#include "session/dos/kvxwait.h"

namespace korvanex {

// Windows runs no DOS door yet, so it carries no KVXWAIT.COM.
const std::string_view kKvxWaitProgram;

}  // namespace korvanex
