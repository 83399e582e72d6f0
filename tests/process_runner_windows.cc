/*
 * Runs korvanex.exe through CreateProcessW and returns its output, error text and exit code.
 * Standard output comes through a pipe that is drained while the program runs, standard error
 * through a temporary file that is read and deleted afterwards. The parent has to close its own
 * copy of the pipe's write end before it reads, or the end of the output would never be seen. Of
 * the options, only the working directory and the raw command tail have an effect here.
 */
#include <windows.h>

#include <string>

#include "process_runner.h"

namespace korvanex::testing {
namespace {

// The first call only measures, the second converts. The length counts no terminator: the two
// bytes of "é" give 1. Empty input returns early because MultiByteToWideChar rejects a length of
// 0.
std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), length);
  return wide;
}

// korvanex.exe sits in the build directory, one above the tests.
std::filesystem::path KorvanexExecutable() {
  wchar_t module[MAX_PATH];
  ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  return std::filesystem::path(module).parent_path().parent_path() /
         "korvanex.exe";
}

}  // namespace

std::optional<std::string> UnprivilegedRunUnavailable() {
  return "there is no unprivileged user to switch to on Windows";
}

ProcessResult RunKorvanexProcess(const std::vector<std::string>& arguments,
                                 const ProcessOptions& options) {
  std::wstring command_line = L"\"" + KorvanexExecutable().wstring() + L"\"";
  // The raw tail replaces the arguments and is appended as it stands, so it has to bring its own
  // leading space.
  if (options.raw_command_tail) {
    command_line += Widen(*options.raw_command_tail);
  } else {
    // No quotes are added: an argument that must keep a space inside has to carry its own.
    for (const std::string& argument : arguments) {
      command_line += L" " + Widen(argument);
    }
  }

  // TRUE makes the handles created with it inheritable, as the child's standard handles must be.
  // The pipe's read end loses the flag again below, so that only the parent holds it.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return {};
  ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  // Standard error goes to a file, read once the program has ended, so that
  // neither output waits for the other.
  wchar_t error_path[MAX_PATH];
  wchar_t temp_dir[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp_dir);
  ::GetTempFileNameW(temp_dir, L"kvx", 0, error_path);
  HANDLE error_file = ::CreateFileW(
      error_path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
      CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  HANDLE null_input =
      ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_input;
  startup.hStdOutput = write_end;
  startup.hStdError = error_file;
  PROCESS_INFORMATION process{};
  const std::wstring directory = options.working_directory.wstring();
  // CreateProcessW may write into the command line, hence the mutable buffer.
  const BOOL started =
      ::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, directory.c_str(), &startup, &process);
  // Saved before the CloseHandle calls, which could overwrite the last error.
  const DWORD start_error = started ? 0 : ::GetLastError();
  ::CloseHandle(write_end);
  ::CloseHandle(null_input);
  ::CloseHandle(error_file);

  ProcessResult result;
  if (!started) {
    // Status -1, and why, for the test's failure message.
    result.output =
        "CreateProcessW failed with error " + std::to_string(start_error);
  } else {
    char buffer[4096];
    DWORD count = 0;
    // ReadFile fails once the last write handle is closed, which ends the loop.
    while (::ReadFile(read_end, buffer, sizeof buffer, &count, nullptr) &&
           count > 0) {
      result.output.append(buffer, count);
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 0;
    ::GetExitCodeProcess(process.hProcess, &exit_code);
    // Codes above the int range turn negative: 0xC0000005, an access violation, becomes
    // -1073741819.
    result.exit_status = static_cast<int>(exit_code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  ::CloseHandle(read_end);
  HANDLE errors = ::CreateFileW(error_path, GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // If the file cannot be opened, errors just stays empty.
  if (errors != INVALID_HANDLE_VALUE) {
    char buffer[4096];
    DWORD count = 0;
    while (::ReadFile(errors, buffer, sizeof buffer, &count, nullptr) &&
           count > 0) {
      result.errors.append(buffer, count);
    }
    ::CloseHandle(errors);
  }
  ::DeleteFileW(error_path);
  return result;
}

}  // namespace korvanex::testing
