// Scriptable fakes of the platform for native tests.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/error_report.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/shell_objects.h"
#include "platform/system.h"

namespace ost::fakes {

// Answers dialogs from a script; records every dialog shown.
class FakeDialogs : public platform::Dialogs {
public:
    struct Shown {
        std::string kind;  // "message", "task", "open", "color", "icon" or "folder"
        std::string text, caption;
        platform::Buttons buttons = platform::Buttons::Ok;
        platform::Icon icon = platform::Icon::None;
        platform::TaskDialogSpec task;
        platform::FileDialogOptions open;
        uint32_t initialColor = 0;
        bool fullOpen = false;
        platform::IconChoice iconStart;
        platform::FolderBrowseOptions folder;
    };
    std::deque<platform::Answer> messageAnswers;  // default Ok when empty
    std::deque<int> taskAnswers;                  // radio index; default 0 when empty
    bool taskDialogsUnavailable = false;          // as on Windows XP
    // Picker answers, in order; nullopt (and an empty script) is a cancel.
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<uint32_t>> colorAnswers;
    std::deque<std::optional<platform::IconChoice>> iconAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<Shown> shown;
    // The save dialog answers from its queue (nullopt or an empty queue: cancelled).
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<platform::FileDialogOptions> saveShown;
    std::optional<std::string> saveFile(const platform::FileDialogOptions& options) override {
        saveShown.push_back(options);
        if (saveAnswers.empty()) return std::nullopt;
        auto a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    }

    platform::Answer messageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                platform::Icon icon) override;
    int taskDialog(const platform::TaskDialogSpec& dialog) override;
    std::optional<std::string> openFile(const platform::FileDialogOptions& options) override;
    std::optional<uint32_t> chooseColor(uint32_t initial, bool fullOpen) override;
    std::optional<platform::IconChoice> changeIcon(const platform::IconChoice& start) override;
    std::optional<std::string> browseForFolder(const platform::FolderBrowseOptions& options) override;
    // The dialogs of one kind, in order.
    std::vector<Shown> of(const std::string& kind) const;
};

// Records what reaches the program's error report while it lives (any thread).
class RecordedErrors {
public:
    RecordedErrors()
        : previous_(base::setErrorReporter([this](const base::EscapedError& e) {
              std::lock_guard lock(mutex_);
              errors_.push_back(e);
          })) {}
    ~RecordedErrors() { base::setErrorReporter(std::move(previous_)); }
    RecordedErrors(const RecordedErrors&) = delete;
    RecordedErrors& operator=(const RecordedErrors&) = delete;
    std::vector<base::EscapedError> list() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<base::EscapedError> errors_;
    base::ErrorReporter previous_;
};

// Records shell calls. The window sends some from its notifier's worker: the
// records are taken under a lock, and a test reads them once that worker is idle
// (TfmTweaks::shellNotifier.wait()).
class FakeShell : public platform::Shell {
public:
    struct Call {
        std::string what;
        long a = 0;
        unsigned b = 0, c = 0;
        std::optional<std::string> text;
        std::string params;
        std::thread::id thread = std::this_thread::get_id();  // the thread that made the call
    };
    std::vector<Call> calls;
    std::string wallpaper = "C:\\Windows\\Web\\Wallpaper\\img0.jpg";
    bool executeResult = true;

    void changeNotify(long eventId, unsigned flags) override;
    bool systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                              unsigned flags) override;
    std::string currentWallpaper() override { return wallpaper; }
    bool execute(const std::string& verb, const std::string& file, const std::string& params) override;
    // Recorded as "broadcast", "activeDesktop" and "progman" (with the command in a).
    bool activeDesktopResult = true;
    bool progmanResult = true;  // false: there is no desktop window
    std::function<void()> onBroadcast;  // lets a test look at the system while the windows are told
    void broadcastSettingChange(const std::atomic<bool>&) override {
        record({"broadcast", 0, 0, 0, {}, {}});
        if (onBroadcast) onBroadcast();
    }
    bool refreshActiveDesktop() override {
        record({"activeDesktop", 0, 0, 0, {}, {}});
        return activeDesktopResult;
    }
    bool progmanCommand(unsigned command) override {
        record({"progman", static_cast<long>(command), 0, 0, {}, {}});
        return progmanResult;
    }
    // The names of the calls, in order.
    std::vector<std::string> names() const;

