#include "platform/dos_box_host.h"

namespace korvanex {

// DOS doors under DOSBox are not run on Windows yet.
DosBoxHost* SystemDosBoxHost() { return nullptr; }

}  // namespace korvanex
