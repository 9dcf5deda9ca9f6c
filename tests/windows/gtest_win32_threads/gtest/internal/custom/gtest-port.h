// GoogleTest's hook for a platform's own pieces, found before its empty default because this
// folder comes first on the include path. MinGW-w64's win32 thread model, which the shipped i686
// build uses to keep winpthread out of the program, has no std::mutex, and GoogleTest writes its
// Notification with one; here it is a Win32 event. GoogleTest uses it only to start threads in
// its own tests of itself. tests/windows/CMakeLists.txt adds the folder only for a toolchain
// without std::mutex.
#ifndef ORV_GTEST_WIN32_THREADS_PORT_H
#define ORV_GTEST_WIN32_THREADS_PORT_H

#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace internal
}  // namespace testing

#endif
