# Reads the import table of korvanex.exe with objdump and fails on a DLL
# other than KERNEL32.dll and msvcrt.dll, or on a function missing from the
# lists below: the functions the x86 and x86-64 builds import, each of which
# the KERNEL32.dll and msvcrt.dll of Windows XP export. A function from a
# later Windows (GetTickCount64, for one) fails the test.
#
#   cmake -DOBJDUMP=... -DEXECUTABLE=... -P windows_imports_test.cmake

cmake_minimum_required(VERSION 3.25)

set(allowed_KERNEL32.dll
  AssignProcessToJobObject CreateEventW CreateJobObjectW CreateProcessW
  DeleteFileW GenerateConsoleCtrlEvent GetExitCodeProcess GetFileAttributesW
  GetFullPathNameW GetTickCount QueryInformationJobObject ResetEvent
  ResumeThread SetConsoleCtrlHandler SetEvent SetHandleInformation
  SetInformationJobObject TerminateJobObject TerminateProcess
  WaitForMultipleObjects
  CloseHandle CreateFileW CreateSemaphoreW DeleteCriticalSection
  EnterCriticalSection FillConsoleOutputAttribute GetACP FillConsoleOutputCharacterA
  FlushConsoleInputBuffer FreeLibrary GetCommandLineW GetConsoleMode
  GetConsoleScreenBufferInfo GetCurrentThreadId GetFileInformationByHandle
  GetLastError GetLocalTime GetSystemTimeAsFileTime SetEnvironmentVariableW
  GetModuleHandleA GetModuleHandleW GetOEMCP GetProcAddress GetStartupInfoA
  GetStdHandle InitializeCriticalSection IsDBCSLeadByteEx LeaveCriticalSection
  LoadLibraryA LoadLibraryW MultiByteToWideChar RaiseException
  ReadConsoleInputW ReadFile ReleaseSemaphore RtlCaptureContext
  RtlLookupFunctionEntry RtlUnwindEx RtlVirtualUnwind
  SetConsoleCursorPosition SetConsoleMode SetEndOfFile SetLastError
  SetUnhandledExceptionFilter Sleep TlsAlloc TlsFree TlsGetValue TlsSetValue
  VirtualProtect VirtualQuery WaitForSingleObject WideCharToMultiByte
  WriteFile __C_specific_handler)
set(allowed_msvcrt.dll
  ___lc_codepage_func ___mb_cur_max_func __getmainargs __initenv __iob_func
  __mb_cur_max __p__acmdln __p__commode __p__fmode __set_app_type
  __setusermatherr _acmdln _amsg_exit _cexit _close _commode _errno _fmode
  _initterm _iob _onexit _read abort atoi calloc exit fprintf fputc fputs getenv
  free fwrite localeconv malloc memchr memcmp memcpy memmove memset realloc
  setlocale signal strchr strcmp strerror strlen strncmp vfprintf wcslen)

execute_process(COMMAND ${OBJDUMP} -p ${EXECUTABLE}
  OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXECUTABLE}")
endif()

string(REPLACE "\n" ";" lines "${dump}")
set(dll "")
set(imports 0)
set(refused "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\tDLL Name: (.+)$")
    set(dll "${CMAKE_MATCH_1}")
    if(NOT DEFINED allowed_${dll})
      list(APPEND refused "${dll}")
    endif()
  elseif(line STREQUAL "")
    set(dll "")
  elseif(dll AND line MATCHES "^\t[0-9a-f]+\t +[0-9]+ +([^ ]+)$")
    math(EXPR imports "${imports} + 1")
    set(function "${CMAKE_MATCH_1}")
    if(NOT function IN_LIST allowed_${dll})
      list(APPEND refused "${dll} ${function}")
    endif()
  endif()
endforeach()

if(imports EQUAL 0)
  message(FATAL_ERROR "no imports found in ${EXECUTABLE}")
endif()
if(refused)
  list(JOIN refused "\n  " refused)
  message(FATAL_ERROR "imports Windows XP may lack:\n  ${refused}")
endif()
message(STATUS "${imports} imports, all from KERNEL32.dll and msvcrt.dll "
  "and known to Windows XP")
