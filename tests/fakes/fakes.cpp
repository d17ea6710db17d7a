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

void FakeShell::changeNotify(long eventId, unsigned flags) { calls.push_back({"SHChangeNotify", eventId, flags, 0, {}, {}}); }

bool FakeShell::systemParametersInfo(unsigned action, unsigned param, const std::optional<std::string>& text,
                                     unsigned flags) {
    calls.push_back({"SystemParametersInfo", static_cast<long>(action), param, flags, text, {}});
    return true;
}

bool FakeShell::execute(const std::string& verb, const std::string& file, const std::string& params) {
    calls.push_back({"ShellExecute:" + verb, 0, 0, 0, file, params});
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
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool FakeFiles::write(const std::string& path, const std::string& bytes) {
    files[path] = bytes;
    return true;
}

bool FakeFiles::append(const std::string& path, const std::string& bytes) {
    files[path] += bytes;
    return true;
}

long long FakeFiles::size(const std::string& path) {
    auto it = files.find(path);
    return it == files.end() ? -1 : static_cast<long long>(it->second.size());
}

}  // namespace ost::fakes