private:
    void record(Call call) {
        std::lock_guard lock(mutex_);
        calls.push_back(std::move(call));
    }
    std::mutex mutex_;
};

class FakeDesktopListView : public platform::DesktopListView {
public:
    struct Message {
        uintptr_t hwnd;
        unsigned msg;
        uintptr_t wparam;
        intptr_t lparam;
    };
    uintptr_t hwnd = 0x1234;
    std::vector<Message> messages;
    int handleRequests = 0;

    uintptr_t handle() override {
        ++handleRequests;
        return hwnd;
    }
    // Also sent from the window's notifier worker (see FakeShell).
    intptr_t send(uintptr_t h, unsigned msg, uintptr_t w, intptr_t l) override {
        std::lock_guard lock(mutex_);
        messages.push_back({h, msg, w, l});
        return 0;
    }

private:
    std::mutex mutex_;
};

class FakeSystem : public platform::System {
public:
    platform::OsVersion version;
    uint64_t memory = 8ull << 30;
    bool wow64 = false, win64 = true, elevated = true;
    std::string user = "Tester";
    int dpiValue = 96, width = 1280;
    std::string folder = "C:\\Program Files\\Quorvane\\";

    platform::OsVersion osVersion() override { return version; }
    uint64_t totalPhysicalMemory() override { return memory; }
    bool isWow64() override { return wow64; }
    bool is64BitWindows() override { return win64; }
    bool isElevated() override { return elevated; }
    std::string userName() override { return user; }
    int dpi() override { return dpiValue; }
    int screenWidth() override { return width; }
    std::string programFolder() override { return folder; }
    std::string programPath() override { return folder + "Ostrelle.exe"; }
    std::string windows = "C:\\Windows";
    std::string windowsFolder() override { return windows; }
    bool glass = false;  // the desktop composes the glass frame
    bool glassSupported() override { return glass; }
    std::string systemFolder() override { return windows + "\\System32"; }
    std::string appData = "C:\\Users\\Tester\\AppData\\Roaming";
    std::string roamingAppDataFolder() override { return appData; }
    std::string localAppData = "C:\\Users\\Tester\\AppData\\Local";
    std::string localAppDataFolder() override { return localAppData; }
};

class FakeInstance : public platform::Instance {
public:
    std::map<std::string, int> mutexes;  // name -> times created
    std::map<std::string, int> closedMutexes;  // name -> handles closed by closeMutex
    std::map<std::pair<std::string, std::string>, uintptr_t> windows;
    std::vector<std::string> log;
    std::vector<std::vector<std::string>> relaunches;
    bool relaunchResult = true;

    unsigned long createMutex(const std::string& name) override;
    void closeMutex() override;  // logs "close mutex <name>"; the name is free again once every creator closed it
    uintptr_t findWindow(const std::string& className, const std::string& caption) override;
    void restoreWindow(uintptr_t hwnd) override;
    void bringToForeground(uintptr_t hwnd) override;
    bool relaunchElevated(const std::vector<std::string>& args) override;

private:
    std::string openMutex_;  // name of the handle this (fake) process holds
};

class FakeClock : public platform::Clock {
public:
    uint64_t now = 0;
    uint64_t seedValue = 12345;
    uint64_t nowMs() override { return now; }
    uint64_t seed() override { return seedValue; }
};

