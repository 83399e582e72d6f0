#include "platform/process_setup.h"

namespace korvanex {

// Windows reports a closed pipe and a full disk as failed writes already.
void SetUpProcess() {}

}  // namespace korvanex
