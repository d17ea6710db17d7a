#include "fakes/fakes.h"

namespace ost::fakes {

platform::Answer FakeDialogs::messageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                         platform::Icon icon) {
    Shown s;
    s.kind = "message";
    s.text = text;
    s.caption = caption;
    s.buttons = buttons;
    s.icon = icon;
    shown.push_back(s);
    if (messageAnswers.empty()) return platform::Answer::Ok;
    auto a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

int FakeDialogs::taskDialog(const platform::TaskDialogSpec& dialog) {
    if (taskDialogsUnavailable) throw platform::TaskDialogUnavailable();
    Shown s;
    s.kind = "task";
    s.text = dialog.content;
    s.caption = dialog.windowTitle;
    s.task = dialog;
    shown.push_back(s);
    if (taskAnswers.empty()) return 0;
    int a = taskAnswers.front();
    taskAnswers.pop_front();
    return a;
}

namespace {
template <typename T>
std::optional<T> next(std::deque<std::optional<T>>& script) {
    if (script.empty()) return std::nullopt;
    auto a = script.front();
    script.pop_front();
    return a;
}
}  // namespace

std::optional<std::string> FakeDialogs::openFile(const platform::FileDialogOptions& options) {
    Shown s;
    s.kind = "open";
    s.caption = options.title;
    s.open = options;
    shown.push_back(s);
    return next(openAnswers);
}

std::optional<uint32_t> FakeDialogs::chooseColor(uint32_t initial, bool fullOpen) {
    Shown s;
    s.kind = "color";
    s.initialColor = initial;
    s.fullOpen = fullOpen;
    shown.push_back(s);
    return next(colorAnswers);
}

std::optional<platform::IconChoice> FakeDialogs::changeIcon(const platform::IconChoice& start) {
    Shown s;
    s.kind = "icon";
    s.iconStart = start;
    shown.push_back(s);
    return next(iconAnswers);
}

std::optional<std::string> FakeDialogs::browseForFolder(const platform::FolderBrowseOptions& options) {
    Shown s;
    s.kind = "folder";
    s.text = options.statusText;
    s.folder = options;
    shown.push_back(s);
    return next(folderAnswers);
}

std::vector<FakeDialogs::Shown> FakeDialogs::of(const std::string& kind) const {
    std::vector<Shown> out;
    for (const auto& s : shown)
        if (s.kind == kind) out.push_back(s);
    return out;
}

std::vector<std::string> FakeShell::names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.what);
    return out;
}

void FakeShell::changeNotify(long eventId, unsigned flags) { record({"SHChangeNotify", eventId, flags, 0, {}, {}}); }

bool FakeShell::systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                                     unsigned flags) {
    record({"SystemParametersInfo", static_cast<long>(action), param, flags, text, {}});
    return true;
}

bool FakeShell::execute(const std::string& verb, const std::string& file, const std::string& params) {
    record({"ShellExecute:" + verb, 0, 0, 0, file, params});
    return executeResult;
}

unsigned long FakeInstance::createMutex(const std::string& name) {
    log.push_back("mutex " + name);
    openMutex_ = name;
    const int open = mutexes[name]++ - closedMutexes[name];
    return open == 0 ? 0 : 183;  // ERROR_ALREADY_EXISTS
}

void FakeInstance::closeMutex() {
    if (openMutex_.empty()) return;
    log.push_back("close mutex " + openMutex_);
    ++closedMutexes[openMutex_];
    openMutex_.clear();
}

uintptr_t FakeInstance::findWindow(const std::string& className, const std::string& caption) {
    log.push_back("find " + className + " " + caption);
    auto it = windows.find({className, caption});
    return it == windows.end() ? 0 : it->second;
}

void FakeInstance::restoreWindow(uintptr_t hwnd) { log.push_back("restore " + std::to_string(hwnd)); }
void FakeInstance::bringToForeground(uintptr_t hwnd) { log.push_back("foreground " + std::to_string(hwnd)); }

bool FakeInstance::relaunchElevated(const std::vector<std::string>& args) {
    relaunches.push_back(args);
    return relaunchResult;
}

