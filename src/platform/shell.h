// Shell and system notifications, and the desktop's icon list view.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace ost::platform {

constexpr long kShcneAssocChanged = 0x08000000;
constexpr unsigned kSpiSetDeskWallpaper = 20;
constexpr unsigned kSpiGetDeskWallpaper = 0x0073;
constexpr unsigned kSpifSendWinIniChange = 2;

// List-view messages sent to the desktop.
constexpr unsigned kLvmFirst = 0x1000;
constexpr unsigned kLvmSetExtendedListViewStyle = kLvmFirst + 54;
constexpr unsigned kLvmUpdate = kLvmFirst + 42;
constexpr unsigned kLvmSetView = kLvmFirst + 142;

class Shell {
public:
    virtual ~Shell() = default;
    virtual void changeNotify(long eventId, unsigned flags) = 0;
    // SystemParametersInfo with a text parameter (nullopt = null pointer).
    virtual bool systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                                      unsigned flags) = 0;
    // The current desktop wallpaper path (SPI_GETDESKWALLPAPER), empty when none.
    virtual std::string currentWallpaper() = 0;
    // ShellExecute with the verb on a file or address; false when it failed.
    virtual bool execute(const std::string& verb, const std::string& file, const std::string& params) = 0;

    // Tells every top-level window that system settings changed (WM_SETTINGCHANGE
    // with both parameters 0), one window after another. A window that does not
    // answer is given up after a bounded wait, so a hung one cannot hang the caller;
    // still, the whole may take seconds: the program sends it from the worker of
    // shell/shell_notifier.h, never from the window's thread. Once `stop` is set
    // no further window is told.
    virtual void broadcastSettingChange(const std::atomic<bool>& stop) = 0;
    // Asks the active-desktop object to apply all its settings, forced (save,
    // regenerate, refresh, force). False when the object cannot be created or used.
    virtual bool refreshActiveDesktop() = 0;
    // Sends WM_COMMAND `command` to the desktop window (class "Progman", title
    // "Program Manager"). False when there is no such window.
    virtual bool progmanCommand(unsigned command) = 0;
};

// The desktop's icon list view. A missing desktop (Wine) yields handle 0;
// messages to handle 0 go nowhere.
class DesktopListView {
public:
    virtual ~DesktopListView() = default;
    virtual uintptr_t handle() = 0;
    virtual intptr_t send(uintptr_t hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam) = 0;
};

}  // namespace ost::platform
