#include "platform/posix/process_tree_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace korvanex {

bool DescendantsRun(std::vector<pid_t>* running) {
  // No child at all, not even one to be reaped: the usual end, told
  // without a look through every process.
  siginfo_t info{};
  if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 &&
      errno == ECHILD) {
    return false;
  }
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return true;
  struct Process {
    pid_t pid;
    pid_t parent;
    bool runs;
  };
  std::vector<Process> processes;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string name = std::string("/proc/") + entry->d_name + "/stat";
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char stat[512];
    const ssize_t got = ::read(fd, stat, sizeof stat - 1);
    ::close(fd);
    if (got <= 0) continue;
    stat[got] = '\0';
    // "pid (name) state ppid ...", the name possibly holding ")".
    const char* close = std::strrchr(stat, ')');
    if (close == nullptr) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(close + 1, " %c %d", &state, &parent) != 2) continue;
    processes.push_back({static_cast<pid_t>(std::atoi(entry->d_name)),
                         static_cast<pid_t>(parent),
                         state != 'Z' && state != 'X'});
  }
  ::closedir(proc);
  // Descendants, found generation by generation from korvanex down.
  std::vector<pid_t> generation = {::getpid()};
  bool runs = false;
  while (!generation.empty()) {
    std::vector<pid_t> next;
    for (const Process& process : processes) {
      if (std::find(generation.begin(), generation.end(), process.parent) ==
          generation.end()) {
        continue;
      }
      next.push_back(process.pid);
      if (!process.runs) continue;
      runs = true;
      if (running == nullptr) return true;
      running->push_back(process.pid);
    }
    generation = std::move(next);
  }
  return runs;
}

void SendEndingStep(pid_t door, DoorEnding step) {
  std::vector<pid_t> others;
  DescendantsRun(&others);
  const auto send = [&](int signal) {
    ::kill(-door, signal);
    for (const pid_t pid : others) ::kill(pid, signal);
  };
  switch (step) {
    case DoorEnding::kDropCarrier:
      break;
    case DoorEnding::kHangUp:
      send(SIGHUP);
      send(SIGCONT);
      break;
    case DoorEnding::kTerminate:
      send(SIGTERM);
      send(SIGCONT);
      break;
    case DoorEnding::kKill:
      send(SIGKILL);
      break;
  }
}

}  // namespace korvanex
