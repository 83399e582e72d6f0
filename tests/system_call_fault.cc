/*
 * Builds a short BPF program that checks the architecture, the call number and the first argument
 * in turn, then installs it as a seccomp filter. A call that matches returns the chosen error
 * without being carried out; others are allowed.
 */
#include "system_call_fault.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace korvanex::testing {

std::optional<std::string> FailSystemCall(const FailedSystemCall& call) {
#if defined(__x86_64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
  return "no seccomp architecture code for this machine";
#endif
  constexpr unsigned kFirstArgument = offsetof(seccomp_data, args);
  // A match falls through to the error return; a mismatch skips it and lands on the final allow.
  const sock_filter equal =
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
               static_cast<unsigned>(call.first_argument.value_or(0)), 0, 1);
  // AT_FDCWD, -100, reads as 4294967196 here and so counts as at least 3.
  const sock_filter at_least_3 = BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 3, 0, 1);
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call.number), 0,
               3),
      // The low half of the first argument, on a little-endian machine.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFirstArgument),
      call.first_argument ? equal : at_least_3,
      BPF_STMT(BPF_RET | BPF_K,
               SECCOMP_RET_ERRNO |
                   (static_cast<unsigned>(call.error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)),
                           filter};
  // Without no_new_privs the kernel refuses a filter from an unprivileged process, so it is set
  // first.
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    return std::string("seccomp filter refused: ") + std::strerror(errno);
  }
  return std::nullopt;
}

}  // namespace korvanex::testing