// Files in memory, keyed by the path as given.
class FakeFiles : public platform::Files {
public:
    std::map<std::string, std::string> files;
    // Paths that refuse to be written (renamed to or from) or read, with the reason lastError() gives.
    std::map<std::string, std::string> unwritable, unreadable;
    // Bytes the disk still takes (-1: no limit): a write beyond it leaves the part
    // that fitted and fails, as a full disk does.
    long long spaceLeft = -1;
    std::string lastErrorText;
    std::string lastError() override { return lastErrorText; }
    std::optional<std::string> read(const std::string& path) override;
    bool write(const std::string& path, const std::string& bytes) override;
    bool append(const std::string& path, const std::string& bytes) override;
    bool createNew(const std::string& path, const std::string& bytes) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool exists(const std::string& path) override { return files.count(path) != 0; }
    bool remove(const std::string& path) override { return files.erase(path) != 0; }
    long long size(const std::string& path) override;
    // Folders: the ones named here, and every folder of a file in `files`.
    std::vector<std::string> folders;
    std::vector<std::string> list(const std::string& folder, const std::string& pattern) override;
    bool directoryExists(const std::string& path) override;
    bool createDirectories(const std::string& path) override;
    // Temporary files: numbered in this folder; none while tempFails (lastError() says why).
    std::string tempFolder = "C:\\Users\\Tester\\AppData\\Local\\Temp";
    bool tempFails = false;
    int tempCount = 0;
    std::optional<std::string> createTempFile() override;
};

}  // namespace ost::fakes

namespace ost::fakes {

// Resources from a map: library -> name -> bytes.
class FakeResources : public platform::Resources {
public:
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>> libraries;
    std::vector<std::string> loads;
    std::vector<uint8_t> load(const std::string& library, const std::string& type, const std::string& name) override {
        loads.push_back(library + ":" + type + ":" + name);
        auto l = libraries.find(library);
        if (l == libraries.end()) throw std::runtime_error("library not found: " + library);
        auto r = l->second.find(name);
        if (r == l->second.end()) throw std::runtime_error("resource not found: " + name);
        return r->second;
    }
};

}  // namespace ost::fakes

namespace ost::fakes {

// Shortcut files in memory, keyed by the link file's path.
class FakeShellLinks : public platform::ShellLinks {
public:
    std::map<std::string, platform::ShellLinkInfo> links;
    bool readOnly = false;  // as for a shortcut the user may not save
    bool read(platform::ShellLinkInfo& info) override {
        auto it = links.find(info.FullPathAndNameOfLinkFile);
        if (it == links.end()) return false;
        info = it->second;
        info.FullPathAndNameOfLinkFile = it->first;
        return true;
    }
    bool setArguments(const std::string& file, const std::string& args) override {
        auto it = links.find(file);
        if (it == links.end() || readOnly) return false;
        it->second.ParamStringsOfFileToExecute = args;
        return true;
    }
    bool setShowCommand(const std::string& file, int32_t cmd) override {
        auto it = links.find(file);
        if (it == links.end() || readOnly) return false;
        it->second.ShowCommand = cmd;
        return true;
    }
};

// Icons by "file,index"; each extraction is recorded.
class FakeIcons : public platform::Icons {
public:
    std::map<std::string, platform::IconImage> icons;
    std::vector<std::string> requests;
    std::optional<platform::IconImage> extract(const std::string& file, int index) override {
        const std::string k = file + "," + std::to_string(index);
        requests.push_back(k);
        auto it = icons.find(k);
        if (it == icons.end()) return std::nullopt;
        return it->second;
    }
};

class FakeSecrets : public platform::Secrets {
public:
    std::map<std::string, std::string> secrets;
    bool refuse = false;  // as for a process without the right to the policy
    bool store(const std::string& n, const std::string& v) override {
        if (refuse) return false;
        secrets[n] = v;
        return true;
    }
    bool remove(const std::string& n) override {
        if (refuse) return false;
        secrets.erase(n);
        return true;
    }
    bool exists(const std::string& n) override { return secrets.count(n) != 0; }
};

}  // namespace ost::fakes
