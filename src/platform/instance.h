// Single-instance mutex, window lookup and process relaunch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ost::platform {

class Instance {
public:
    virtual ~Instance() = default;
    // Creates the named mutex with initial ownership, reads the last error right
    // after, releases ownership and keeps the handle open for the life of the
    // process. Returns the last-error code (0 = this is the first instance).
    virtual unsigned long createMutex(const std::string& name) = 0;
    // Closes the handle createMutex keeps open, so that another process can
    // take the name (the elevated copy of this process). No-op when none is open.
    virtual void closeMutex() = 0;
    // Top-level window of the class with exactly this caption; 0 when none.
    virtual uintptr_t findWindow(const std::string& className, const std::string& caption) = 0;
    virtual void restoreWindow(uintptr_t hwnd) = 0;      // ShowWindow SW_RESTORE
    virtual void bringToForeground(uintptr_t hwnd) = 0;  // SetForegroundWindow
    // Starts this program again elevated ("runas") with these arguments; false when it could not.
    virtual bool relaunchElevated(const std::vector<std::string>& args) = 0;
};

}  // namespace ost::platform
