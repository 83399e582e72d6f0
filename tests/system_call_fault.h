#ifndef KORVANEX_TESTS_SYSTEM_CALL_FAULT_H_
#define KORVANEX_TESTS_SYSTEM_CALL_FAULT_H_

#include <optional>
#include <string>

namespace korvanex::testing {

// A system call that the kernel is to refuse with an error: every call with
// this number whose first argument equals first_argument, or, without one,
// every call whose first argument, read as an unsigned 32-bit value, is at
// least 3. That spares standard input, output and error, and takes in
// openat() relative to the current directory (AT_FDCWD).
struct FailedSystemCall {
  long number;
  int error;
  std::optional<int> first_argument{};
};

// Makes the kernel refuse the call for the rest of this process and the
// programs it executes, through a seccomp filter. Returns why it cannot,
// or nullopt once the filter is in place.
std::optional<std::string> FailSystemCall(const FailedSystemCall& call);

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_SYSTEM_CALL_FAULT_H_
