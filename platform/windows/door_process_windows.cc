// Winsock's header must come before the one of the rest of Windows.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#include <algorithm>
#include <string>

#include "platform/door_process.h"
#include "platform/windows/wide_text.h"

namespace korvanex {
namespace {

// The program's name as the command line gives it, for the line that says
// it could not start: the first word, or the quoted part it starts with.
std::string ProgramOf(std::string_view line) {
  if (line.starts_with('"')) {
    const std::size_t close = line.find('"', 1);
    return std::string(
        line.substr(1, close == std::string_view::npos ? close : close - 1));
  }
  return std::string(line.substr(0, line.find(' ')));
}

// Why CreateProcessW refused, in the words a POSIX system has for the same.
std::string StartFailure(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_INVALID_EXE_SIGNATURE:
      return "Exec format error";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    default:
      return "Windows error " + std::to_string(error);
  }
}

// Set by the console's control handler, which runs on a thread of its own.
HANDLE signal_event = nullptr;
volatile LONG signal_arrived = 0;

BOOL WINAPI NoteControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      ::InterlockedExchange(&signal_arrived, 1);
      if (signal_event != nullptr) ::SetEvent(signal_event);
      return TRUE;
    default:
      return FALSE;
  }
}

// Functions of later Windows versions, looked up when a door is run so that
// korvanex still starts on Windows XP: the explicit list of the handles a
// child inherits (Vista) and WSAPoll (Vista), for the caller's socket.
using InitializeListFunction = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST,
                                             DWORD, DWORD, PSIZE_T);
using UpdateListFunction = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST, DWORD,
                                         DWORD_PTR, PVOID, SIZE_T, PVOID,
                                         PSIZE_T);
using DeleteListFunction = void(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST);
using StartupFunction = int(WINAPI*)(WORD, LPWSADATA);
using PollFunction = int(WINAPI*)(WSAPOLLFD*, ULONG, INT);
using ReceiveFunction = int(WINAPI*)(SOCKET, char*, int, int);
using OptionFunction = int(WINAPI*)(SOCKET, int, int, char*, int*);

