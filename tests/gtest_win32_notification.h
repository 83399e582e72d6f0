#ifndef KORVANEX_TESTS_GTEST_WIN32_NOTIFICATION_H_
#define KORVANEX_TESTS_GTEST_WIN32_NOTIFICATION_H_

// GoogleTest declares its Notification on std::mutex, which the win32
// thread model of this libstdc++ lacks; the cross build includes this one,
// on a Win32 event, first. GoogleTest uses it only to start its own threads.

// winsock2.h must come before windows.h, which every test then has, so that
// a test may use sockets.
// clang-format off
#include <winsock2.h>
#include <windows.h>
// clang-format on

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  ~Notification() { ::CloseHandle(event_); }

  void Notify() { ::SetEvent(event_); }
  void WaitForNotification() { ::WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace testing::internal

#endif  // KORVANEX_TESTS_GTEST_WIN32_NOTIFICATION_H_
