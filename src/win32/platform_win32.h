// The real platform services behind src/platform/*.h, and the small text
// helpers every Win32 file shares (UTF-8 inside, UTF-16 at the API edge).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/shell.h"
#include "platform/shell_objects.h"
#include "platform/system.h"
#include "restore/ini_file.h"

namespace ost::win32 {

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
// The system's text for a Win32 error code, with the number: "Access is denied. (5)".
std::string errorText(unsigned long code);

// Quotes one argument so that CommandLineToArgvW (and the C runtime) reads it back unchanged.
std::string quoteArgument(const std::string& arg);
// The arguments quoted and joined with spaces.
std::string joinArguments(const std::vector<std::string>& args);

// UTF-8 <-> the system ANSI code page (CP_ACP), for files the profile routines would write.
restore::AnsiCodec ansiCodePageCodec();

class Win32Dialogs : public platform::Dialogs {
public:
    explicit Win32Dialogs(uintptr_t owner = 0) : owner_(owner) {}
    void setOwner(uintptr_t hwnd) { owner_ = hwnd; }
    uintptr_t owner() const { return owner_; }
    platform::Answer messageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                platform::Icon icon) override;
    // TaskDialogIndirect of comctl32 version 6, loaded when first needed; throws
    // TaskDialogUnavailable where the loaded comctl32 has none.
    int taskDialog(const platform::TaskDialogSpec& dialog) override;
    // GetOpenFileNameW, ChooseColorW, PickIconDlg and SHBrowseForFolderW (new
    // dialog style with an edit box and a status line), owned by the owner window.
    std::optional<std::string> openFile(const platform::FileDialogOptions& options) override;
    std::optional<uint32_t> chooseColor(uint32_t initial, bool fullOpen) override;
    std::optional<platform::IconChoice> changeIcon(const platform::IconChoice& start) override;
    std::optional<std::string> browseForFolder(const platform::FolderBrowseOptions& options) override;

    // The "|"-separated filter as the open dialog takes it: pairs ending in NUL, a second NUL at the end.
    static std::wstring filterText(const std::string& filter);
    // GetSaveFileNameW (no question when the file exists).
    std::optional<std::string> saveFile(const platform::FileDialogOptions& options) override;

private:
    std::optional<std::string> fileDialog(const platform::FileDialogOptions& options, bool save);
    uintptr_t owner_;
    unsigned long customColors_[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                       0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

class Win32Shell : public platform::Shell {
public:
    void changeNotify(long eventId, unsigned flags) override;
    bool systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                              unsigned flags) override;
    std::string currentWallpaper() override;
    bool execute(const std::string& verb, const std::string& file, const std::string& params) override;
    // EnumWindows, then SendMessageTimeoutW(WM_SETTINGCHANGE) with SMTO_ABORTIFHUNG
    // and kBroadcastTimeoutMs to each window in turn.
    void broadcastSettingChange(const std::atomic<bool>& stop) override;
    bool refreshActiveDesktop() override;  // IActiveDesktop::ApplyChanges(AD_APPLY_ALL | AD_APPLY_FORCE)
    bool progmanCommand(unsigned command) override;
    static constexpr unsigned kBroadcastTimeoutMs = 1000;
};

// Progman -> SHELLDLL_DefView -> SysListView32; on newer Windows the view may sit
// under a WorkerW window instead. 0 where the desktop has no list view (Wine).
class Win32DesktopListView : public platform::DesktopListView {
public:
    uintptr_t handle() override;
    intptr_t send(uintptr_t hwnd, unsigned msg, uintptr_t wparam, intptr_t lparam) override;
};

class Win32System : public platform::System {
public:
    platform::OsVersion osVersion() override;  // RtlGetVersion: the true version, not the compatibility one
    uint64_t totalPhysicalMemory() override;
    bool isWow64() override;
    bool is64BitWindows() override;
    bool isElevated() override;
    std::string userName() override;
    int dpi() override;
    int screenWidth() override;
    std::string programFolder() override;
    std::string programPath() override;
    std::string windowsFolder() override;
    std::string systemFolder() override;
    std::string roamingAppDataFolder() override;
    std::string localAppDataFolder() override;  // CSIDL_LOCAL_APPDATA
    bool glassSupported() override;
    bool extendGlassFrame(uintptr_t window) override;
};

class Win32Instance : public platform::Instance {
public:
    // The mutex handles stay open until closeMutex or the end of the process: they mark this instance.
    unsigned long createMutex(const std::string& name) override;
    void closeMutex() override;
    uintptr_t findWindow(const std::string& className, const std::string& caption) override;
    void restoreWindow(uintptr_t hwnd) override;
    void bringToForeground(uintptr_t hwnd) override;
    bool relaunchElevated(const std::vector<std::string>& args) override;

private:
    std::vector<void*> mutexes_;
};

class Win32Clock : public platform::Clock {
public:
    uint64_t nowMs() override;
    uint64_t seed() override;
    std::string localTime() override;
};

// Paths are UTF-8. An absolute path ("C:\...", "\\server\...", "\...") is used as it
// is, and so is one starting with ".\" (the working folder). Any other relative path is
// resolved against the base folder, or against the working folder when the base is empty.
class Win32Files : public platform::Files {
public:
    explicit Win32Files(std::string baseFolder = "") : base_(std::move(baseFolder)) {}
    void setBaseFolder(std::string folder) { base_ = std::move(folder); }
    std::string resolve(const std::string& path) const;

    std::optional<std::string> read(const std::string& path) override;
    bool write(const std::string& path, const std::string& bytes) override;
    bool writeDurable(const std::string& path, const std::string& bytes) override { return put(path, bytes, false, true); }
    bool rename(const std::string& from, const std::string& to) override;
    bool append(const std::string& path, const std::string& bytes) override;
    bool appendDurable(const std::string& path, const std::string& bytes) override { return put(path, bytes, true, true); }
    bool createNew(const std::string& path, const std::string& bytes) override;
    bool exists(const std::string& path) override;
    bool remove(const std::string& path) override;
    long long size(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder, const std::string& pattern) override;
    bool directoryExists(const std::string& path) override;
    bool createDirectories(const std::string& path) override;
    std::optional<std::string> createTempFile() override;
    std::string lastError() override;

private:
    unsigned long lastError_ = 0;
    // exclusive: the file must not exist yet (CREATE_NEW).
    bool put(const std::string& path, const std::string& bytes, bool append, bool flush = false, bool exclusive = false);
    std::string base_;
};

// IShellLinkW with IPersistFile (COM is initialised on the calling thread as needed).
class Win32ShellLinks : public platform::ShellLinks {
public:
    bool read(platform::ShellLinkInfo& info) override;
    bool setArguments(const std::string& linkFile, const std::string& arguments) override;
    bool setShowCommand(const std::string& linkFile, int32_t showCommand) override;
};

// ExtractIconExW / LoadImage, re-encoded as a one-image .ico.
class Win32Icons : public platform::Icons {
public:
    std::optional<platform::IconImage> extract(const std::string& file, int index) override;
};

// LsaOpenPolicy + LsaStorePrivateData / LsaRetrievePrivateData.
class Win32Secrets : public platform::Secrets {
public:
    bool store(const std::string& name, const std::string& value) override;
    bool remove(const std::string& name) override;
    bool exists(const std::string& name) override;
};

}  // namespace ost::win32