template <typename Function>
Function Find(const wchar_t* library, const char* name) {
  HMODULE module = ::GetModuleHandleW(library);
  if (module == nullptr) module = ::LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

class WindowsDoorProcess final : public DoorProcess {
 public:
  std::optional<Refusal> Prepare() override {
    signal_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (signal_event == nullptr ||
        !::SetConsoleCtrlHandler(NoteControlEvent, TRUE)) {
      return Refusal({"the door cannot be watched: Windows error ",
                      std::to_string(::GetLastError())});
    }
    return std::nullopt;
  }

  bool CanEnter(std::string_view directory) override {
    const DWORD attributes = ::GetFileAttributesW(WideText(directory).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  // A socket answers getsockopt; any other handle, or none, does not.
  // One run at a time in a directory is Linux's alone for now.
  DirectoryHoldOutcome HoldDirectory(std::string_view) override {
    return {DirectoryHold::kUnheld, "not on Windows yet"};
  }

  // Never called: no directory is held here, so no caller is turned away.
  void TellCaller(std::int64_t, std::string_view) override {}

  bool HoldsSocket(std::int64_t number) override {
    const auto startup = Find<StartupFunction>(L"ws2_32.dll", "WSAStartup");
    const auto option = Find<OptionFunction>(L"ws2_32.dll", "getsockopt");
    WSADATA data;
    if (startup == nullptr || option == nullptr ||
        startup(MAKEWORD(2, 2), &data) != 0) {
      return false;
    }
    int type = 0;
    int size = sizeof type;
    return option(static_cast<SOCKET>(number), SOL_SOCKET, SO_TYPE,
                  reinterpret_cast<char*>(&type), &size) == 0;
  }

  DoorStartOutcome Start(const DoorStart& start) override {
    if (signal_arrived != 0) return {DoorStartResult::kSignalled, {}, {}, {}};
    const std::string program = ProgramOf(start.command_line);
    // A number a board's file gave is passed on only as the socket it says
    // it is.
    if (start.socket > 0 && !HoldsSocket(start.socket)) {
      return {DoorStartResult::kNotStarted,
              program,
              "the caller's socket " + std::to_string(start.socket) +
                  " is no socket",
              {}};
    }

    // The door gets the three standard handles and the socket, inheritable,
    // and, where Windows has the list, nothing else.
    HANDLE handles[4];
    DWORD count = 0;
    for (const DWORD which :
         {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
      const HANDLE handle = ::GetStdHandle(which);
      if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
      if (std::find(handles, handles + count, handle) != handles + count) {
        continue;
      }
      if (::SetHandleInformation(handle, HANDLE_FLAG_INHERIT,
                                 HANDLE_FLAG_INHERIT)) {
        handles[count++] = handle;
      }
    }
    if (start.socket > 0) {
      // The board names the socket's handle by its number.
      const auto number = static_cast<std::intptr_t>(start.socket);
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      const auto socket = reinterpret_cast<HANDLE>(number);
      if (::SetHandleInformation(socket, HANDLE_FLAG_INHERIT,
                                 HANDLE_FLAG_INHERIT)) {
        handles[count++] = socket;
      }
      socket_ = static_cast<std::uintptr_t>(start.socket);
    }

    STARTUPINFOEXW info{};
    info.StartupInfo.cb = sizeof info.StartupInfo;
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    info.StartupInfo.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    info.StartupInfo.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD flags = CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED |
                  CREATE_UNICODE_ENVIRONMENT;
    const auto initialize = Find<InitializeListFunction>(
        L"kernel32.dll", "InitializeProcThreadAttributeList");
    const auto update =
        Find<UpdateListFunction>(L"kernel32.dll", "UpdateProcThreadAttribute");
    const auto remove = Find<DeleteListFunction>(
        L"kernel32.dll", "DeleteProcThreadAttributeList");
    std::string list_room;
    if (initialize != nullptr && update != nullptr && remove != nullptr &&
        count > 0) {
      SIZE_T size = 0;
      initialize(nullptr, 1, 0, &size);
      list_room.resize(size);
      auto* list =
          reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_room.data());
      if (initialize(list, 1, 0, &size) &&
          update(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                 count * sizeof(HANDLE), nullptr, nullptr)) {
        info.lpAttributeList = list;
        info.StartupInfo.cb = sizeof info;
        flags |= EXTENDED_STARTUPINFO_PRESENT;
      }
    }

    // The door inherits korvanex's environment, which is korvanex's alone
    // to change: the settings are made in it.
    for (std::size_t at = 0; at < start.environment.size();) {
      const std::size_t end = start.environment.find('\0', at);
      const std::string_view setting = start.environment.substr(at, end - at);
      const std::size_t equals = setting.find('=');
      ::SetEnvironmentVariableW(WideText(setting.substr(0, equals)).c_str(),
                                WideText(setting.substr(equals + 1)).c_str());
      at = end + 1;
    }
    std::wstring line = WideText(start.command_line);
    const std::wstring directory = WideText(start.directory);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(
        nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr,
        directory.empty() ? nullptr : directory.c_str(), &info.StartupInfo,
        &process);
    const DWORD error = ::GetLastError();
    if (info.lpAttributeList != nullptr) remove(info.lpAttributeList);
    if (!started) {
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return {DoorStartResult::kNotFound, program, "not found", {}};
      }
      return {DoorStartResult::kNotStarted, program, StartFailure(error), {}};
    }

    // The job ends everything in it when its last handle closes: korvanex's,
    // when korvanex ends, however it ends.
    DoorStartOutcome outcome;
    job_ = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_ == nullptr ||
        !::SetInformationJobObject(job_, JobObjectExtendedLimitInformation,
                                   &limits, sizeof limits) ||
        !::AssignProcessToJobObject(job_, process.hProcess)) {
      if (job_ != nullptr) ::CloseHandle(job_);
      job_ = nullptr;
      outcome.note =
          "the door runs without a job object (Windows refused one inside "
          "korvanex's own), so what it starts is not ended with it";
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    process_ = process.hProcess;
    group_ = process.dwProcessId;
    if (socket_ != 0) WatchSocket();
    return outcome;
  }

  DoorEvents Wait(std::int64_t until) override {
    DoorEvents events;
    HANDLE waited[2];
    DWORD count = 0;
    if (!door_exited_) waited[count++] = process_;
    if (signal_event != nullptr) waited[count++] = signal_event;
    std::int64_t wait = until - MonotonicMilliseconds();
    // The socket and the job are looked at between waits.
    if ((poll_ != nullptr && !hung_up_) || door_exited_) {
      wait = std::min<std::int64_t>(wait, 100);
    }
    const DWORD timeout =
        until == INT64_MAX && wait > 100
            ? INFINITE
            : static_cast<DWORD>(std::clamp<std::int64_t>(wait, 0, 86'400'000));
    ::WaitForMultipleObjects(count, waited, FALSE, timeout);
    if (::InterlockedExchange(&signal_arrived, 0) != 0) {
      ::ResetEvent(signal_event);
      events.signalled = true;
    }
    if (!door_exited_ && ::WaitForSingleObject(process_, 0) == WAIT_OBJECT_0) {
      DWORD code = 0;
      ::GetExitCodeProcess(process_, &code);
      door_exited_ = true;
      events.door_exited = true;
      events.door_status = static_cast<int>(code);
    }
    if (poll_ != nullptr && !hung_up_ && CallerHungUp()) {
      hung_up_ = true;
      events.hung_up = true;
    }
    if (door_exited_) events.group_ended = !JobRuns();
    return events;
  }

  // Ctrl-Break to the door's console group first; then the job is
  // terminated, which ends everything in it at once. No door here has a
  // carrier to drop.
  void End(DoorEnding step) override {
    if (step == DoorEnding::kDropCarrier) return;
    if (step == DoorEnding::kHangUp) {
      ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, group_);
      return;
    }
    if (job_ != nullptr) {
      ::TerminateJobObject(job_, 1);
    } else if (!door_exited_) {
      ::TerminateProcess(process_, 1);
    }
  }

  // GetTickCount, widened past its 49 days.
  std::int64_t MonotonicMilliseconds() override {
    const DWORD ticks = ::GetTickCount();
    if (ticks < last_ticks_) wraps_ += 1;
    last_ticks_ = ticks;
    return (wraps_ << 32) + ticks;
  }

  void Finish() override {}

 private:
  void WatchSocket() {
    const auto startup = Find<StartupFunction>(L"ws2_32.dll", "WSAStartup");
    poll_ = Find<PollFunction>(L"ws2_32.dll", "WSAPoll");
    receive_ = Find<ReceiveFunction>(L"ws2_32.dll", "recv");
    WSADATA data;
    if (startup == nullptr || poll_ == nullptr || receive_ == nullptr ||
        startup(MAKEWORD(2, 2), &data) != 0) {
      poll_ = nullptr;
    }
  }

  // The peer's close or an error; the caller's bytes are only looked at,
  // never taken.
  bool CallerHungUp() {
    WSAPOLLFD watched{static_cast<SOCKET>(socket_), POLLRDNORM, 0};
    if (poll_(&watched, 1, 0) <= 0) return false;
    if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
    char byte;
    return receive_(static_cast<SOCKET>(socket_), &byte, 1, MSG_PEEK) <= 0;
  }

  bool JobRuns() {
    if (job_ == nullptr) return false;
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    if (!::QueryInformationJobObject(job_, JobObjectBasicAccountingInformation,
                                     &accounting, sizeof accounting, nullptr)) {
      return false;
    }
    return accounting.ActiveProcesses > 0;
  }

  HANDLE process_ = nullptr;
  HANDLE job_ = nullptr;
  DWORD group_ = 0;
  std::uintptr_t socket_ = 0;
  PollFunction poll_ = nullptr;
  ReceiveFunction receive_ = nullptr;
  bool door_exited_ = false;
  bool hung_up_ = false;
  DWORD last_ticks_ = 0;
  std::int64_t wraps_ = 0;
};

}  // namespace

bool DoorTerminalsExist() { return false; }

bool StandardStreamsOpen() { return true; }

DoorProcess& SystemDoorProcess() {
  static WindowsDoorProcess doors;
  return doors;
}

}  // namespace korvanex
