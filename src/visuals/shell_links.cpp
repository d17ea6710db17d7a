#include "visuals/shell_links.h"

#include "base/utf.h"
#include "shell/functions.h"

namespace ost::visuals {

std::string cutLinkField(const std::string& text) {
    std::u16string w = utf8ToUtf16(text);
    if (w.size() <= kLinkFieldChars) return text;
    w.resize(kLinkFieldChars);
    // Do not leave half of a surrogate pair behind.
    if (!w.empty() && w.back() >= 0xD800 && w.back() <= 0xDBFF) w.pop_back();
    return utf16ToUtf8(w);
}

bool GetLinkInfo(platform::ShellLinks& links, TShellLinkInfoStruct& info) {
    TShellLinkInfoStruct read = info;
    if (!links.read(read)) return false;
    read.FullPathAndNameOfLinkFile = info.FullPathAndNameOfLinkFile;
    for (std::string* field : {&read.FullPathAndNameOfFileToExecute, &read.ParamStringsOfFileToExecute,
                               &read.FullPathAndNameOfWorkingDirectroy, &read.Description,
                               &read.FullPathAndNameOfFileContiningIcon})
        *field = cutLinkField(*field);
    info = std::move(read);
    return true;
}

bool SetLinkWindowStatus(platform::ShellLinks& links, const std::string& filename, int32_t status) {
    return links.setShowCommand(filename, status);
}

bool SetLinkParameterToExecute(platform::ShellLinks& links, const std::string& filename, const std::string& parameter) {
    return links.setArguments(filename, parameter);
}

std::string taskbarPinnedFolder(platform::System& system) {
    return system.roamingAppDataFolder() + "\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar";
}

std::string GetTaskbarExplorerLink(platform::Files& files, platform::System& system, platform::ShellLinks& links,
                                   TShellLinkInfoStruct& LinkInfo) {
    std::string found;
    for (const std::string& path : files.list(taskbarPinnedFolder(system), "*.lnk")) {
        LinkInfo = TShellLinkInfoStruct{};
        LinkInfo.FullPathAndNameOfLinkFile = path;
        GetLinkInfo(links, LinkInfo);
        if (shell::Functions::SearchString("explorer.exe", LinkInfo.FullPathAndNameOfFileToExecute, 1) > 0) found = path;
    }
    return found;
}

}  // namespace ost::visuals
