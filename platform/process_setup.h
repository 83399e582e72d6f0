#ifndef KORVANEX_PLATFORM_PROCESS_SETUP_H_
#define KORVANEX_PLATFORM_PROCESS_SETUP_H_

namespace korvanex {

// Prepares the process, once before the run, so that every fault reaches
// the run as a refused operation instead of ending the process: a run ends
// only through its own screens and exit status.
void SetUpProcess();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_PROCESS_SETUP_H_