std::optional<std::string> FakeFiles::read(const std::string& path) {
    if (auto bad = unreadable.find(path); bad != unreadable.end()) {
        lastErrorText = bad->second;
        return std::nullopt;
    }
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

namespace {
constexpr const char* kDiskFull = "There is not enough space on the disk.";
}

bool FakeFiles::write(const std::string& path, const std::string& bytes) {
    if (auto bad = unwritable.find(path); bad != unwritable.end()) {
        lastErrorText = bad->second;
        return false;
    }
    files[path].clear();
    return append(path, bytes);
}

bool FakeFiles::append(const std::string& path, const std::string& bytes) {
    if (auto bad = unwritable.find(path); bad != unwritable.end()) {
        lastErrorText = bad->second;
        return false;
    }
    if (spaceLeft >= 0 && static_cast<long long>(bytes.size()) > spaceLeft) {
        files[path] += bytes.substr(0, static_cast<size_t>(spaceLeft));
        spaceLeft = 0;
        lastErrorText = kDiskFull;
        return false;
    }
    if (spaceLeft >= 0) spaceLeft -= static_cast<long long>(bytes.size());
    files[path] += bytes;
    return true;
}

bool FakeFiles::createNew(const std::string& path, const std::string& bytes) {
    if (files.count(path) != 0) {
        lastErrorText = "The file exists.";
        return false;
    }
    return write(path, bytes);
}

bool FakeFiles::rename(const std::string& from, const std::string& to) {
    for (const std::string* p : {&from, &to})
        if (auto bad = unwritable.find(*p); bad != unwritable.end()) {
            lastErrorText = bad->second;
            return false;
        }
    auto it = files.find(from);
    if (it == files.end()) {
        lastErrorText = "The system cannot find the file specified.";
        return false;
    }
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return true;
}

std::optional<std::string> FakeFiles::createTempFile() {
    if (tempFails) {
        lastErrorText = "Access is denied.";
        return std::nullopt;
    }
    std::string path;
    do path = tempFolder + "\\ost" + std::to_string(++tempCount) + ".tmp";
    while (files.count(path) != 0);
    files[path] = "";
    return path;
}

long long FakeFiles::size(const std::string& path) {
    auto it = files.find(path);
    return it == files.end() ? -1 : static_cast<long long>(it->second.size());
}

}  // namespace ost::fakes

namespace ost::fakes {

namespace {
std::string lowerAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}
std::string withoutSlash(std::string s) {
    while (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}
// "*" and "?" wildcards, without regard to ASCII case.
bool wildcard(const std::string& pat, const std::string& s, size_t i = 0, size_t j = 0) {
    if (i == pat.size()) return j == s.size();
    if (pat[i] == '*') {
        for (size_t k = j; k <= s.size(); ++k)
            if (wildcard(pat, s, i + 1, k)) return true;
        return false;
    }
    if (j == s.size()) return false;
    if (pat[i] != '?' && lowerAscii(std::string(1, pat[i])) != lowerAscii(std::string(1, s[j]))) return false;
    return wildcard(pat, s, i + 1, j + 1);
}
}  // namespace

std::vector<std::string> FakeFiles::list(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    const std::string prefix = withoutSlash(folder) + "\\";
    for (const auto& [path, bytes] : files) {
        if (path.size() <= prefix.size() || lowerAscii(path.substr(0, prefix.size())) != lowerAscii(prefix)) continue;
        const std::string name = path.substr(prefix.size());
        if (name.find('\\') == std::string::npos && wildcard(pattern, name)) out.push_back(path);
    }
    return out;
}

bool FakeFiles::directoryExists(const std::string& path) {
    const std::string p = lowerAscii(withoutSlash(path));
    for (const auto& f : folders)
        if (lowerAscii(withoutSlash(f)) == p) return true;
    for (const auto& [file, bytes] : files)
        if (lowerAscii(file).rfind(p + "\\", 0) == 0) return true;
    return false;
}

bool FakeFiles::createDirectories(const std::string& path) {
    if (!directoryExists(path)) folders.push_back(withoutSlash(path));
    return true;
}

}  // namespace ost::fakes

